// The one rule every "set up your watermark first" check asks: a setup is
// empty only when it would do nothing to a photo or its file.
#include "settings/setup_value.h"
#include "settings_test_support.h"

#include <functional>

// Each row makes one change to the factory settings and asks two forms of the check for the same
// answer: one on the static fields, one on the value from currentSetup(). For drawn features a
// switch alone is not enough: an edge band, for example, also needs a thickness above 0.
TEST_F(SettingsTest, ASetupIsEmptyOnlyWhenItWouldDoNothing)
{
    const struct {
        const char* what;
        std::function<void()> change;
        bool empty;
    } cases[] = {
        {"first run: the factory texts, nothing else set", [] {}, true},
        {"texts of blanks only", [] { WaterVars::W1Text = QStringLiteral(" \t "); WaterVars::W2Text = QStringLiteral("  "); }, true},
        {"one letter", [] { WaterVars::W2Text = QStringLiteral(" x "); }, false},
        {"a frame only", [] { WaterVars::ShowFrame = true; }, false},
        {"a matte only", [] { WaterVars::ShowFrame = true; FrameVars::Frame_border_width = 0; }, false},
        {"a frame of no width", [] {
             // Both widths must be 0 for this to be empty. The row before clears only the border
             // and still counts as a setup, because the matte keeps its width.
             WaterVars::ShowFrame = true;
             FrameVars::Frame_border_width = 0;
             FrameVars::Matte_width = 0;
         }, true},
        {"frame widths set but the frame off", [] { FrameVars::Frame_border_width = 9; }, true},
        {"an edge band only", [] { WaterVars::BorderBottom = true; }, false},
        {"every edge band", [] {
             WaterVars::BorderTop = WaterVars::BorderRight = WaterVars::BorderLeft = WaterVars::BorderBottom = true;
         }, false},
        {"an edge band of no thickness", [] { WaterVars::BorderLeft = true; WaterVars::BorderLeftHeight = 0; }, true},
        {"an edge band of a negative thickness", [] { WaterVars::BorderTop = true; WaterVars::BorderTopHeight = -4; }, true},
        {"only nonvisual changes, no fact ticked", [] { WaterVars::nonvisual_only = true; }, false},
        {"only nonvisual changes, a comment", [] {
             // With nonvisual_only on, the setup counts with or without a ticked fact. With it
             // off, the comment tick alone counts for nothing, as the next row shows.
             WaterVars::nonvisual_only = true;
             WaterVars::nonvisual_commentbox = true;
             WaterVars::nonvisual_comment = QStringLiteral("(c) me");
         }, false},
        {"file facts ticked on the drawing road", [] { WaterVars::nonvisual_commentbox = true; }, true},
        {"a picture mark only", [] {
             WaterVars::WiPath = QStringLiteral("/pictures/logo.png");
             WaterVars::WIpicture = platform::Picture::create(4, 4);
         }, false},
        {"a picture mark that could not be read", [] { WaterVars::WiPath = QStringLiteral("/pictures/gone.png"); }, true},
        {"a picture but a blank path", [] {
             // A picture mark needs both a loaded picture and a path that is more than blanks.
             WaterVars::WiPath = QStringLiteral(" ");
             WaterVars::WIpicture = platform::Picture::create(4, 4);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The changes write to static fields that outlive a row, so they are reset here. The
        // factory load has to run before the change, or it would put back fields such as W2Text
        // and the band heights.
        freshModel();
        app().CreateLoadSettingXMLonOpen();
        c.change();
        EXPECT_EQ(WaterVars::SetupIsEmpty(), c.empty);
        EXPECT_EQ(settings::setupIsEmpty(settings::currentSetup()), c.empty);
    }
}
