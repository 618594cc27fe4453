// The window's state after opening, the controls filled from the setup and
// copied back, and the preview, which never writes the setup.
#include "interactive_fixture.h"

#include "platform/numbers.h"
#include "settings/model.h"
#include "settings/setup_value.h"

#include <QPainter>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// A picture mark with a see-through half.
PicturePtr halfClearMark()
{
    // ARGB32 keeps an alpha channel, which the clear half needs. A new QImage starts with
    // uninitialised pixels, so the fill has to come before the painting.
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the painting is finished before the
    // picture is built. It covers columns 0 to 49; columns 50 to 99 keep alpha 0.
    QPainter(&image).fillRect(QRect(0, 0, 50, 40), Qt::blue);
    return Picture::fromImage(image);
}

} // namespace

// Presets are taken over as they are, the rotation and size row go into their controls, and places
// are scaled from photo to preview pixels. The setup is filled before openFor because the window
// reads it while opening.
TEST_F(InteractiveTest, OpeningSelectsText1ItsPresetAndConvertsThePositions)
{
    WaterVars::W1Text = QStringLiteral("One");
    WaterVars::W2Text = QStringLiteral("Two");
    WaterVars::W1Position = 5;
    WaterVars::W2Position = 2;
    WaterVars::WIposition = 7;
    // A custom place does not unlight the preset: this flag is set and preset 5 is still lit
    // below.
    WaterVars::W1Custom = true;
    WaterVars::W1PicX = QStringLiteral("1000");
    WaterVars::W1PicY = QStringLiteral("500.9");
    WaterVars::W2PicX = QStringLiteral("64");
    WaterVars::W2PicY.clear();
    WaterVars::W1Rotation = -30;
    WaterVars::W1SizeList = 11;
    // 2400 x 1600 in a 900-pixel window: the preview is 0.46875 of the photo.
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 2400, 1600));
    EXPECT_TRUE(w->Text1button()->Value());
    EXPECT_FALSE(w->AllButton()->Value());
    // The lit preset belongs to the selected mark, so it is text 1's 5 and not text 2's 2 or the
    // picture mark's 7.
    EXPECT_EQ(litPresets(w), std::vector<int>{5});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->ROTBevel(i)->Value(), i == 0) << i; // shown pressed as built
    EXPECT_EQ(WindowState::f1POSOf(w), 5);
    EXPECT_EQ(WindowState::f2POSOf(w), 2);
    EXPECT_EQ(WindowState::f3POSOf(w), 7);
    EXPECT_EQ(WindowState::fPic1XOf(w), 468); // 468.75, truncated
    EXPECT_EQ(WindowState::fPic1YOf(w), 234); // 234.80...
    EXPECT_TRUE(WindowState::f1customOf(w));
    // The slider cannot show the rotation directly; it stands at the rotation plus 90, so -30
    // gives 60.
    EXPECT_EQ(w->Slider1()->Value(), 60);
    EXPECT_EQ(w->PopupMenu1()->Text(), QStringLiteral("24"));
    EXPECT_TRUE(WindowState::WindowNotOpeningOf(w));
    // Text 1 is the one mark made custom here. Each entry ends in a space, hence the trailing one,
    // and gives the place in preview pixels.
    EXPECT_EQ(w->CustomText()->Text(), QStringLiteral("Text 1 Custom (468,234) "));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

