/*
 * The constructor ties a sheet to its parent's top-level window, and showModalSheet() hands
 * showing, raising and activating to the modal runner as one callback.
 */
#include "platform/ui/sheet_window.h"

#include "platform/dialogs.h"

namespace platform::ui {

SheetWindow::SheetWindow(QWidget* parent)
{
    if (parent)
        setParent(parent->window(), Qt::Dialog);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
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
