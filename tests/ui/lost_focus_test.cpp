// The one rule for LostFocus: a field's check runs when the focus moves to
// another control of its window, never when the window, a popup or a message
// box takes it, never while another check of the window runs; and a click on
// a button leaves the focus where it is.
#include "shell_window_support.h"

#include "platform/msgbox.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QMessageBox>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Pins down when a field's LostFocus handler runs, using a window with two fields, a button and a
// popup menu. Handlers only append to a list or raise a counter, so a test moves the focus and
// then compares the list. One switch makes the first field's check complain and take the focus
// back, which sets up a check inside a check. Built opens the window with the focus already in the
// first field, the starting point of each test.
class FocusWindow : public Window {
public:
    TextField* First() const { return control<TextField>(QStringLiteral("First")); }
    TextField* Second() const { return control<TextField>(QStringLiteral("Second")); }
    PushButton* Button() const { return control<PushButton>(QStringLiteral("Button")); }
    PopupMenu* List() const { return control<PopupMenu>(QStringLiteral("List")); }

    QStringList checks;
    int clicks = 0;
    // Off by default, so the first check only records itself unless a test asks for the complaint.
    bool firstComplains = false;

protected:
    void Layout() override { applyWindowSet(WindowSet{.Width = 300, .Height = 140, .Title = QStringLiteral("f")}); }
    void CreateControls() override
    {
        // The tab numbers run 0 to 3 in the order of creation; the Tab test depends on the button
        // following the second field.
        bind(create<TextField>(ControlSet(K::TextField, QStringLiteral("First")).at(10, 10, 100, 22).tab(0))->LostFocus,
             &FocusWindow::First_LostFocus);
        bind(create<TextField>(ControlSet(K::TextField, QStringLiteral("Second")).at(10, 40, 100, 22).tab(1))->LostFocus,
             &FocusWindow::Second_LostFocus);
        bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("Button")).at(10, 70, 80, 20).caption(QStringLiteral("Save")).tab(2))
                 ->Action,
             &FocusWindow::Button_Action);
        create(ControlSet(K::PopupMenu, QStringLiteral("List")).at(10, 100, 100, 20).rows({QStringLiteral("a"), QStringLiteral("b")}).tab(3));
    }

private:
    void First_LostFocus()
    {
        // Recorded before the message box, so a check that ran again because of the box or the
        // focus call below would show up as a second entry.
        checks << QStringLiteral("First");
        if (firstComplains) {
            MsgBox(QStringLiteral("The first field needs a number"));
            // Takes the focus from the second field while this check is still running, so that
            // field's own handler must stay silent.
            First()->setFocus();
        }
    }
    void Second_LostFocus() { checks << QStringLiteral("Second"); }
    void Button_Action() { ++clicks; }
};

// Owns the window and deletes it at the end of the test. The controls must be built before the
// window is activated and First can take the focus; the pending events are then processed so the
// test starts from a settled state.
struct Built {
    Built() : w(new FocusWindow)
    {
        w->build();
        activate(w);
        w->First()->setFocus();
        QApplication::processEvents();
    }
    ~Built() { delete w; }
    FocusWindow* operator->() const { return w; }
    FocusWindow* w;
};

} // namespace

TEST(LostFocus, OnlyAMoveToAnotherControlOfTheWindowCounts)
{
    Built w;
    ASSERT_TRUE(w->First()->hasFocus());

    // Takes activation away and back in three ways: another window, the popup's list and a message
    // box. The focus then returns to First, and none of this may have run a check.
    QWidget other;
    activate(&other);
    activate(w.w);
    w->List()->showPopup();
    QApplication::processEvents();
    w->List()->hidePopup();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Stampwell"), QStringLiteral("a message"));
    box.show();
    activate(&box);
    box.close();
    activate(w.w);
    w->First()->setFocus();
    EXPECT_TRUE(w->checks.isEmpty()) << w->checks.join(u' ').toStdString();

    // The positive case: without it, a handler that never ran would pass everything above.
    w->Second()->setFocus();
    EXPECT_EQ(w->checks, QStringList{QStringLiteral("First")});
}

TEST(LostFocus, ACheckThatPutsTheFocusBackRunsOnce)
{
    Built w;
    w->firstComplains = true;
    MsgCapture messages;
    w->Second()->setFocus();
    // A single entry shows two things: First's check did not run again when it took the focus
    // back, and Second's did not run at all.
    EXPECT_EQ(w->checks, QStringList{QStringLiteral("First")}); // the second field's loss ran no check
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("The first field needs a number")});
    EXPECT_TRUE(w->First()->hasFocus());
}

TEST(LostFocus, ClickingAButtonOrAPopupLeavesTheFocusInTheField)
{
    Built w;
    userClick(w->Button());
    EXPECT_EQ(w->clicks, 1);
    userClick(w->List());
    // The click leaves the list open, so it is closed before the focus is looked at.
    w->List()->hidePopup();
    EXPECT_TRUE(w->First()->hasFocus());
    EXPECT_TRUE(w->checks.isEmpty());
    // Tab still reaches them.
    w->Second()->setFocus();
    // Second has tab number 1 and the button 2, so one Tab lands on the button although a click
    // does not give it the focus.
    userKey(w->Second(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Button());
}
