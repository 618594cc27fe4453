#pragma once
// A colour of the settings model: 0x00RRGGBB, red in bits 16 to 23, green in
// bits 8 to 15, blue in bits 0 to 7; black is 0.
#include <QColor>
#include <cstdint>

namespace settings {

struct Color {
    uint32_t value = 0;

    static constexpr Color RGB(int red, int green, int blue)
    {
        return Color{(uint32_t(red & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) | uint32_t(blue & 0xFF)};
    }
    constexpr int Red() const { return int((value >> 16) & 0xFF); }
    constexpr int Green() const { return int((value >> 8) & 0xFF); }
    constexpr int Blue() const { return int(value & 0xFF); }
    QColor toQColor() const { return QColor(Red(), Green(), Blue()); }
    // The drawing layer works in QColor; the model's colours go there as they are.
    operator QColor() const { return toQColor(); }
    static Color fromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

    friend constexpr bool operator==(Color a, Color b) { return a.value == b.value; }
};

} // namespace settings
