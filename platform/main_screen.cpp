/*
 * Answers from one replaceable source: while a function is installed it decides every query,
 * otherwise Qt is asked afresh on each call, and a null screen falls back to the primary one.
 */
#include "platform/main_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
std::function<QRect()>& source()
{
    static std::function<QRect()> s;
    return s;
}
} // namespace

QRect mainScreenArea()
{
    if (source())
        return source()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect availableArea(const QScreen* screen)
{
    if (source())
        return source()();
    return screen ? screen->availableGeometry() : mainScreenArea();
}

void setMainScreenArea(std::function<QRect()> s) { source() = std::move(s); }

} // namespace platform