// Checks both directions: resetControls brings the setup into the controls, loadCurrentToSaved
// brings the controls back. All rows share one window and one call each way, so a control wired to
// another's field shows up as well.
TEST_F(InteractiveTest, ResetControlsAndLoadCurrentToSavedMoveThePairs)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300)); // scale 1
    const struct {
        const char* field;
        // The value set here must differ from what the control would show anyway, or controlShows
        // proves nothing about the refill.
        std::function<void()> setSetup;
        std::function<bool()> controlShows;
        // An empty setControl leaves the control as the refill filled it, so setupHolds then
        // checks that copying back keeps the value. In the W1Size row the setup starts with size
        // 30 and row 11 and ends with 24, because the copy takes the size from the row's text.
        std::function<void()> setControl;
        // In the W1PicX row the window holds 33 for "33.7" and 0 for the empty W1PicY, yet both
        // strings must survive the copy. Writing the window's numbers back would lose the fraction
        // and the emptiness.
        std::function<bool()> setupHolds;
    } pairs[] = {
        {"W1Type", [] { WaterVars::W1Type = true; }, [w] { return w->RadioTrans()->Value() && !w->RadioBightness()->Value(); },
         [w] { w->RadioBightness()->setValue(true); }, [] { return !WaterVars::W1Type; }},
        {"BorderBottom", [] { WaterVars::BorderBottom = true; }, [w] { return w->CheckBoxBottom()->Value(); },
         [w] { w->CheckBoxBottom()->setValue(false); }, [] { return !WaterVars::BorderBottom; }},
        {"BorderLeft", [] { WaterVars::BorderLeft = true; }, [w] { return w->CheckBoxLeft()->Value(); },
         [w] { w->CheckBoxLeft()->setValue(false); }, [] { return !WaterVars::BorderLeft; }},
        {"BorderTop", [] { WaterVars::BorderTop = true; }, [w] { return w->CheckBoxTop()->Value(); },
         [w] { w->CheckBoxTop()->setValue(false); }, [] { return !WaterVars::BorderTop; }},
        {"BorderRight", [] { WaterVars::BorderRight = true; }, [w] { return w->CheckBoxRight()->Value(); },
         [w] { w->CheckBoxRight()->setValue(false); }, [] { return !WaterVars::BorderRight; }},
        {"W1Transparency", [] { WaterVars::W1Transparency = 77; }, [w] { return w->BrightSlider1()->Value() == 77; },
         [w] { w->BrightSlider1()->setValue(200); }, [] { return WaterVars::W1Transparency == 200; }},
        {"W2Transparency", [] { WaterVars::W2Transparency = 12; }, [w] { return w->BrightSlider2()->Value() == 12; },
         [w] { w->BrightSlider2()->setValue(0); }, [] { return WaterVars::W2Transparency == 0; }},
        {"W1Rotation", [] { WaterVars::W1Rotation = -30; }, [w] { return w->Slider1()->Value() == 60; },
         [w] { w->Slider1()->setValue(180); }, [] { return WaterVars::W1Rotation == 90; }},
        {"W2Rotation", [] { WaterVars::W2Rotation = 90; }, [w] { return w->Slider2()->Value() == 180; },
         [w] { w->Slider2()->setValue(0); }, [] { return WaterVars::W2Rotation == -90; }},
        {"W1Size", [] { WaterVars::W1SizeList = 11; WaterVars::W1Size = 30; }, [w] { return w->PopupMenu1()->Text() == u"24"; },
         [] {}, [] { return WaterVars::W1Size == 24 && WaterVars::W1SizeList == 11; }},
        {"W2Size", [] { WaterVars::W2SizeList = 6; }, [w] { return w->PopupMenu2()->Text() == u"14"; },
         [w] { w->PopupMenu2()->setListIndex(27); }, [] { return WaterVars::W2Size == 400 && WaterVars::W2SizeList == 27; }},
        {"W1Bold", [] { WaterVars::W1Bold = true; }, [w] { return w->BoldBox1()->Value(); },
         [w] { w->BoldBox1()->setValue(false); }, [] { return !WaterVars::W1Bold; }},
        {"W2Bold", [] { WaterVars::W2Bold = true; }, [w] { return w->Boldbox2()->Value(); }, [] {},
         [] { return WaterVars::W2Bold; }},
        {"W1Italic", [] { WaterVars::W1Italic = true; }, [w] { return w->ItalicBox1()->Value(); }, [] {},
         [] { return WaterVars::W1Italic; }},
        {"W2Italic", [] { WaterVars::W2Italic = true; }, [w] { return w->ItalicBox2()->Value(); },
         [w] { w->ItalicBox2()->setValue(false); }, [] { return !WaterVars::W2Italic; }},
        {"W1Underline", [] { WaterVars::W1Underline = true; }, [w] { return w->UnderlineBox1()->Value(); }, [] {},
         [] { return WaterVars::W1Underline; }},
        {"W2Underline", [] { WaterVars::W2Underline = true; }, [w] { return w->UnderlineBox2()->Value(); }, [] {},
         [] { return WaterVars::W2Underline; }},
        {"W1PicX", [] { WaterVars::W1PicX = QStringLiteral("33.7"); WaterVars::W1PicY.clear(); },
         [w] { return WindowState::fPic1XOf(w) == 33 && WindowState::fPic1YOf(w) == 0; }, [] {},
         [] { return WaterVars::W1PicX == u"33.7" && WaterVars::W1PicY.isEmpty(); }},
        {"W3Custom", [] { WaterVars::WICustom = true; }, [w] { return WindowState::f3customOf(w); }, [] {},
         [] { return WaterVars::WICustom; }},
    };
    for (const auto& p : pairs)
        p.setSetup();
    // Selecting text 2 before the presets change means its new preset 6 reaches the window through
    // the refill, not through the selection.
    w->text2Button()->setValue(true);
    WaterVars::W1Position = 3;
    WaterVars::W2Position = 6;
    WaterVars::WIposition = 1;
    // A copy taken after the last direct write, so a difference found after the refill was made by
    // resetControls itself.
    const settings::Setup before = settings::currentSetup();
    WindowState::resetControls(w);
    EXPECT_EQ(settings::currentSetup(), before); // nothing written while the controls fill
    for (const auto& p : pairs)
        EXPECT_TRUE(p.controlShows()) << p.field;
    EXPECT_TRUE(w->text2Button()->Value()); // the selection stays
    EXPECT_EQ(litPresets(w), std::vector<int>{6}); // text 2's preset
    EXPECT_EQ(WindowState::f1POSOf(w), 3);
    EXPECT_EQ(WindowState::f3POSOf(w), 1);
    EXPECT_TRUE(WindowState::WindowNotOpeningOf(w));

    // The sliders undo the offset of 90 on the way back: 180 gives W1Rotation 90 and 0 gives
    // W2Rotation -90. The controls already write on change, so the copy that follows must agree
    // with those writes.
    for (const auto& p : pairs)
        p.setControl();
    WindowState::loadCurrentToSaved(w);
    for (const auto& p : pairs)
        EXPECT_TRUE(p.setupHolds()) << p.field;
    EXPECT_EQ(WaterVars::W1Position, 3); // codes and places are written elsewhere
    EXPECT_EQ(WaterVars::W2Position, 6);
}

