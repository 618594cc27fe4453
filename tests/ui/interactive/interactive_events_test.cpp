// Every control event of the interactive window reaches the handler named
// after its control and event, and the window's four events theirs.
#include "interactive_fixture.h"

#include "platform/failures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// Raises the named event of the control as the toolkit would.
void raise(Control* c, const QString& event)
{
    // Finds the control's kind by trying one cast after another, then raises the event by name. A
    // bevel button given a name not listed here raises nothing; the test then sees no handler run
    // and fails. The other kinds with a choice treat their last branch as the default.
    if (auto* b = dynamic_cast<BevelButton*>(c)) {
        if (event == u"Action")
            b->Action.raise(b);
        else if (event == u"Open")
            b->Open.raise(b);
        else if (event == u"MouseEnter")
            b->MouseEnter.raise(b);
        else if (event == u"MouseExit")
            b->MouseExit.raise(b);
    } else if (auto* p = dynamic_cast<PushButton*>(c)) {
        // The name is not looked at: a push button raises Action whatever the table asks for.
        p->Action.raise(p);
    } else if (auto* r = dynamic_cast<RadioButton*>(c)) {
        if (event == u"Action")
            r->Action.raise(r);
        else if (event == u"GotFocus")
            r->GotFocus.raise(r);
        else
            r->Open.raise(r);
    } else if (auto* x = dynamic_cast<CheckBox*>(c)) {
        if (event == u"Action")
            x->Action.raise(x);
        else
            x->Open.raise(x);
    } else if (auto* l = dynamic_cast<PopupMenu*>(c)) {
        if (event == u"Change")
            l->Change.raise(l);
        else
            l->Open.raise(l);
    } else if (auto* s = dynamic_cast<Slider*>(c)) {
        // Moved carries a value besides the sender, here an arbitrary 3; the test checks only
        // which handler ran.
        if (event == u"ValueChanged")
            s->ValueChanged.raise(s);
        else if (event == u"Moved")
            s->Moved.raise(s, 3);
        else
            s->Open.raise(s);
    } else if (auto* bar = dynamic_cast<ScrollBar*>(c)) {
        // As with the push button, the name is not looked at; the table asks scroll bars for
        // ValueChanged alone.
        bar->ValueChanged.raise(bar);
    } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
        if (event == u"MouseDown") {
            EXPECT_TRUE(canvas->MouseDown.raise(canvas, 5, 6)); // the press is taken
        } else {
            // Paint needs a live painter, so the handler draws on a small throwaway image. The
            // painter is declared after the image and so ends before it, as Qt requires.
            QImage target(4, 4, QImage::Format_RGB32);
            QPainter g(&target);
            canvas->Paint.raise(canvas, g);
        }
    } else {
        // A control of a kind not handled above fails the test here, instead of passing through
        // unraised.
        ADD_FAILURE() << "no way to raise " << c->Name().toStdString();
    }
}

// The 72 handlers: control, event; the members of an array share theirs.
const char* const kHandlers[][2] = {
    {"BevelButton1", "MouseEnter"}, {"BevelButton1", "MouseExit"}, {"BevelButton1", "Action"},
    {"PopupMenu1", "Open"}, {"PopupMenu1", "Change"}, {"PopupMenu2", "Open"}, {"PopupMenu2", "Change"},
    {"Slider1", "Open"}, {"Slider1", "ValueChanged"}, {"Slider2", "Open"}, {"Slider2", "ValueChanged"},
    {"BoldBox1", "Open"}, {"BoldBox1", "Action"}, {"ItalicBox1", "Open"}, {"ItalicBox1", "Action"},
    {"UnderlineBox1", "Open"}, {"UnderlineBox1", "Action"}, {"Boldbox2", "Open"}, {"Boldbox2", "Action"},
    {"ItalicBox2", "Open"}, {"ItalicBox2", "Action"}, {"UnderlineBox2", "Open"}, {"UnderlineBox2", "Action"},
    {"Text1button", "GotFocus"}, {"Text1button", "Action"}, {"text2Button", "GotFocus"}, {"text2Button", "Action"},
    {"Image1button", "GotFocus"}, {"Image1button", "Action"}, {"ScrollBar2", "ValueChanged"},
    {"ScrollBar1", "ValueChanged"}, {"AllButton", "GotFocus"}, {"AllButton", "Action"},
    {"Canvas1", "MouseDown"}, {"Canvas1", "Paint"}, {"MarkButton", "Action"},
    {"ScaleDownButton", "Action"}, {"ScaleUpButton", "Action"}, {"ConfigButton", "Action"}, {"ROTBevel", "Action"},
    {"UpButton", "Action"}, {"RightButton", "Action"}, {"LeftButton", "Action"}, {"DownButton", "Action"},
    {"EXIFBevel", "Action"}, {"BrightSlider1", "Open"}, {"BrightSlider1", "ValueChanged"}, {"BrightSlider1", "Moved"},
    {"BrightSlider2", "Open"}, {"BrightSlider2", "ValueChanged"}, {"BrightSlider2", "Moved"},
    {"CheckBoxTop", "Open"}, {"CheckBoxTop", "Action"},
    {"CheckBoxBottom", "Open"}, {"CheckBoxBottom", "Action"}, {"CheckBoxRight", "Open"}, {"CheckBoxRight", "Action"},
    {"CheckBoxLeft", "Open"}, {"CheckBoxLeft", "Action"}, {"RadioBightness", "Open"}, {"RadioBightness", "Action"},
    {"RadioTrans", "Action"}, {"RadioTrans", "Open"}, {"SavedSetupsButton", "Action"}, {"PopupMenu3SS", "Change"},
    {"BevelSave", "Open"}, {"BevelSave", "Action"}, {"BevelLoad", "Open"}, {"BevelLoad", "Action"},
    {"BevelNew", "Open"}, {"BevelNew", "Action"},
    {"PushButton5", "Action"}, // last: it closes the window
};


} // namespace

