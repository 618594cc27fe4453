/*
 * Makes a window a sheet of its parent, places it there and runs it modally until it closes.
 */
#include "app/window_modal.h"

#include "platform/dialogs.h"
#include "platform/ui/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace app {

void attachAsSheet(QWidget* window, QWidget* parent)
{
    // Qt::Dialog keeps the window top-level although it has a parent.
    if (parent)
        window->setParent(parent->window(), Qt::Dialog);
    window->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

void placeOverParent(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    if (!parent)
        return;
    const QRect over = parent->geometry(); // the parent's content, below its title bar
    // A parent at x 100 and 800 wide has its centre at 499, so a window 400 wide starts at 299.
    QPoint at(over.center().x() - window->width() / 2, over.top());
    if (const QScreen* screen = parent->screen()) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps clamp's upper bound from falling below its lower one; a window wider
        // than the screen starts at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - window->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - window->height())));
    }
    window->move(at);
}

void showModalSheet(platform::ui::Window* window)
{
    platform::runModal([window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
}

} // namespace app
