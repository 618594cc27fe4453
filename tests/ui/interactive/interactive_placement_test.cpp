// Placing the marks: presets, which clear the custom flags, the letter keys,
// which do not, nudges by the arrows and their keys, and the hover letters.
#include "interactive_fixture.h"

#include "settings/model.h"

#include <QApplication>
#include <QKeyEvent>

using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// The event goes through sendEvent, so the window's handlers have run by the time this returns. No
// release follows: to the window the key stays down until release() is called, which matters for
// the arrows, since a held arrow changes what other keys do.
void press(QWidget* to, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &event);
}

void release(QWidget* to, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// A snapshot of all three marks. The defaulted comparison lets one EXPECT_EQ show both that the
// right mark moved and that the other two stayed.
struct Placed {
    int x1, y1, x2, y2, x3, y3;
    bool operator==(const Placed&) const = default;
};

Placed placed(const InterActiveWin* w)
{
    return {WindowState::fPic1XOf(w), WindowState::fPic1YOf(w), WindowState::fPic2XOf(w),
            WindowState::fPic2YOf(w), WindowState::fPic3XOf(w), WindowState::fPic3YOf(w)};
}

class PlacementTest : public InteractiveTest {
protected:
    // Every mark starts custom-placed, at its own point and with its own preset code (0, 3, 6), so
    // a change to the wrong mark shows. The setup is filled before openFor, as the window opens on
    // these values.
    InterActiveWin* open()
    {
        WaterVars::W1Text = QStringLiteral("One");
        WaterVars::W2Text = QStringLiteral("Two");
        WaterVars::W1Position = 0;
        WaterVars::W2Position = 3;
        WaterVars::WIposition = 6;
        WaterVars::W1Custom = true;
        WaterVars::W2Custom = true;
        WaterVars::WICustom = true;
        WaterVars::W1PicX = QStringLiteral("100");
        WaterVars::W1PicY = QStringLiteral("100");
        WaterVars::W2PicX = QStringLiteral("200");
        WaterVars::W2PicY = QStringLiteral("150");
        WaterVars::WIPicX = QStringLiteral("50");
        WaterVars::WIPicY = QStringLiteral("60");
        return openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300)); // shown at full size
    }
};

} // namespace

TEST_F(PlacementTest, APresetPressClearsTheSelectedMarksFlagsAndPlacesThem)
{
    // The presets pressed (8, 4, 2) differ from the codes the marks open with (0, 3, 6), so a code
    // equal to the preset can only come from the press.
    const struct {
        const char* radio;
        int preset;
        bool cleared[3]; // text 1, text 2, picture mark
    } cases[] = {
        {"text2Button", 8, {false, true, false}},
        {"AllButton", 4, {true, true, true}},
        {"Image1button", 2, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        // Each case opens afresh: the press before cleared flags in the shared setup, and open()
        // sets them again.
        InterActiveWin* w = open();
        const Placed before = placed(w);
        w->control<RadioButton>(QLatin1String(c.radio))->setValue(true);
        userClick(w->BevelButton1(c.preset));
        EXPECT_EQ(litPresets(w), std::vector<int>{c.preset});
        const bool windowFlags[] = {WindowState::f1customOf(w), WindowState::f2customOf(w), WindowState::f3customOf(w)};
        const bool setupFlags[] = {WaterVars::W1Custom, WaterVars::W2Custom, WaterVars::WICustom};
        const int codes[] = {WindowState::f1POSOf(w), WindowState::f2POSOf(w), WindowState::f3POSOf(w)};
        const int opened[] = {0, 3, 6};
        // Window and setup must agree for every mark. In the first case only text 2 is cleared:
        // its flags turn false and its code becomes 8, while the other two keep true flags and
        // codes 0 and 6.
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(windowFlags[m], !c.cleared[m]) << m;
            EXPECT_EQ(setupFlags[m], !c.cleared[m]) << m;
            EXPECT_EQ(codes[m], c.cleared[m] ? c.preset : opened[m]) << m;
        }
        // Text 2 moved to its preset; a mark not selected stays where it was.
        if (c.cleared[1])
            EXPECT_NE(std::pair(WindowState::fPic2XOf(w), WindowState::fPic2YOf(w)), std::pair(before.x2, before.y2));
        if (!c.cleared[0])
            EXPECT_EQ(WindowState::fPic1XOf(w), before.x1);
        delete w;
        settle();
    }
}

