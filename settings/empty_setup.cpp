#include "settings/setup_value.h"

#include <array>

namespace settings {

namespace {

bool hasText(const QString& text) { return !text.trimmed().isEmpty(); }

// A band of no thickness, or of a negative one from a hand-edited file, fills nothing.
bool drawsBand(const WaterSetup& w)
{
    const std::array<std::pair<bool, int32_t>, 4> bands{{{w.BorderTop, w.BorderTopHeight},
                                                         {w.BorderRight, w.BorderRightHeight},
                                                         {w.BorderLeft, w.BorderLeftHeight},
                                                         {w.BorderBottom, w.BorderBottomHeight}}};
    for (const auto& [on, thickness] : bands)
        if (on && thickness > 0)
            return true;
    return false;
}

// The frame and its matte grow the picture by their widths; with both at
// nothing the photo comes out as it went in.
bool drawsFrame(const Setup& s)
{
    return s.water.ShowFrame && (s.frame.Frame_border_width > 0 || s.frame.Matte_width > 0);
}

} // namespace

bool setupIsEmpty(const Setup& s)
{
    const WaterSetup& w = s.water;
    if (w.nonvisual_only)
        return false;
    // A picture mark whose file could not be read draws nothing either.
    const bool pictureMark = hasText(w.WiPath) && w.WIpicture;
    return !hasText(w.W1Text) && !hasText(w.W2Text) && !pictureMark && !drawsBand(w) && !drawsFrame(s);
}

} // namespace settings

namespace WaterVars {

bool SetupIsEmpty() { return settings::setupIsEmpty(settings::currentSetup()); }

} // namespace WaterVars
