#include "platform/ui/sheet_window.h"

#include "platform/dialogs.h"
#include "platform/ui/placement.h"

#include <QShowEvent>

namespace platform::ui {

SheetWindow::SheetWindow(QWidget* parent)
{
    if (parent)
        setParent(parent->window(), Qt::Dialog);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

void SheetWindow::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    if (placed_ || event->spontaneous())
        return;
    placed_ = true;
    placeOver(this, parentWidget() ? parentWidget()->window() : dialogOwner(this));
}

void showModalSheet(Window* window)
{
    platform::runModal([window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
}

} // namespace platform::ui
