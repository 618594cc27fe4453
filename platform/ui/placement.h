#pragma once
// Where dialogs open: over the window they belong to, as a sheet does:
// centred on the owner's top edge, kept on the owner's screen. Without an
// owner they are centred on the main screen.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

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

// The top-left corner of a window of `size` placed over a window whose
// content area is `owner`, inside `area` (the owner's screen). An empty owner
// centres the window in the area.
QPoint sheetPosition(QSize size, const QRect& owner, const QRect& area);

// Moves `window` over `owner` (null: centred on the main screen).
void placeOver(QWidget* window, const QWidget* owner);

// For work that keeps the event loop busy (a batch): runs pending events,
// without user input or timers, until `window` is on screen and so can be
// painted, for at most about `maxMilliseconds`. False when it never got there.
bool waitUntilOnScreen(QWidget* window, int maxMilliseconds = 2000);

// Runs `then` from the event loop once `window` is shown and on screen at
// the place the window system gave it (at once, queued, when it already is).
void whenOnScreen(QWidget* window, std::function<void()> then);

} // namespace platform::ui
