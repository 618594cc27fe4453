#pragma once
// Colours of the drawing layer.
#include <QColor>
#include <algorithm>

namespace platform {

// A colour from three channel values. A channel outside 0..255 is clamped:
// text colours are built as channel + 255 - strength, which may reach 510,
// and an overflow must give a lighter colour, never wrap towards black.
inline QColor RGB(int red, int green, int blue)
{
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

} // namespace platform
