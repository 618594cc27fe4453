#pragma once
// The ranges the setup editor's controls give a setup's numbers. A setup
// file (hand-edited, or from elsewhere) may hold any number: one outside its
// range is read as the nearest end, as the editor would have saved it.
#include <cstdint>

namespace settings {

struct SetupRange {
    int32_t lowest;
    int32_t highest;
};

inline constexpr SetupRange kRotationRange{-90, 90};   // degrees, the rotation slider and field
inline constexpr SetupRange kStrengthRange{0, 255};    // a text's brightness or transparency
inline constexpr SetupRange kTextSizeRange{0, 400};    // points: the size list's largest; 0 the factory size
inline constexpr SetupRange kFrameWidthRange{0, 250};  // frame and matte width sliders
inline constexpr SetupRange kFrameTransparencyRange{0, 100};

} // namespace settings
