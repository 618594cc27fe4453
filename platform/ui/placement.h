#pragma once
// Where windows open. Dialogs open over the window they belong to, as a
// sheet does: centred on the owner's top edge. Other windows open centred
// over their owner; without one, centred on the main screen. Every window
// opens with its frame (the window system's title bar and borders) wholly
// inside the available area of its screen, which leaves out the desktop's
// panels; a window the user moved or resized opens where they left it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QString;
class QWidget;

namespace platform::ui {

// The program's main window, the owner of last resort (the application
// installs it; tests may install their own).
void setMainWindowSource(std::function<QWidget*()> source);
QWidget* mainWindow();

// The window a dialog opened now belongs to: the modal window on top, else
// the active window, else the window the last dialog belonged to, else the
// main window; never `except` itself. Null when there is none.
QWidget* dialogOwner(const QWidget* except = nullptr);

// The content rectangle moved, and where it is larger shrunk (never below
// `minimum`), so that with its frame it lies wholly inside `area`. An empty
// area leaves it as it is.
QRect fitInside(const QRect& content, const QMargins& frame, const QRect& area, QSize minimum = {});

// The top-left corner of the content of a window of `size` placed over a
// window whose content area is `owner`, its frame inside `area` (the owner's
// screen). An empty owner centres the window in the area.
QPoint sheetPosition(QSize size, const QRect& owner, const QRect& area, const QMargins& frame = {});
// The same for a window centred over its owner.
QPoint centredPosition(QSize size, const QRect& owner, const QRect& area, const QMargins& frame = {});

// The frame the window system draws around a window's content: the
// window's own once it has one, else the frame last seen on a window of the
// program; none for a frameless window.
QMargins frameMargins(const QWidget* window);
// The available area of the screen a window opens on: `near`'s screen, else
// the main window's, else the main screen's.
QRect screenAreaNear(const QWidget* near);

// Moves `window` over `owner` (null: centred on the main screen).
void placeOver(QWidget* window, const QWidget* owner);
// Moves a shown window whose frame reaches past its screen's available area
// back inside it. The window layer runs it once the window system has
// placed a window and drawn its frame.
void keepOnScreen(QWidget* window);

// Where the user left a window: its content area and whether it was
// maximised. The application keeps them across starts; without a keeper
// nothing is kept.
struct KeptPlace {
    QRect content;
    bool maximized = false;
};
struct PlaceKeeper {
    std::function<std::optional<KeptPlace>(const QString& window)> recall;
    std::function<void(const QString& window, const KeptPlace& place)> keep;
};
void setPlaceKeeper(PlaceKeeper keeper);
const PlaceKeeper& placeKeeper();

// For work that keeps the event loop busy (a batch): runs pending events,
// without user input or timers, until `window` is on screen and so can be
// painted, for at most about `maxMilliseconds`. False when it never got there.
bool waitUntilOnScreen(QWidget* window, int maxMilliseconds = 2000);

// Runs `then` from the event loop once `window` is shown and on screen at
// the place the window system gave it (at once, queued, when it already is).
void whenOnScreen(QWidget* window, std::function<void()> then);

} // namespace platform::ui
