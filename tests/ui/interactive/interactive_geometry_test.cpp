// The canvas against the window: groups shown by width, the scroll bars,
// the refit after a resize and the rotation buttons.
#include "interactive_fixture.h"

#include "settings/model.h"

using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// Home means more than both bars at 0: the picture's offsets and the old and temporary positions
// must be 0 too, so a reset that moves only the bars does not pass.
bool scrolledHome(const InterActiveWin* w)
{
    return w->ScrollBar1()->Value() == 0 && w->ScrollBar2()->Value() == 0 && WindowState::JleftOf(w) == 0 &&
           WindowState::JtopOf(w) == 0 && WindowState::oldXOf(w) == 0 && WindowState::oldYOf(w) == 0 &&
           WindowState::TempXOf(w) == 0 && WindowState::TempYOf(w) == 0;
}

// Scrolled away from the corner by the user's bars.
void scrollBoth(InterActiveWin* w)
{
    // The maxima are raised first, so that 40 and 25 are in range even where the picture fits and
    // the bars have no travel.
    w->ScrollBar1()->setMaximum(100);
    w->ScrollBar2()->setMaximum(100);
    w->ScrollBar2()->setValue(40);
    w->ScrollBar1()->setValue(25);
    // The offsets are the bar values negated. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_EQ(WindowState::JleftOf(w), -40);
    ASSERT_EQ(WindowState::JtopOf(w), -25);
}

} // namespace

TEST_F(InteractiveTest, TheOptionalGroupsFollowTheWindowsWidth)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    // Neighbouring widths straddle each change: 729 and 730 for "Brightness", 847 and 848 for
    // "Saved Setups", 1020 and 1021 for "Other". One window grows through all the rows.
    const struct {
        int width;
        bool brightness, saved, other;
    } widths[] = {
        // Past 705 and 825 "Brightness" and "Saved Setups" still wait until
        // they clear the right-hand column (8 apart); "Other" clears it at 1021.
        {650, false, false, false}, {705, false, false, false}, {706, false, false, false}, {729, false, false, false},
        {730, true, false, false},  {825, true, false, false},  {826, true, false, false},  {847, true, false, false},
        {848, true, true, false},   {1020, true, true, false},  {1021, true, true, true},   {1100, true, true, true},
    };
    for (const auto& c : widths) {
        w->setSize(c.width, 700);
        // isVisibleTo asks about visibility relative to the window, so the answer does not depend
        // on the window itself being shown.
        EXPECT_EQ(w->GroupBrightnessBox()->isVisibleTo(w), c.brightness) << c.width;
        EXPECT_EQ(w->GroupBoxSaved()->isVisibleTo(w), c.saved) << c.width;
        EXPECT_EQ(w->GroupOtherBox()->isVisibleTo(w), c.other) << c.width;
    }
}

TEST_F(InteractiveTest, ABarShowsOnlyWhereTheCanvasIsSmallerThanThePicture)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300)); // scale 1
    // One pixel too few in a direction is enough to need that direction's bar, and only that one.
    const struct {
        int cw, ch;
        bool across, down;
        int afterW, afterH;
    } cases[] = {
        {400, 300, false, false, 400, 300},
        {399, 300, true, false, 399, 300},
        {400, 299, false, true, 400, 299},
        {500, 350, false, false, 400, 300}, // a larger canvas shrinks to the picture
    };
    for (const auto& c : cases) {
        // The canvas is sized by hand, without a fit, so UpdateScale has to judge exactly this
        // size against the 400 x 300 preview. The scale stays at 100% in every row.
        w->Canvas1()->setBounds(QRect(38, 107, c.cw, c.ch));
        w->UpdateScale();
        EXPECT_EQ(w->ScrollBar2()->isVisibleTo(w), c.across) << c.cw << "x" << c.ch;
        EXPECT_EQ(w->ScrollBar1()->isVisibleTo(w), c.down) << c.cw << "x" << c.ch;
        EXPECT_EQ(w->Canvas1()->Width(), c.afterW);
        EXPECT_EQ(w->Canvas1()->Height(), c.afterH);
        EXPECT_EQ(w->ScaleText()->Text(), QStringLiteral("100%"));
    }
}

