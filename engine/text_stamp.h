#pragma once
// Stamping one text shape many times over: a grid of copies, each copy a
// short list of layers (effect copies, then the text itself) drawn in order.
#include "platform/shapes.h"

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace engine {

// One drawing of the shape per copy: moved by (dx, dy) from the copy's
// anchor, in the given colour.
struct CopyLayer {
    int64_t dx = 0;
    int64_t dy = 0;
    QRgb colour = 0;
};

// Anchors of the copies: every column runs through every row, columns
// outermost, in the order given.
struct CopyGrid {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;

    bool empty() const { return columns.empty() || rows.empty(); }
};

// How stampGrid composes the copies; the result is the same pixels either way.
enum class StampMethod {
    Automatic, // by the amount of work
    CopyByCopy, // each layer of each copy painted in turn
    PerPixel, // each pixel works out which copies reach it, last first
};

// Where a grid's ink went: nowhere (the shape has none), only outside the
// target, or at least partly on it.
enum class Landing { NoInk, Outside, Inside };

// Draws onto target exactly what Graphics.DrawObject of the shape, with its
// FillColor set to each layer's colour, draws for every layer of every copy
// in order. The shape is rendered once and stamped; a grid so dense that
// most pixels lie under hundreds of copies (a text of size 0 tiled every
// pixel) is composed per pixel instead, so it costs about as much as a
// sparse one. Says where the ink went, told from the shape's inked box.
Landing stampGrid(QImage& target, const platform::StringShape& shape, const CopyGrid& grid,
               const std::vector<CopyLayer>& layers, StampMethod method = StampMethod::Automatic);

} // namespace engine