TEST_F(PlacementTest, LettersLightPresetsInEitherCaseAndTouchNoFlag)
{
    InterActiveWin* w = open();
    const Placed before = placed(w);
    // The order of the rows counts, since each starts from the preset the one before it lit: F and
    // 1 are expected to leave S's 4 alight.
    const struct {
        int key;
        const char* text;
        Qt::KeyboardModifiers mods;
        int lit;
    } keys[] = {
        {Qt::Key_C, "c", Qt::NoModifier, 8},
        {Qt::Key_Q, "Q", Qt::ShiftModifier, 0},
        {Qt::Key_S, "s", Qt::NoModifier, 4},
        {Qt::Key_F, "f", Qt::NoModifier, 4}, // keys outside the table change nothing
        {Qt::Key_1, "1", Qt::NoModifier, 4},
        {Qt::Key_E, "E", Qt::ShiftModifier, 6},
    };
    for (const auto& k : keys) {
        press(w, k.key, QLatin1String(k.text), k.mods);
        EXPECT_EQ(litPresets(w), std::vector<int>{k.lit}) << k.text;
    }
    // Text 1 is custom-placed: it stays put and keeps its flags.
    EXPECT_EQ(placed(w), before);
    EXPECT_TRUE(WindowState::f1customOf(w));
    EXPECT_TRUE(WaterVars::W1Custom);
    // A press of the lit preset then moves it there.
    userClick(w->BevelButton1(6));
    // Preset 6 was already lit by the letter E, so a press must act even where the lit button does
    // not change.
    EXPECT_NE(WindowState::fPic1XOf(w), before.x1);
    EXPECT_FALSE(WaterVars::W1Custom);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(PlacementTest, ArrowsNudgeByThreeOrThirteenWithShift)
{
    InterActiveWin* w = open();
    // Cleared after opening, so that the last check can tell whether a nudge wrote the setup's
    // flag.
    WaterVars::W1Custom = false;
    Qt::KeyboardModifiers buttonMods = Qt::NoModifier;
    // A key event carries its own modifiers, while the arrow buttons ask this function. The lambda
    // refers to a local variable, so it has to be replaced before the test returns.
    InterActiveWin::modifiersSeam() = [&] { return buttonMods; };
    const struct {
        std::function<void()> act;
        int dx, dy;
    } nudges[] = {
        {[&] { press(w, Qt::Key_Right); }, 3, 0},
        {[&] { press(w, Qt::Key_Left, QString(), Qt::ShiftModifier); }, -13, 0},
        {[&] { press(w, Qt::Key_Down); }, 0, 3},
        {[&] { userClick(w->UpButton()); }, 0, -3},
        {[&] { buttonMods = Qt::ShiftModifier; userClick(w->RightButton()); }, 13, 0},
        {[&] { buttonMods = Qt::ShiftModifier; userClick(w->DownButton()); }, 0, 13},
        {[&] { buttonMods = Qt::NoModifier; userClick(w->LeftButton()); }, -3, 0},
    };
    for (const auto& n : nudges) {
        const Placed before = placed(w);
        n.act();
        // All three keys are released whichever step ran, because an arrow still held would turn
        // the next input into a nudge of its own. The positions are read only after settle(), when
        // the nudge has been applied.
        for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down})
            release(w, k);
        settle();
        EXPECT_EQ(placed(w), (Placed{before.x1 + n.dx, before.y1 + n.dy, before.x2, before.y2, before.x3, before.y3}));
    }
    // The window's flag is set, the setup's is left to the write buttons.
    EXPECT_TRUE(WindowState::f1customOf(w));
    EXPECT_FALSE(WaterVars::W1Custom);
    // Back to the real keyboard state, dropping the reference to buttonMods.
    InterActiveWin::modifiersSeam() = [] { return QGuiApplication::queryKeyboardModifiers(); };
}