// Walks the table row by row, raises each event on the real window's control and compares the
// first handler reported with the name built from the row. With nine BevelButton1 members for
// three events and four ROTBevel members for one, the 72 rows make 99 raises.
TEST_F(InteractiveTest, EachEventReachesTheHandlerNamedAfterIt)
{
    // Catches a row added or dropped by accident; the loop below would pass just as well on a
    // shorter table.
    ASSERT_EQ(std::size(kHandlers), 72u);
    QStringList ran;
    // The watch goes in before the window opens, or Event_Open would be missed. It writes to the
    // local list by reference, so the previous watch must be back before the list goes out of
    // scope.
    const HandlerWatch previous = watchHandlers([&](const QString& name) { ran << name; });
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 64, 48));
    EXPECT_TRUE(ran.contains(QStringLiteral("InterActiveWin.Event_Open")));

    for (const auto& h : kHandlers) {
        const QString control = QLatin1String(h[0]);
        const QString event = QLatin1String(h[1]);
        const QString handler = control + u'_' + event;
        // Every member of an array reaches the array's handler.
        const int members = control == u"BevelButton1" ? 9 : control == u"ROTBevel" ? 4 : 1;
        for (int i = 0; i < members; ++i) {
            // Cleared before each raise, so that the first entry belongs to this event and not to
            // the one before.
            ran.clear();
            // Array members are looked up by index from 0; a control that stands alone takes
            // kNoIndex.
            Control* c = w->findControl(control, members > 1 ? i : kNoIndex);
            ASSERT_NE(c, nullptr) << handler.toStdString();
            // WaterMark would write and close: here it finds the window still opening.
            const bool writes = handler == u"MarkButton_Action";
            if (writes)
                WindowState::setOpening(w);
            raise(c, event);
            // The opening state is held for this one raise only, so the rows that follow meet a
            // window in its normal state.
            if (writes)
                WindowState::setOpening(w, false);
            // Only the first name counts, as a handler may set off others. value(0) gives an empty
            // string when nothing ran, so a missing handler is a plain mismatch and not an index
            // out of range.
            EXPECT_EQ(ran.value(0), QStringLiteral("InterActiveWin.") + handler);
        }
    }
    settle();
    EXPECT_EQ(InterActiveWin::current(), nullptr); // Cancel closed it
    // The list was last cleared before PushButton5's Action, the last row, so an Event_Close found
    // here came from that press or after it.
    EXPECT_TRUE(ran.contains(QStringLiteral("InterActiveWin.Event_Close")));
    watchHandlers(previous);
}

TEST_F(InteractiveTest, TheWindowsResizeAndKeyEventsReachTheirHandlers)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 64, 48));
    QStringList ran;
    // Watching starts after the window is open, which keeps Event_Open out of the exact list
    // compared below.
    const HandlerWatch previous = watchHandlers([&](const QString& name) { ran << name; });
    // Both sides change in one call, and exactly one Event_Resized is expected for it.
    w->setSize(w->Width() - 100, w->Height() - 50);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(w, &key);
    // Control handlers that the resize may set off are filtered out; the window's own must be
    // these two, in this order.
    EXPECT_EQ(ran.filter(QStringLiteral(".Event_")),
              QStringList({QStringLiteral("InterActiveWin.Event_Resized"), QStringLiteral("InterActiveWin.Event_KeyDown")}));
    watchHandlers(previous);
}

// Clicks three kinds of button and checks both the value each is left with and the Action presses
// counted: a preset stays down, a style box flips with each click, an arrow comes back up.
TEST_F(InteractiveTest, PresetsStickStylesToggleAndArrowsSpringBack)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 64, 48));
    QStringList ran;
    // Keeps the Action names only, so events such as MouseEnter or GotFocus that come with a click
    // do not upset the count.
    const HandlerWatch previous = watchHandlers([&](const QString& name) {
        if (name.endsWith(QLatin1String("_Action")))
            ran << name;
    });
    BevelButton* preset = w->BevelButton1(4);
    userClick(preset);
    userClick(preset); // down already: stays down, and it is a press
    EXPECT_TRUE(preset->Value());
    preset->setValue(false); // code lets it up, and that is no press
    EXPECT_FALSE(preset->Value());
    userClick(w->BoldBox1());
    EXPECT_TRUE(w->BoldBox1()->Value());
    userClick(w->BoldBox1());
    EXPECT_FALSE(w->BoldBox1()->Value());
    userClick(w->UpButton());
    // Up again once the click is over, yet the click still counts as a press in the list below.
    EXPECT_FALSE(w->UpButton()->Value());
    // Five clicks, five entries: two for the preset, two for the box and one for the arrow. The
    // setValue(false) in between must add none.
    EXPECT_EQ(ran, QStringList({QStringLiteral("InterActiveWin.BevelButton1_Action"),
                                QStringLiteral("InterActiveWin.BevelButton1_Action"),
                                QStringLiteral("InterActiveWin.BoldBox1_Action"),
                                QStringLiteral("InterActiveWin.BoldBox1_Action"),
                                QStringLiteral("InterActiveWin.UpButton_Action")}));
    watchHandlers(previous);
}
