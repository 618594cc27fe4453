// Where a window opens, and the place the user gives it kept for its next
// opening.
#include "platform/main_screen.h"
#include "platform/ui/placement.h"
#include "platform/ui/window.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>

namespace platform::ui {

namespace {

// The available area of the screen holding most of the rectangle; the one
// near the owner when it lies on none (a screen since gone).
QRect areaHolding(const QRect& content, const QWidget* owner)
{
    QRect best;
    qint64 most = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect common = availableArea(s).intersected(content);
        if (qint64(common.width()) * common.height() > most) {
            most = qint64(common.width()) * common.height();
            best = availableArea(s);
        }
    }
    return most > 0 ? best : screenAreaNear(owner);
}

// A place the user gave the window is written this long after the last move,
// not at every step of a drag.
constexpr int kKeepAfterMs = 500;

} // namespace

void Window::placeOnOpening()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : dialogOwner(this);
    const QMargins frame = frameMargins(this);
    const std::optional<KeptPlace> kept = placeKeeper().recall ? placeKeeper().recall(className()) : std::nullopt;
    if (kept) {
        QRect content = kept->content;
        content.setSize(resizeable_ ? content.size().expandedTo(minimumSize()).boundedTo(maximumSize()) : size());
        setGeometry(fitInside(content, frame, areaHolding(content, owner), minimumSize()));
        if (kept->maximized && resizeable_)
            setWindowState(windowState() | Qt::WindowMaximized);
    } else if (testAttribute(Qt::WA_Moved)) {
        // A window that put itself somewhere keeps that place.
        if (const QRect fitted = fitInside(geometry(), frame, areaHolding(geometry(), owner), minimumSize());
            fitted != geometry())
            setGeometry(fitted);
    } else if (placement_ == 1 || modalShow_ || windowType() == Qt::Dialog) {
        placeOver(this, owner);
    } else {
        // Placements 2 and 3 ask for the middle of the screen.
        const bool screenMiddle = placement_ == 2 || placement_ == 3 || !owner;
        setGeometry(QRect(centredPosition(size(), screenMiddle ? QRect() : owner->geometry(), screenAreaNear(owner), frame),
                          size()));
    }
}

void Window::settlePlace()
{
    if (!isVisible())
        return;
    // The frame was a guess until now; a size the program has given the
    // window since it was placed is its own.
    if (size() == placedSize_)
        keepOnScreen(this);
    settled_ = true;
}

void Window::noteMove(bool spontaneous)
{
    // The program's own moves come as they are made; the window system's
    // (a drag, a resize, maximising) come from outside.
    if (!spontaneous || !settled_ || !isVisible())
        return;
    movedByUser_ = true;
    if (!keepTimer_) {
        keepTimer_ = new QTimer(this);
        keepTimer_->setSingleShot(true);
        keepTimer_->setInterval(kKeepAfterMs);
        QObject::connect(keepTimer_, &QTimer::timeout, this, [this] { keepPlace(); });
    }
    keepTimer_->start();
}

void Window::keepPlace()
{
    if (!movedByUser_ || !placeKeeper().keep)
        return;
    const bool maximized = isMaximized();
    placeKeeper().keep(className(), KeptPlace{maximized ? normalGeometry() : geometry(), maximized});
}

void Window::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    noteMove(event->spontaneous());
}

void Window::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    keepPlace();
    // Shown again, it is placed by the window system again before the user.
    settled_ = false;
}

} // namespace platform::ui