// A row the list does not have cannot be shown, so the list stays where it was. That leftover row
// must not be mistaken for a choice and copied over the setup.
TEST_F(InteractiveTest, ASizeRowTheListLacksHoldsTheListUntilTheUserPicks)
{
    WaterVars::W1SizeList = 4;
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    // Stops the test if the list is not on row 4, since finding it there again after the refill
    // would then mean nothing.
    ASSERT_EQ(w->PopupMenu1()->ListIndex(), 4);
    WaterVars::W1SizeList = 40; // a hand-edited setup
    WaterVars::W1Size = 31;
    WindowState::resetControls(w);
    EXPECT_EQ(w->PopupMenu1()->ListIndex(), 4);
    // Both the render and the copy-back have to leave 40 and 31 alone. A copy-back taking the list
    // at its word would store row 4 and that row's size instead.
    w->UpdateScreenInterActive();
    WindowState::loadCurrentToSaved(w);
    EXPECT_EQ(WaterVars::W1SizeList, 40);
    EXPECT_EQ(WaterVars::W1Size, 31);

    // A real pick ends the hold, and row and size are written as a pair again: row 13 and its
    // text, 36.
    w->PopupMenu1()->setListIndex(13); // the user picks "36"
    WindowState::loadCurrentToSaved(w);
    EXPECT_EQ(WaterVars::W1SizeList, 13);
    EXPECT_EQ(WaterVars::W1Size, 36);
}

