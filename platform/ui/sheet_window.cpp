#include "platform/ui/sheet_window.h"

#include "platform/dialogs.h"

#include <QScreen>
#include <algorithm>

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
    const QWidget* parent = parentWidget();
    if (placed_ || !parent)
        return;
    placed_ = true;
    // Centred on the parent's top edge, kept on its screen.
    const QRect over = parent->geometry();
    QPoint at(over.center().x() - width() / 2, over.top());
    if (const QScreen* screen = parent->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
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