TEST_F(InteractiveTest, TheBarsMoveThePictureByTheirChange)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    // Kept to compare after the moves: a new rendering would put another picture in its place.
    const auto picture = WindowState::InterActivePic2Of(w);
    w->ScrollBar2()->setMaximum(100);
    w->ScrollBar1()->setMaximum(100);
    // The rows build on each other. Moving the first bar from 40 back to 10 takes the picture from
    // -40 to -10, and moving one bar leaves the other direction's offset as it was.
    const struct {
        ScrollBar* bar;
        int value, jleft, jtop;
    } moves[] = {
        {w->ScrollBar2(), 40, -40, 0}, {w->ScrollBar2(), 10, -10, 0}, {w->ScrollBar1(), 30, -10, -30},
        {w->ScrollBar1(), 0, -10, 0},  {w->ScrollBar2(), 0, 0, 0},
    };
    for (const auto& m : moves) {
        m.bar->setValue(m.value);
        EXPECT_EQ(WindowState::JleftOf(w), m.jleft);
        EXPECT_EQ(WindowState::JtopOf(w), m.jtop);
    }
    EXPECT_EQ(WindowState::InterActivePic2Of(w), picture); // a bar never renders
    // Any style change returns a scrolled preview to its corner.
    scrollBoth(w);
    // Counted from the current value, because setting the value the slider already has would be no
    // change.
    w->Slider1()->setValue(w->Slider1()->Value() + 5);
    EXPECT_TRUE(scrolledHome(w));
}

TEST_F(InteractiveTest, AResizeOrATurnRefitsAndReturnsToTheCorner)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 2400, 1600));
    w->show();
    settle();
    // The first fit stays when the window is shown.
    EXPECT_EQ(w->Canvas1()->Left(), 38);
    // The height decides this fit: 750 / 1600 is about 0.47, which makes the photo 1125 wide, less
    // than the room.
    EXPECT_EQ(w->Canvas1()->Height(), 750);
    EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));

    // The order matters: the turn happens in the window already narrowed to 900, which is why the
    // canvas is expected at 15 after both actions.
    const std::function<void()> actions[] = {
        [w] { w->setSize(900, 700); },
        [w] { userClick(w->ROTBevel(2)); },
    };
    for (const auto& act : actions) {
        scrollBoth(w);
        act();
        EXPECT_TRUE(scrolledHome(w));
        EXPECT_EQ(w->Canvas1()->Left(), 15);
    }
    // 900 x 700: the room is 869 x 550 on a preview turned at that height.
    w->setSize(900, 700);
    // The room is the window less 31 across and 150 down. A half turn keeps the photo's shape, so
    // at 550 high it is 825 wide and fits.
    EXPECT_LE(w->Canvas1()->Width(), 869);
    EXPECT_EQ(w->Canvas1()->Height(), 550);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(InteractiveTest, EachTurnFitsTheUprightPhotoToTheCanvasHeightNow)
{
    // Each press starts from the canvas height the press before it left. In the last row the
    // canvas is 300 high: 300 / 3000 gives 300 x 200, then 200 / 3000 gives 200 x 133, and the
    // unturned 133 / 3000 gives 88 x 133, the width of 88.67 cut down to a whole pixel.
    const struct {
        int width, height;
        const char* presses; // rotation button indexes, in order
        int previewW, previewH;
        double scale;
        const char* readout;
    } cases[] = {
        {3000, 2000, "0", 450, 300, 0.15, "15%"},
        {3000, 2000, "01", 200, 300, 0.1, "10%"},
        {2000, 3000, "1", 300, 200, 0.1, "10%"},
        {2000, 3000, "11", 200, 133, 200.0 / 3000.0, "7%"},
        {2000, 3000, "110", 88, 133, 133.0 / 3000.0, "4%"}, // "0": unturned, fitted to the canvas now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), c.width, c.height));
        // A fixed starting height keeps the expected numbers independent of the first fit to the
        // screen.
        w->Canvas1()->setHeight(300);
        for (const char* p = c.presses; *p; ++p)
            userClick(w->ROTBevel(*p - '0'));
        const auto preview = WindowState::InterActivePic2Of(w);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->Width(), c.previewW);
        EXPECT_EQ(preview->Height(), c.previewH);
        EXPECT_DOUBLE_EQ(WindowState::CurrentScaleOf(w), c.scale);
        EXPECT_EQ(w->ScaleText()->Text(), QLatin1String(c.readout));
        EXPECT_EQ(w->Canvas1()->Height(), c.previewH);
        EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_FALSE(w->ScrollBar2()->isVisibleTo(w));
        // Only the button pressed last stays lit, also when the same one is pressed twice as in
        // "11".
        const int last = c.presses[std::strlen(c.presses) - 1] - '0';
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->ROTBevel(i)->Value(), i == last) << i;
        // The next row writes p.jpg anew and must not meet a window that still holds this row's
        // photo and canvas height.
        delete w;
        settle();
    }
}