// Fills the setup with values a render has to expand, scale or draw, renders several times and
// then compares the whole setup with a copy taken before.
TEST_F(InteractiveTest, PreviewsNeverChangeTheSetup)
{
    WaterVars::W1Text = QStringLiteral("<!--BriskoFileName--> <!--BriskoImgWidth-->");
    WaterVars::W2Text = QStringLiteral("Second");
    // Row 11 reads 24, so a size copied back from the list would turn this 30 into 24 and be
    // noticed.
    WaterVars::W1Size = 30;
    WaterVars::W1SizeList = 11;
    WaterVars::W2SizeList = 9;
    WaterVars::W1Custom = true;
    WaterVars::W1PicX = QStringLiteral("1200.5");
    WaterVars::W1PicY = QStringLiteral("800");
    WaterVars::WIpicture = halfClearMark();
    WaterVars::WIposition = 8;
    WaterVars::PicX = 4321;
    // The pointer shows whether the setup still holds the same picture, the image whether its
    // pixels changed. QImage copies on write, so painting on the mark later would not alter
    // markPixels.
    const PicturePtr mark = WaterVars::WIpicture;
    const QImage markPixels = mark->image();

    InterActiveWin* w = openFor(writePhoto(QStringLiteral("turned.jpg"), 1600, 2400, 6));
    const settings::Setup before = settings::currentSetup(); // the photo's turn included
    // Opening a photo with orientation 6 writes the turn, which is why the copy is taken only
    // afterwards. Without a turn the WRotation check below would have nothing to lose.
    ASSERT_NE(before.water.WRotation, 0);
    // The first render already showed the file's values.
    const QImage shown = WindowState::InterActivePic2Of(w)->image();
    EXPECT_NE(shown, w->InterActivePic->image());
    // Each round moves text 2's size row, 20 to 23, and presses another preset, 0 to 3. The final
    // comparison makes no exception for presets, so pressing one must stay within the window.
    for (int i = 0; i < 4; ++i) {
        w->PopupMenu2()->setListIndex(20 + i);
        w->BevelButton1(i)->setValue(true);
        w->UpdateScreenInterActive();
    }
    settings::Setup after = settings::currentSetup();
    EXPECT_EQ(after.water.W2SizeList, w->PopupMenu2()->ListIndex()); // the one field that follows
    EXPECT_EQ(after.water.W1SizeList, 11);
    // The list's own change handler wrote its size; no render did.
    EXPECT_EQ(after.water.W2Size, ValInt(w->PopupMenu2()->Text()));
    // The two fields the list did change are put back after they have been checked, so one
    // comparison can cover everything else.
    after.water.W2SizeList = before.water.W2SizeList;
    after.water.W2Size = before.water.W2Size;
    EXPECT_TRUE(after == before);
    // The comparison of whole setups cannot say what differs; these rows name the field in the
    // failure text.
    const struct {
        const char* field;
        bool same;
    } fields[] = {
        {"W1Text", after.water.W1Text == before.water.W1Text},
        {"W1PicX", after.water.W1PicX == u"1200.5"},
        {"W1Size", after.water.W1Size == 30},
        {"WIposition", after.water.WIposition == 8},
        {"WIpicture", after.water.WIpicture == mark && mark->image() == markPixels},
        {"WRotation", after.water.WRotation == before.water.WRotation},
        {"PicX", after.water.PicX == 4321},
    };
    for (const auto& f : fields)
        EXPECT_TRUE(f.same) << f.field;
    EXPECT_EQ(messages->messages, QStringList());
}

