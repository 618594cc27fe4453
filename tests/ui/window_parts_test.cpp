// The parts a few windows use: the toolbar, the timer, one window at a time,
// the canvas.
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// click() takes an item's place in the order of these Append calls, counted from 0.
class Toolbar1 : public Toolbar {
public:
    Toolbar1()
    {
        Append({.Name = QStringLiteral("ToolItemNew"), .Caption = QStringLiteral("New")});
        Append({.Name = QStringLiteral("ToolItem6"), .Style = 6, .Caption = QStringLiteral("Untitled")});
        Append({.Name = QStringLiteral("ToolItemHelp"), .Caption = QStringLiteral("Help")});
    }
};

// A window whose toolbar and timer handlers write to its log. Opening it starts the timer, so
// Timer1_Action can turn up in any test that lets events run.
class MainLikeWindow : public Window {
public:
    QStringList log;
    Toolbar1* toolbar() const { return control<Toolbar1>(QStringLiteral("Toolbar1")); }
    Timer* Timer1() const { return control<Timer>(QStringLiteral("Timer1")); }

protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Width = 600, .Height = 450, .MinWidth = 600, .MinHeight = 450, .Visible = false,
                                 .Resizeable = false});
    }
    void CreateControls() override
    {
        bind(create<Toolbar1>(ControlSet(ControlKind::Toolbar, QStringLiteral("Toolbar1")).at(20, 14, 402, 14))->Action,
             &MainLikeWindow::Toolbar1_Action);
        bind(create<Timer>(ControlSet(ControlKind::Timer, QStringLiteral("Timer1")).with("Period", 1))->Action,
             &MainLikeWindow::Timer1_Action);
    }
    // Looks the timer up by name, so it must run after CreateControls. The timer's set gives only
    // a period; this call starts it.
    void Event_Open() override { Timer1()->setMode(Timer::ModeSingle); }

private:
    void Toolbar1_Action(ToolItem* item) { log << item->Name; }
    void Timer1_Action() { log << QStringLiteral("Timer1_Action"); }
};

} // namespace

TEST(WindowParts, ToolbarStandsAboveTheContentAndReportsItsItems)
{
    auto* w = new MainLikeWindow;
    w->build();
    EXPECT_EQ(w->Width(), 600);
    EXPECT_EQ(w->Height(), 450); // the content keeps its size
    // Height() is the content alone and height() the whole widget, so the toolbar accounts for the
    // difference.
    EXPECT_GT(w->height(), 450);
    EXPECT_EQ(w->toolbar()->Count(), 3);
    w->toolbar()->click(2);
    w->toolbar()->click(0);
    EXPECT_EQ(w->log.mid(w->log.size() - 2), (QStringList{QStringLiteral("ToolItemHelp"), QStringLiteral("ToolItemNew")}));
    delete w;
}