TEST_F(InteractiveTest, ATurnPressedWhileTheControlsRefillChangesNothing)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    const auto base = WindowState::InterActivePicOf(w);
    // Clears WindowNotOpening, as during a refill. The press must then be dropped as a whole: the
    // base picture stays the same object and button 0 stays lit.
    WindowState::setOpening(w);
    userClick(w->ROTBevel(1));
    EXPECT_EQ(WindowState::InterActivePicOf(w), base);
    EXPECT_TRUE(w->ROTBevel(0)->Value());
    EXPECT_FALSE(w->ROTBevel(1)->Value());
}

TEST_F(InteractiveTest, TheWindowLooksFinishedAtEachWidthAndTurned)
{
    WaterVars::W1Text = QStringLiteral("Evening light");
    WaterVars::W1Position = 8;
    setScreen(1280, 760);
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 1500, 1000));
    w->show();
    settle();
    // Each width shows a different set of the optional groups: none at 700, "Brightness" and
    // "Saved Setups" at 900, and "Other" as well at 1100.
    for (int width : {700, 900, 1100}) {
        SCOPED_TRACE(width);
        w->setSize(width, 700);
        settle();
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
        // The right-hand buttons never reach into a shown group.
        for (GroupBox* group : {w->GroupBox1(), w->GroupBrightnessBox(), w->GroupBoxSaved(), w->GroupOtherBox()})
            if (group->isVisibleTo(w))
                EXPECT_LT(group->bounds().right(), w->MarkButton()->Left()) << group->Name().toStdString();
        saveScreenshot(w, QStringLiteral("interactive-width-%1").arg(width));
    }
    userClick(w->ROTBevel(1));
    settle();
    // After the quarter turn the 1500 x 1000 photo stands upright, and the canvas has to follow
    // its new height.
    EXPECT_EQ(WindowState::InterActivePic2Of(w)->Height(), w->Canvas1()->Height());
    EXPECT_GT(WindowState::InterActivePic2Of(w)->Height(), WindowState::InterActivePic2Of(w)->Width());
    saveScreenshot(w, QStringLiteral("interactive-turned-90"));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(InteractiveTest, TheHiddenScaleButtonsStepByAHalf)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300)); // scale 1
    // The scale runs 1, 0.5, 0.5, 1, 1.5, 1, each row starting where the one before ended.
    const struct {
        BevelButton* button;
        double after;
    } presses[] = {
        {w->ScaleDownButton(), 0.5}, {w->ScaleDownButton(), 0.5}, // not at 0.5 or below
        {w->ScaleUpButton(), 1.0},   {w->ScaleUpButton(), 1.5},   {w->ScaleDownButton(), 1.0},
    };
    for (const auto& p : presses) {
        // Raised directly instead of through userClick, because these buttons are not on view.
        p.button->Action.raise(p.button);
        EXPECT_DOUBLE_EQ(WindowState::CurrentScaleOf(w), p.after);
    }
    EXPECT_EQ(w->ScaleText()->Text(), QStringLiteral("100%"));
}

