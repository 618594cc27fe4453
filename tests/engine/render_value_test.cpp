// The renderer's value form: it draws exactly what WaterMarkImg draws, reads
// and writes nothing of the shared model, and renders side by side.
#include "engine/renderer.h"
#include "engine_test_support.h"
#include "kit/kit.h"
#include "metadata/placeholders.h"
#include "settings/setup_value.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine_test;

namespace {

class RenderValue : public EngineTest {};

platform::FolderItem photoFile()
{
    const QString path = testing_support::freshFolder() + "/photo.jpg";
    EXPECT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(100, 80), path, {}));
    return platform::FolderItem(path);
}

// Every kind of mark at once: a placeholder text turned 30 degrees, a tiled
// second text with a bevel, an inverted scaled picture mark at a custom
// place, two bands and a frame, on a photo stored a quarter turn away.
void richSetup(bool transparencyMode)
{
    using namespace WaterVars;
    W1Text = "<!--BriskoFileName--> ©";
    W1Size = 40;
    W1Rotation = 30;
    W1Transparency = 200;
    W1Color = settings::Color::RGB(200, 30, 30);
    W1Position = 4;
    W1Scale = true;
    W1ScalePop = 2;
    w1Shadow = true;
    W2Text = "two";
    W2Size = 18;
    W2Transparency = 255;
    w2tile = true;
    w2bevel = true;
    w2bevelcolor = settings::Color::RGB(0, 0, 255);
    WIpicture = filled(60, 30, QColor(10, 200, 30));
    wiInvert = true;
    WiScale = true;
    WiScalePop = 1;
    WICustom = true;
    WIPicX = "40";
    WIPicY = "50";
    WITransparency = 40;
    BorderTop = BorderLeft = true;
    BorderTopHeight = 12;
    BorderLeftHeight = 7;
    BorderTopColor = settings::Color::RGB(0, 90, 0);
    ShowFrame = true;
    FrameVars::Frame_border_width = 6;
    FrameVars::Matte_width = 4;
    FrameVars::Matte_color = settings::Color::RGB(250, 250, 0);
    W1Type = transparencyMode;
    WRotation = 1;
    PicX2 = 3; // a stale position the render starts from
}

settings::Setup withPositions(settings::Setup setup, const engine::MarkPositions& p)
{
    setup.water.PicX = p.PicX;
    setup.water.PicY = p.PicY;
    setup.water.PicX2 = p.PicX2;
    setup.water.PicY2 = p.PicY2;
    setup.water.PicX3 = p.PicX3;
    setup.water.PicY3 = p.PicY3;
    return setup;
}

} // namespace

TEST_F(RenderValue, DrawsWhatTheWrapperDrawsAndLeavesTheModelAlone)
{
    for (const bool transparencyMode : {false, true}) {
        SCOPED_TRACE(transparencyMode ? "transparency mode" : "brightness mode");
        settings::resetModel();
        richSetup(transparencyMode);
        const platform::FolderItem file = photoFile();
        const auto source = redTopRow(400, 300);
        const settings::Setup before = settings::currentSetup();
        const settings::PrefsValues prefsBefore = settings::currentPrefs();

        // The wrapper changes only the position fields.
        const auto byWrapper = WaterVars::WaterMarkImg(source, file);
        ASSERT_NE(byWrapper, nullptr);
        const settings::Setup afterWrapper = settings::currentSetup();
        EXPECT_TRUE(afterWrapper == withPositions(before, engine::positionsOf(afterWrapper.water)));
        EXPECT_NE(engine::positionsOf(afterWrapper.water), engine::positionsOf(before.water));

        // The value form, given the texts expanded, draws the same pixels and
        // reports the same positions, and the model does not move at all.
        settings::Setup own = before;
        own.water.W1Text = Prefs::CreateNewDesc(file, own.water.W1Text);
        own.water.W2Text = Prefs::CreateNewDesc(file, own.water.W2Text);
        const engine::Rendered byValue = engine::renderSetup(source, own, {}, 1);
        ASSERT_NE(byValue.picture, nullptr);
        EXPECT_TRUE(samePixels(byValue.picture, byWrapper));
        EXPECT_EQ(byValue.positions, engine::positionsOf(afterWrapper.water));
        EXPECT_TRUE(settings::currentSetup() == afterWrapper);
        EXPECT_TRUE(settings::currentPrefs() == prefsBefore);
        EXPECT_EQ(WaterVars::WIpicture, before.water.WIpicture); // the loaded mark is never replaced
        EXPECT_EQ(pixel(before.water.WIpicture, 0, 0), 0x0AC81Eu);
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

TEST_F(RenderValue, AChangedCopyDrawsItsOwnSetupAndNeverReachesTheModel)
{
    richSetup(false);
    const auto source = redTopRow(400, 300);
    const settings::Setup model = settings::currentSetup();

    settings::Setup preview = model;
    preview.water.W1Text = "preview";
    preview.water.W1Position = 0;
    preview.water.ShowFrame = false;
    const engine::Rendered changed = engine::renderSetup(source, preview, {}, 1);
    ASSERT_NE(changed.picture, nullptr);
    EXPECT_EQ(changed.picture->Width(), 400); // no frame: the turned-back size of the source
    EXPECT_TRUE(settings::currentSetup() == model);

    // What the copy asked for is what the model renders once it holds it.
    WaterVars::W1Text = "preview";
    WaterVars::W1Position = 0;
    WaterVars::ShowFrame = false;
    EXPECT_TRUE(samePixels(WaterVars::WaterMarkImg(source), changed.picture));
}

TEST_F(RenderValue, RendersSideBySideGiveTheSerialPictures)
{
    richSetup(false);
    settings::Setup a = settings::currentSetup();
    a.water.W1Text = "first";
    settings::Setup b = a;
    b.water.W1Text = "second";
    b.water.WRotation = 3;
    b.water.W1Type = true;
    const auto source = redTopRow(320, 240);
    const engine::Rendered serialA = engine::renderSetup(source, a, {}, 1);
    const engine::Rendered serialB = engine::renderSetup(source, b, {}, 1);

    constexpr int kThreads = 6;
    std::vector<engine::Rendered> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { results[t] = engine::renderSetup(source, t % 2 ? b : a, {}, 1); });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        const engine::Rendered& serial = t % 2 ? serialB : serialA;
        ASSERT_NE(results[t].picture, nullptr) << t;
        EXPECT_TRUE(samePixels(results[t].picture, serial.picture)) << t;
        EXPECT_EQ(results[t].positions, serial.positions) << t;
    }
    EXPECT_EQ(pixel(source, 0, 0), 0xFF0000u); // the shared source is only read
    EXPECT_TRUE(messages.messages.isEmpty());
}
