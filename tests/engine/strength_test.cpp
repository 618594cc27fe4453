// A text's strength as the per cent its read-out shows: what the written
// photo gets of the mark in each mode.
#include "engine/renderer.h"
#include "engine/strength.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {
class StrengthRender : public EngineTest {};
} // namespace

TEST(Strength, ThePerCentFollowsTheValueAndTheMode)
{
    const struct {
        int32_t strength;
        bool transparency;
        const char* shown;
    } cases[] = {
        {178, true, "30 %"},  {255, true, "0 %"},    {0, true, "100 %"},  {128, true, "50 %"},
        {178, false, "70 %"}, {255, false, "100 %"}, {0, false, "0 %"},   {1, false, "0 %"},
        {2, false, "1 %"},    {-40, true, "100 %"},  {999, false, "100 %"}, {999, true, "0 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::strengthReadout(c.strength, c.transparency), QLatin1String(c.shown))
            << c.strength << (c.transparency ? " transparency" : " brightness");
}

// The written photo: transparency mode covers the photo with white at the
// per cent shown, brightness mode shows a black text at that share of black.
TEST_F(StrengthRender, ThePerCentIsWhatTheWrittenPhotoShows)
{
    const QColor ground(60, 90, 120);
    for (const bool transparency : {true, false})
        for (const int32_t strength : {0, 40, 128, 178, 230, 255}) {
            SCOPED_TRACE(testing::Message() << strength << (transparency ? " transparency" : " brightness"));
            settings::Setup setup = settings::currentSetup();
            setup.water.W1Type = transparency;
            setup.water.W1Text = QStringLiteral("\u2588");
            setup.water.W1Size = 120;
            setup.water.W1ScalePop = 0;
            setup.water.W1Scale = false;
            setup.water.W1Position = 4;
            setup.water.W1Color = settings::Color::RGB(0, 0, 0);
            setup.water.W1Transparency = strength;
            setup.water.W2Text.clear();
            const engine::Rendered r = engine::renderSetup(filled(300, 200, ground), setup, {}, 1);
            ASSERT_NE(r.picture, nullptr);
            const QRgb middle = pixel(r.picture, 150, 100);
            const double share = engine::strengthPercent(strength, transparency) / 100.0;
            const auto expected = [&](int photo) {
                return transparency ? photo + (255 - photo) * share : 255 * (1 - share);
            };
            // A per cent is rounded: within half a per cent of 255.
            EXPECT_NEAR(qRed(middle), expected(ground.red()), 1.5);
            EXPECT_NEAR(qGreen(middle), expected(ground.green()), 1.5);
            EXPECT_NEAR(qBlue(middle), expected(ground.blue()), 1.5);
        }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}
