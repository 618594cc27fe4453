#include "engine/ui/cp_win.h"

#include "engine/services.h"
#include "platform/ui/placement.h"

#include <QShowEvent>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

// A batch holds on to the window from its start to its end; closing it (the
// window manager can, while a batch message waits) only hides it.
CPwin::CPwin() { setAttribute(Qt::WA_DeleteOnClose, false); }

CPwin* CPwin::instance()
{
    static SingleInstance<CPwin> s;
    return s.get();
}

void CPwin::Layout()
{
    applyWindowSet(WindowSet{.Width = 471,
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
    create(ControlSet(K::ProgressBar, "ProgressBar1").at(238, 76, 216, 12).tab(2).with("Value", 0).with("Maximum", 100));
    create(ControlSet(K::Label, "TextMsg1").at(238, 14, 213, 20).tab(3).text("Label:").size(12));
    create(ControlSet(K::Label, "TextMsg2").at(238, 38, 213, 20).tab(4).text("Label:").size(12));
    // A long name keeps its start and its extension.
    TextMsg1()->setElideMode(Qt::ElideMiddle);
    TextMsg2()->setElideMode(Qt::ElideRight);
}

void CPwin::begin(int count)
{
    ProgressBar1()->setMaximum(count);
    ProgressBar1()->setValue(0);
    // Shown already when the batch made the window just now.
    if (isVisible())
        placeOverMainWindow();
    show();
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

void CPwin::showItem(const QString& name, const QString& typeText, int position)
{
    TextMsg1()->setText(name);
    TextMsg2()->setText(typeText);
    ProgressBar1()->setValue(position);
    // Painted now: the next file may be finished before the event loop
    // gets round to it.
    repaint();
}

void CPwin::end() { hide(); }

namespace engine::ui {

void installProgressWindow()
{
    services().batchProgress = []() -> BatchProgress* { return CPwin::instance(); };
}

} // namespace engine::ui