TEST(WindowParts, SingleShotTimerFiresOnceAndTurnsItselfOff)
{
    auto* w = new MainLikeWindow;
    w->build();
    QElapsedTimer waited;
    waited.start();
    // processEvents returns once nothing is pending, so this loop polls. It ends at the first
    // firing, or after five seconds so that a silent timer cannot hang the test.
    while (!w->log.contains(QStringLiteral("Timer1_Action")) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(w->log.count(QStringLiteral("Timer1_Action")), 1);
    EXPECT_EQ(w->Timer1()->Mode(), Timer::ModeOff);
    delete w;
}

TEST(WindowParts, SingleInstanceBuildsOnceAndAgainAfterClosing)
{
    static SingleInstance<MainLikeWindow> instance;
    MainLikeWindow* first = instance.get();
    EXPECT_EQ(instance.get(), first);
    EXPECT_TRUE(first->isBuilt());
    first->close();
    // Closing only posts the deletion, and the test enters no event loop that would carry it out,
    // so it is forced here. From now on first dangles and must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance.current(), nullptr);
    MainLikeWindow* second = instance.get();
    // Not compared with first, because the new window may be given the same address.
    EXPECT_NE(second, nullptr);
    delete second;
}

namespace {
// Kept outside the window because the test reads it after the window is deleted.
int lostFocusRuns = 0;

class FieldWindow : public Window {
public:
    TextField* Field() const { return control<TextField>(QStringLiteral("Field")); }

protected:
    void Layout() override { applyWindowSet(WindowSet{.Width = 200, .Height = 100, .Title = QStringLiteral("f")}); }
    void CreateControls() override
    {
        bind(create<TextField>(ControlSet(ControlKind::TextField, QStringLiteral("Field")).at(10, 10, 100, 22))->LostFocus,
             &FieldWindow::Field_LostFocus);
        create(ControlSet(ControlKind::TextField, QStringLiteral("Other")).at(10, 40, 100, 22));
    }

private:
    void Field_LostFocus() { ++lostFocusRuns; }
};
} // namespace

TEST(WindowParts, NoHandlerRunsWhileTheWindowIsTakenDown)
{
    auto* w = new FieldWindow;
    w->build();
    w->activateWindow();
    w->Field()->setFocus();
    QApplication::processEvents();
    // Without the focus to begin with there is none to lose, and the counts below would prove
    // nothing.
    ASSERT_TRUE(w->Field()->hasFocus());
    w->control<TextField>(QStringLiteral("Other"))->setFocus();
    EXPECT_EQ(lostFocusRuns, 1);
    // Gives the focus back to the field with the handler, so the window is deleted in the very
    // state in which a LostFocus could still fire.
    w->Field()->setFocus();
    delete w;
    EXPECT_EQ(lostFocusRuns, 1);
}

namespace {
// The canvas has the size of the pictures it is given, 40 by 40, so a point on it is the same
// point in the picture.
class CanvasWindow : public Window {
public:
    Canvas* Canvas1() const { return control<Canvas>(QStringLiteral("Canvas1")); }

protected:
    void Layout() override { applyWindowSet(WindowSet{.Width = 100, .Height = 100, .Title = QStringLiteral("c")}); }
    void CreateControls() override { create(ControlSet(ControlKind::Canvas, QStringLiteral("Canvas1")).at(0, 0, 40, 40)); }
};

// grab() makes the widget paint itself into a pixmap at once, so this is the colour a paint would
// give now, without waiting for the event loop.
QColor shownAt(Canvas* canvas, int x, int y) { return canvas->grab().toImage().pixelColor(x, y); }
} // namespace

// The canvas keeps its backdrop's pixmap between paints; every way of
// changing what the backdrop shows still reaches the screen.
TEST(WindowParts, ACanvasShowsItsBackdropAsItIsNow)
{
    auto* w = new CanvasWindow;
    w->build();
    Canvas* canvas = w->Canvas1();
    PicturePtr backdrop = Picture::create(40, 40);
    backdrop->Graphics().ForeColor = Qt::red;
    backdrop->Graphics().FillRect(0, 0, 40, 40);
    canvas->setBackdrop(backdrop);
    EXPECT_EQ(shownAt(canvas, 5, 5), QColor(Qt::red));
    // The steps below change the square from 20 to 39, which holds (30, 30) but not (5, 5), so the
    // two points show both what changed and what stayed.
    EXPECT_EQ(shownAt(canvas, 30, 30), QColor(Qt::red));

    // Drawn on in place, then refreshed.
    backdrop->Graphics().ForeColor = Qt::blue;
    backdrop->Graphics().FillRect(20, 20, 20, 20);
    canvas->Refresh();
    EXPECT_EQ(shownAt(canvas, 5, 5), QColor(Qt::red));
    EXPECT_EQ(shownAt(canvas, 30, 30), QColor(Qt::blue));

    // Pixels written straight into the picture's image.
    backdrop->image().setPixelColor(5, 5, Qt::green);
    // No Refresh() this time: the canvas has to notice by itself that the pixmap it kept is out of
    // date.
    EXPECT_EQ(shownAt(canvas, 5, 5), QColor(Qt::green));

    // A mask that hides part of it: that part shows the canvas's background.
    const QColor under = shownAt(canvas, 30, 30);
    backdrop->Mask()->Graphics().ForeColor = Qt::white;
    // White in the mask hides. The rest of the mask is left as it came, and (5, 5) still shows
    // through it.
    backdrop->Mask()->Graphics().FillRect(20, 20, 20, 20);
    EXPECT_NE(shownAt(canvas, 30, 30), under);
    EXPECT_EQ(shownAt(canvas, 5, 5), QColor(Qt::green));

    // Another picture.
    PicturePtr other = Picture::create(40, 40);
    other->Graphics().ForeColor = Qt::black;
    other->Graphics().FillRect(0, 0, 40, 40);
    canvas->setBackdrop(other);
    EXPECT_EQ(shownAt(canvas, 30, 30), QColor(Qt::black));
    delete w;
}

// Qt's cut can come out a fraction of a pixel wider than the room it was
// asked for; the label's cut never does, at any width, in any mode.
TEST(WindowParts, ACutLabelShowsNoMoreThanItsWidth)
{
    const QString whole = QStringLiteral("Text 1 Custom (900,700) Text 2 Custom (800,600) Image 1 Custom (750,500) ");
    for (const Qt::TextElideMode mode : {Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft}) {
        for (const char* font : {"SmallSystem", "System"}) {
            Label label;
            label.setFont(controlFont(QLatin1String(font), std::nullopt, false, false, false));
            label.setElideMode(mode);
            label.setText(whole);
            label.show();
            const QFontMetrics fm(label.font());
            // Runs from one pixel to two past the full text, so the last widths are ones at which
            // nothing needs cutting.
            for (int width = 1; width <= fm.horizontalAdvance(whole) + 2; ++width) {
                label.resize(width, 20);
                const QString shown = label.text();
                EXPECT_LE(fm.horizontalAdvance(shown), width) << mode << font << " " << shown.toStdString();
                const bool cut = shown.contains(QChar(0x2026));
                // Where even the ellipsis, U+2026, is wider than the label, an empty text is the
                // only other result allowed.
                const bool noRoom = shown.isEmpty() && width < fm.horizontalAdvance(QChar(0x2026));
                EXPECT_TRUE(shown == whole || cut || noRoom) << mode << font << " " << width << " " << shown.toStdString();
            }
            // The whole text outlives every cut, which is what lets a label that grows again show
            // more of it.
            EXPECT_EQ(label.Text(), whole);
        }
    }
}