TEST_F(PlacementTest, WithAllOneNudgeMovesAndCustomPlacesEveryMark)
{
    InterActiveWin* w = open();
    w->AllButton()->setValue(true);
    // The preset press clears the flags in window and setup alike, so the window flags found set
    // below come from the nudge alone.
    userClick(w->BevelButton1(4)); // all three on a preset, no flag
    const Placed before = placed(w);
    userClick(w->RightButton());
    settle();
    EXPECT_EQ(placed(w), (Placed{before.x1 + 3, before.y1, before.x2 + 3, before.y2, before.x3 + 3, before.y3}));
    EXPECT_TRUE(WindowState::f1customOf(w) && WindowState::f2customOf(w) && WindowState::f3customOf(w));
    EXPECT_FALSE(WaterVars::W1Custom || WaterVars::W2Custom || WaterVars::WICustom);
}

TEST_F(PlacementTest, AutoRepeatedArrowsAddUpIntoOneRenderAndStopAtRelease)
{
    InterActiveWin* w = open();
    const Placed before = placed(w);
    const auto picture = WindowState::InterActivePic2Of(w);
    // Five presses of 3 make the 15 expected below. The first is a plain press and the other four
    // are auto-repeats, each with its auto-repeat release.
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(w, &repeat);
        if (i > 0) { // auto-repeat releases keep the key held
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w, &up);
        }
    }
    EXPECT_EQ(WindowState::InterActivePic2Of(w), picture); // nothing drawn yet
    EXPECT_EQ(placed(w), before);
    settle();
    EXPECT_EQ(placed(w).y1, before.y1 - 15);
    // Held, any key nudges in the arrow's direction instead of its own action.
    press(w, Qt::Key_Q, QStringLiteral("q"));
    settle();
    EXPECT_EQ(placed(w).y1, before.y1 - 18);
    EXPECT_EQ(litPresets(w), std::vector<int>{0});
    // A release that is not an auto-repeat ends the hold, so C is a letter again: it lights 8, and
    // text 1, being custom-placed, does not move.
    release(w, Qt::Key_Up);
    press(w, Qt::Key_C, QStringLiteral("c"));
    settle();
    EXPECT_EQ(placed(w).y1, before.y1 - 18);
    EXPECT_EQ(litPresets(w), std::vector<int>{8});
}

TEST_F(PlacementTest, ArrowsNudgeAndLeaveAFocusedSliderAlone)
{
    InterActiveWin* w = open();
    // A widget takes the focus only once its window is shown.
    w->show();
    settle();
    Slider* slider = w->Slider1();
    slider->setFocus();
    const int value = slider->Value();
    const Placed before = placed(w);
    press(slider, Qt::Key_Right);
    release(slider, Qt::Key_Right);
    settle();
    // The key was sent to the slider, yet the window acted on it first: the mark moved by 3 and
    // the slider kept its value.
    EXPECT_EQ(slider->Value(), value);
    EXPECT_EQ(placed(w).x1, before.x1 + 3);
    // A key the window does not act on still reaches the control.
    press(slider, Qt::Key_End);
    EXPECT_EQ(slider->Value(), 180);
}

TEST_F(PlacementTest, PointingAtAPresetShowsItsLetter)
{
    InterActiveWin* w = open();
    // The index is the preset, so the presets run down the keyboard's columns: Q, A, Z for 0 to 2
    // and E, D, C for 6 to 8.
    const char* const letters[] = {"Q", "A", "Z", "W", "S", "X", "E", "D", "C"};
    for (int i = 0; i < 9; ++i) {
        // The events are raised directly, so the test does not depend on where the pointer is.
        w->BevelButton1(i)->MouseEnter.raise(w->BevelButton1(i));
        EXPECT_EQ(w->ShortCutText()->Text(), QLatin1String(letters[i]));
        w->BevelButton1(i)->MouseExit.raise(w->BevelButton1(i));
        EXPECT_EQ(w->ShortCutText()->Text(), QString());
    }
}