// Each of the three marks gets content, so all three appear in the custom text once no preset
// holds them.
TEST_F(InteractiveTest, WithNoPresetLitEveryMarkStandsAtItsOwnPoint)
{
    WaterVars::W1Text = QStringLiteral("One");
    WaterVars::W2Text = QStringLiteral("Two");
    WaterVars::WIpicture = halfClearMark();
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    EXPECT_EQ(w->CustomText()->Text(), QString());
    for (int i = 0; i < 9; ++i)
        w->BevelButton1(i)->setValue(false);
    w->UpdateScreenInterActive();
    EXPECT_TRUE(WindowState::f1customOf(w));
    EXPECT_TRUE(WindowState::f2customOf(w));
    EXPECT_TRUE(WindowState::f3customOf(w));
    // The presets are numbered 0 to 8, so 9 stands for none of them.
    EXPECT_EQ(WindowState::f1POSOf(w), 9);
    // Built from the window's own places, so this checks the order and form of the text, not the
    // coordinates.
    const QString expected = QStringLiteral("Text 1 Custom (%1,%2) Text 2 Custom (%3,%4) Image 1 Custom (%5,%6) ")
                                 .arg(WindowState::fPic1XOf(w)).arg(WindowState::fPic1YOf(w))
                                 .arg(WindowState::fPic2XOf(w)).arg(WindowState::fPic2YOf(w))
                                 .arg(WindowState::fPic3XOf(w)).arg(WindowState::fPic3YOf(w));
    EXPECT_EQ(w->CustomText()->Text(), expected);
    EXPECT_FALSE(WaterVars::W1Custom); // the window's, not the setup's
}

TEST_F(InteractiveTest, AFailedRenderShowsItsMessageAndLeavesTheSetup)
{
    WaterVars::W1Text = QStringLiteral("One");
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    const settings::Setup before = settings::currentSetup();
    // Cleared so that the exact comparison below counts just the message of the failed render.
    messages->messages.clear();
    // With no size and no picture the call reports through the message list and returns null, so
    // callers have to expect a null result.
    EXPECT_EQ(w->UpdateInterActive(0, 0, nullptr), nullptr);
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("Error in watermarkImg")});
    EXPECT_TRUE(settings::currentSetup() == before);
}

TEST_F(InteractiveTest, TheWindowLooksFinished)
{
    WaterVars::W1Text = QStringLiteral("(c) Stampwell");
    WaterVars::W1Size = 48;
    WaterVars::W1Transparency = 255;
    WaterVars::W1Position = 8;
    // Saved before the first window opens, so that the list of saved setups can show it as its
    // first row.
    WaterVars::SavedSetupsSave(QStringLiteral("Evening"));
    const struct {
        const char* name;
        QSize screen;
        // An empty size means no photo is written: the window is then opened on a file that does
        // not exist. {} gives an invalid QSize, for which isEmpty() is true.
        QSize upright;
        int orientation;
    } looks[] = {
        {"interactive-landscape-small", {800, 650}, {1200, 800}, 1},
        {"interactive-landscape", {1600, 1000}, {3000, 2000}, 1},
        {"interactive-portrait-exif", {1280, 900}, {1000, 1500}, 6},
        {"interactive-failed", {1280, 900}, {}, 1},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        // The screen has to be set before opening, because the window takes its width from it.
        setScreen(l.screen.width(), l.screen.height());
        const QString file = l.upright.isEmpty() ? folder + QStringLiteral("/gone.jpg")
                                                 : writePhoto(QLatin1String(l.name) + QStringLiteral(".jpg"),
                                                              l.upright.width(), l.upright.height(), l.orientation);
        InterActiveWin* w = openFor(file);
        settle();
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
        // The failed look has no picture, so its list of saved setups is not checked.
        if (w->FullPic) {
            EXPECT_EQ(w->PopupMenu3SS()->List(0), QStringLiteral("Evening"));
        }
        // Opened at the screen's width, the top band shows only the groups it has room for.
        EXPECT_EQ(w->GroupBoxSaved()->isVisibleTo(w), w->Width() > 825);
        // At 800 wide both groups are hidden; at 1280 and 1600 both show. isVisibleTo asks about
        // the group relative to the window, whether or not the window itself is on screen.
        EXPECT_EQ(w->GroupOtherBox()->isVisibleTo(w), w->Width() > 1020);
        // The bottom bar stays inside the window.
        EXPECT_LE(w->PushButton5()->bounds().bottom(), w->Height());
        saveScreenshot(w, QLatin1String(l.name));
        // Each round removes its own window, so the next one opens afresh at the next screen size.
        delete w;
        settle();
    }
}