TEST_F(InteractiveTest, EveryFitLeavesThePreviewAsTallAsTheCanvas)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 2400, 1600));
    w->show();
    settle();
    // The steps run in order on one window, and "opened" does nothing so that the first fit is
    // checked too. At 750 high the photo is 1125 wide, which the 1200 window still has room for,
    // so the height limits every fit.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"opened", [] {}},
        {"narrower", [w] { w->setSize(1200, 900); }},
        {"turned 0", [w] { userClick(w->ROTBevel(0)); }},
        {"turned 180", [w] { userClick(w->ROTBevel(2)); }},
        {"wider again", [w] { w->setSize(1280, 900); }},
    };
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        act();
        settle();
        EXPECT_EQ(w->Canvas1()->Height(), 750);
        // The heights must match exactly, since a canvas one pixel shorter than the preview would
        // bring up the vertical bar.
        EXPECT_EQ(WindowState::InterActivePic2Of(w)->Height(), 750);
        EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_FALSE(w->ScrollBar2()->isVisibleTo(w));
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(InteractiveTest, APanoramaOpensWithItsBarUnderTheCanvas)
{
    // 1280 x 900: the room beside the canvas's left edge of 38 is 1226 x 750 (the vertical bar's 16 to its right).
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("panorama.jpg"), 30000, 1000));
    w->show();
    settle();
    const auto preview = WindowState::InterActivePic2Of(w);
    ASSERT_TRUE(preview);
    // Only the height is fitted: 750 / 1000 gives 0.75, and 30000 * 0.75 is 22500, far wider than
    // the room.
    EXPECT_EQ(QSize(preview->Width(), preview->Height()), QSize(22500, 750));
    EXPECT_EQ(w->Canvas1()->bounds(), QRect(38, 107, 1226, 750));
    EXPECT_TRUE(w->ScrollBar2()->isVisibleTo(w));
    // The bar starts right below the canvas, at 107 + 750 = 857.
    EXPECT_EQ(w->ScrollBar2()->bounds(), QRect(38, 857, 1226, 15));
    EXPECT_EQ(w->ScrollBar2()->Maximum(), 22500 - 1226);
    EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));
    EXPECT_EQ(w->ScaleText()->Text(), QStringLiteral("75%"));
    // The far end of the panorama can be reached.
    w->ScrollBar2()->setValue(w->ScrollBar2()->Maximum());
    // At this offset the preview's right edge meets the canvas's right edge.
    EXPECT_EQ(WindowState::JleftOf(w), -(22500 - 1226));
    w->ScrollBar2()->setValue(0);
    saveScreenshot(w, QStringLiteral("interactive-panorama"));

    // The smallest window (650 x 650 where no window manager says otherwise):
    // still a bar, under the canvas.
    w->setSize(650, 650);
    settle();
    const QRect canvas = w->Canvas1()->bounds();
    // Worked out from the size the window really got, as a window manager may not grant 650 x 650.
    // Where it does, the canvas is 619 x 500.
    EXPECT_EQ(canvas, QRect(15, 107, w->Width() - 31, std::min(w->Height() - 150, 750)));
    EXPECT_TRUE(w->ScrollBar2()->isVisibleTo(w));
    EXPECT_EQ(w->ScrollBar2()->bounds(), QRect(15, canvas.bottom() + 1, canvas.width(), 15));
    // A canvas of 500 is lower than 750, so the vertical bar, not needed in the large window, is
    // expected here as well.
    EXPECT_EQ(w->ScrollBar1()->isVisibleTo(w), canvas.height() < 750);
    saveScreenshot(w, QStringLiteral("interactive-panorama-650"));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
