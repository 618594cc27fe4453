#include "engine/ui/cp_win.h"

#include "engine/services.h"
#include "platform/ui/placement.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {
constexpr int kWidth = 471;
// What a widened window leaves free at each side of the screen.
constexpr int kScreenMargin = 40;
} // namespace

// A batch holds on to the window from its start to its end; closed outside
// a batch it is only hidden.
CPwin::CPwin() { setAttribute(Qt::WA_DeleteOnClose, false); }

CPwin* CPwin::instance()
{
    static SingleInstance<CPwin> s;
    return s.get();
}

void CPwin::Layout()
{
    applyWindowSet(WindowSet{.Width = kWidth,
                             .Height = 107,
                             .Frame = 0,
                             .Title = QStringLiteral("Current Progress"),
                             .Visible = true,
                             .CloseButton = false,
                             .Resizeable = false,
                             .MaximizeButton = false,
                             .MinimizeButton = true});
}

void CPwin::CreateControls()
{
    create(ControlSet(K::Label, "StaticText1").at(20, 14, 206, 48).tab(0).text("Stampwell").with("TextFont", "arial").size(24));
    create(ControlSet(K::Label, "StaticText2").at(72, 68, 154, 19).tab(1).text("by QOR Design").with("TextFont", "arial").size(12));
    // The right column follows the window when a long name widens it.
    constexpr unsigned column = lock::Left | lock::Top | lock::Right;
    create(ControlSet(K::ProgressBar, "ProgressBar1").at(238, 76, 216, 12).tab(2).with("Value", 0).with("Maximum", 100).locks(column));
    create(ControlSet(K::Label, "TextMsg1").at(238, 14, 213, 20).tab(3).text("Label:").size(12).locks(column));
    create(ControlSet(K::Label, "TextMsg2").at(238, 38, 213, 20).tab(4).text("Label:").size(12).locks(column));
    // A name too long even for the widest window keeps its start and its
    // end, so the photos of one series stay told apart.
    TextMsg1()->setElideMode(Qt::ElideMiddle);
    TextMsg2()->setElideMode(Qt::ElideRight);
}

void CPwin::begin(int count)
{
    running_ = true;
    // Each batch starts at the window's own width.
    if (Width() != kWidth)
        setSize(kWidth, Height());
    ProgressBar1()->setMaximum(count);
    ProgressBar1()->setValue(0);
    // Shown already when the batch made the window just now.
    if (isVisible())
        placeOverMainWindow();
    // Normal and on top, whatever the user made of it in an earlier batch: a
    // window left minimised would hide that a batch runs.
    showNormal();
    raise();
    // On screen before the first file, whatever the window system makes of
    // the wait that follows.
    waitUntilOnScreen(this);
}

void CPwin::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    if (!event->spontaneous())
        placeOverMainWindow();
}

void CPwin::placeOverMainWindow()
{
    // Each batch's window opens over the main window.
    QWidget* main = mainWindow();
    placeOver(this, main && main->isVisible() ? main : dialogOwner(this));
}

void CPwin::widenFor(const QString& name)
{
    Label* label = TextMsg1();
    const int room = label->contentsRect().width();
    const int needed = label->fontMetrics().horizontalAdvance(displayText(name)) + 1;
    if (needed <= room)
        return;
    // Wider up to the screen, never narrower during a batch: the window
    // does not jump from file to file.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int widest = s ? s->availableGeometry().width() - 2 * kScreenMargin - (frameGeometry().width() - width())
                         : kWidth;
    const int wanted = std::min(Width() + needed - room, widest);
    if (wanted <= Width())
        return;
    setSize(wanted, Height());
    if (isVisible())
        placeOverMainWindow();
}

void CPwin::showItem(const QString& name, const QString& typeText, int position)
{
    widenFor(name);
    TextMsg1()->setText(name);
    TextMsg2()->setText(typeText);
    ProgressBar1()->setValue(position);
    // Painted now: the next file may be finished before the event loop
    // gets round to it.
    repaint();
}

void CPwin::end()
{
    running_ = false;
    hide();
}

void CPwin::closeEvent(QCloseEvent* event)
{
    // The close box would leave the batch running with the main window greyed
    // and nothing to say why. Quit's own close (not spontaneous) still goes
    // through, or closing every window would stop at this one.
    if (running_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

namespace engine::ui {

void installProgressWindow()
{
    services().batchProgress = []() -> BatchProgress* { return CPwin::instance(); };
}

} // namespace engine::ui
