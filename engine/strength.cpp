/*
 * Turns a stored strength into a whole per cent and into the texts of its read-out, keeping no
 * state.
 */
#include "engine/strength.h"

#include <algorithm>
#include <cmath>

namespace engine {

int32_t strengthPercent(int32_t strength, bool transparencyMode)
{
    const int32_t v = std::clamp(strength, 0, 255);
    const int32_t shown = transparencyMode ? 255 - v : v;
    // Strength 200 in transparency mode leaves 55 here, and 55 x 100 / 255 = 21.57 rounds to 22.
    return int32_t(std::lround(shown * 100.0 / 255.0));
}

QString strengthReadout(int32_t strength, bool transparencyMode)
{
    return QString::number(strengthPercent(strength, transparencyMode)) + QStringLiteral(" %");
}

QString strengthReadoutHelp(int line)
{
    return QStringLiteral("Watermark text %1 on the photo: its opacity in transparency mode, the strength of its "
                          "colour against white in brightness mode")
        .arg(line);
}

} // namespace engine
