#pragma once
// Where the two texts go: each text's preset place (stacked when both share
// one) or its custom point, as its anchor (horizontal centre, baseline).
#include "settings/setup_value.h"

#include <QString>
#include <cstdint>

namespace engine {

// Where a render put its marks: the anchors of text 1 and text 2 (or the
// counters where their tiling stopped) and the picture mark's top-left corner.
struct MarkPositions {
    int32_t PicX = 0;
    int32_t PicY = 0;
    int32_t PicX2 = 0;
    int32_t PicY2 = 0;
    int32_t PicX3 = 0;
    int32_t PicY3 = 0;
    bool operator==(const MarkPositions&) const = default;
};

// The positions a setup holds from the last render; a render starts from them.
MarkPositions positionsOf(const settings::WaterSetup& setup);
// Writes them into the shared model, as the last render's.
void storePositions(const MarkPositions& positions);

// How the custom positions, given in pixels of the full-size upright photo,
// map onto the working picture: 1 but for a pre-scaled source.
struct PositionScale {
    double x = 1;
    double y = 1;
};

// A custom position's text as a pixel of the working picture.
int32_t customCoordinate(const QString& text, double scale);

// The measures of one text that its place depends on.
struct TextMeasures {
    int32_t renderedWidth = 0;     // w
    int32_t lineHeight = 0;        // h
    int32_t effectiveSize = 0;     // s
    int32_t rotationAllowance = 0; // a
};

// Sets PicX/PicY (text 1) and PicX2/PicY2 (text 2) of placed for a working
// picture of W x H. A text that is empty, or whose position code is outside
// 0..8, keeps its previous point unless it has a custom one, which is scaled
// by scale. The margins of the presets are drawn times lengths (engine/lengths.h).
void placeTexts(const settings::WaterSetup& setup, int32_t W, int32_t H, const TextMeasures& text1,
                const TextMeasures& text2, const PositionScale& scale, MarkPositions& placed, double lengths);

// The same for the shared model's setup and position fields.
void placeTexts(int32_t W, int32_t H, const TextMeasures& text1, const TextMeasures& text2,
                const PositionScale& positions = {});

} // namespace engine
