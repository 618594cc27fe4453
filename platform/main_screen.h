#pragma once
// The main screen's available area: the primary screen without the desktop's
// panels, in the desktop's coordinates. Windows that place themselves on the
// main screen ask here, so tests can fix the screen.
#include <QRect>
#include <functional>

class QScreen;

namespace platform {

// An empty rectangle when there is no screen.
QRect mainScreenArea();
// The available area of a screen; while a source other than Qt's is set
// (a test standing in for a screen of another size), that area for every
// screen.
QRect availableArea(const QScreen* screen);

// Replaces where the area comes from; an empty function asks Qt again.
void setMainScreenArea(std::function<QRect()> source);

} // namespace platform
