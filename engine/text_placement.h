#pragma once
// Where the two texts go: each text's preset place (stacked when both share
// one) or its custom point, as its anchor (horizontal centre, baseline).
#include <cstdint>

namespace engine {

// The measures of one text that its place depends on.
struct TextMeasures {
    int32_t renderedWidth = 0;     // w
    int32_t lineHeight = 0;        // h
    int32_t effectiveSize = 0;     // s
    int32_t rotationAllowance = 0; // a
};

// Writes WaterVars::PicX/PicY (text 1) and PicX2/PicY2 (text 2) for a
// working picture of W x H. A text that is empty, or whose position code is
// outside 0..8, keeps its previous point unless it has a custom one.
void placeTexts(int32_t W, int32_t H, const TextMeasures& text1, const TextMeasures& text2);

} // namespace engine
