/*
 * Works out the anchors of the two texts from their position codes or custom coordinates. The
 * placeTexts that takes a setup applies the preset first and the custom point second, and leaves
 * alone the points it has no rule for. The shorter placeTexts wraps it for the shared model: it
 * reads the current setup, starts from the positions held there and stores the result.
 */
#include "engine/text_placement.h"

#include "platform/numbers.h"
#include "settings/setup_value.h"

#include <cmath>

namespace engine {

namespace {

enum class Row { Upper, Middle, Lower };

bool validCode(int32_t code) { return code >= 0 && code <= 8; }
// Codes run down each column: 0-2 left, 3-5 centre, 6-8 right.
int columnOf(int32_t code) { return code / 3; }
// Code 5 is column 5 / 3 = 1, the centre, and row 5 % 3 = 2, Lower. validCode has to come first,
// since a negative remainder is no Row.
Row rowOf(int32_t code) { return static_cast<Row>(code % 3); }

// Every formula is worked in doubles in the order written; the differences
// marked integer are taken in 64 bits so absurd sizes cannot overflow.
double xFor(int32_t code, double W, const TextMeasures& t, double lengths)
{
    // With W = 1000, a rendered width of 200 and lengths 1, left gives 10 + 100 + 30 = 140 and
    // right gives 1000 - 100 - 30 = 870. The fixed margin of 10 is on the left only.
    switch (columnOf(code)) {
    case 0: return (10 * lengths + t.renderedWidth * 0.5) + 0.03 * W;
    case 1: return W * 0.5;
    default: return (W - t.renderedWidth * 0.5) - 0.03 * W;
    }
}

double yOfText1(Row row, bool stacked, int32_t H, const TextMeasures& t1, const TextMeasures& t2, double lengths)
{
    const double h1 = t1.lineHeight, s1 = t1.effectiveSize, a1 = t1.rotationAllowance;
    switch (row) {
    case Row::Upper:
        return ((h1 - h1 * 0.25) + 0.03 * H) + a1 * 0.5;
    case Row::Middle:
        // Text 1 gives up its size here and yOfText2 adds its own, which parts the baselines
        // around the middle: with H = 1000 and heights and sizes of 100 they are 475 and 575,
        // against 525 for a lone text.
        return stacked ? ((H + h1 * 0.5) - s1) * 0.5 : (H + h1 * 0.5) * 0.5;
    case Row::Lower:
        // Text 2 keeps the bottom place, so text 1 moves up by the size of text 2, not its own.
        if (stacked)
            return (double(int64_t(H) - t2.effectiveSize) - 0.03 * H) - a1 * 1.25;
        return ((double(H) - 10 * lengths - h1 * 0.25) - 0.03 * H) - a1;
    }
    return 0;
}

double yOfText2(Row row, bool stacked, int32_t H, const TextMeasures& t2)
{
    const double h2 = t2.lineHeight, s2 = t2.effectiveSize, a2 = t2.rotationAllowance;
    switch (row) {
    case Row::Upper:
        // Here text 1 keeps the top and text 2 moves down: with H = 1000 and height and size 100
        // it lands at 230 instead of 105.
        if (stacked)
            return double(int64_t(t2.lineHeight) + t2.effectiveSize) + 0.03 * H;
        return ((h2 - h2 * 0.25) + 0.03 * H) + a2 * 0.5;
    case Row::Middle:
        return stacked ? ((H + h2 * 0.5) + s2) * 0.5 : (H + h2 * 0.5) * 0.5;
    case Row::Lower:
        return ((H - h2 * 0.25) - 0.03 * H) - a2;
    }
    return 0;
}

} // namespace

int32_t customCoordinate(const QString& text, double scale)
{
    const int32_t full = platform::ValInt(text);
    // At a scale of 0.25 a custom 1001 becomes 250.25 and is rounded to 250.
    return scale == 1 ? full : platform::toInt32(std::round(full * scale));
}

MarkPositions positionsOf(const settings::WaterSetup& s)
{
    return {s.PicX, s.PicY, s.PicX2, s.PicY2, s.PicX3, s.PicY3};
}

void storePositions(const MarkPositions& p)
{
    WaterVars::PicX = p.PicX;
    WaterVars::PicY = p.PicY;
    WaterVars::PicX2 = p.PicX2;
    WaterVars::PicY2 = p.PicY2;
    WaterVars::PicX3 = p.PicX3;
    WaterVars::PicY3 = p.PicY3;
}

void placeTexts(const settings::WaterSetup& s, int32_t W, int32_t H, const TextMeasures& text1,
                const TextMeasures& text2, const PositionScale& scale, MarkPositions& placed, double lengths)
{
    using platform::toInt32;
    const bool has1 = !s.W1Text.isEmpty();
    const bool has2 = !s.W2Text.isEmpty();

    if (has1 && validCode(s.W1Position)) {
        // An empty partner does not count, so a text alone at its code takes the unstacked place.
        const bool stacked = s.W2Position == s.W1Position && has2;
        placed.PicX = toInt32(xFor(s.W1Position, W, text1, lengths));
        placed.PicY = toInt32(yOfText1(rowOf(s.W1Position), stacked, H, text1, text2, lengths));
    }
    if (has2 && validCode(s.W2Position)) {
        const bool stacked = s.W1Position == s.W2Position && has1;
        placed.PicX2 = toInt32(xFor(s.W2Position, W, text2, lengths));
        placed.PicY2 = toInt32(yOfText2(rowOf(s.W2Position), stacked, H, text2));
    }
    // Comes after the presets so that a custom point wins over a valid code.
    if (s.W1Custom) {
        placed.PicX = customCoordinate(s.W1PicX, scale.x);
        placed.PicY = customCoordinate(s.W1PicY, scale.y);
    }
    if (s.W2Custom) {
        placed.PicX2 = customCoordinate(s.W2PicX, scale.x);
        placed.PicY2 = customCoordinate(s.W2PicY, scale.y);
    }
}

void placeTexts(int32_t W, int32_t H, const TextMeasures& text1, const TextMeasures& text2,
                const PositionScale& positions)
{
    const settings::WaterSetup setup = settings::currentWaterSetup();
    // The picture mark's PicX3 and PicY3 are not set by placeTexts, yet storePositions writes all
    // six fields, so they must be carried through from here.
    MarkPositions placed = positionsOf(setup);
    placeTexts(setup, W, H, text1, text2, positions, placed, 1);
    storePositions(placed);
}

} // namespace engine
