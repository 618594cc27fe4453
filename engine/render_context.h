#pragma once
// The working values of one render, under the names the renderer's steps use.
// Made by engine::renderSetup, filled by the set-up steps, handed to the
// drawing pass, released when the render ends.
#include "engine/text_placement.h"
#include "engine/text_stamp.h"
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/shapes.h"
#include "settings/setup_value.h"

#include <QColor>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// Set-up of one text line: its shape and measures. An empty text has no shape
// and all measures 0.
struct TextSetup {
    std::optional<platform::StringShape> shape; // text shape n
    QColor color;                               // text colour n: fill of the shape after the strength rule
    double scaleFactor = 0;                     // share of the picture a scaled text may take; 0: not scaled
    int32_t measuredWidth = 0;                  // on the measuring surface; 0 when not measured
    int32_t measuredHeight = 0;                 // wrapped at 80 pixels; 0 when not measured
    double shapeScale = 1;                      // the shape's Object2D Scale
    int32_t renderedWidth = 0;                  // at its own font and style, shape scale x point size
    int32_t lineHeight = 0;                     // the larger of measured height and shape scale x point size
    int32_t effectiveSize = 0;                  // what the text is placed by
    int32_t rotationAllowance = 0;              // extra room for a rotated text
    int32_t tileStepX = 0;                      // raw tile steps on the written photo; the passes
    int32_t tileStepY = 0;                      // widen them and draw them times lengths
    Landing landing = Landing::NoInk;           // where the drawing pass put its ink

    bool present() const { return shape.has_value(); }
};

struct RenderContext {
    // What this render draws: its own copy, never the shared model.
    settings::Setup setup;
    // Where the marks went; starts from the setup's last positions.
    MarkPositions positions;
    // The prepared picture mark (a copy of the setup's, made for this render),
    // and its size before it was cut to whole pixels, which its tiles step by.
    platform::PicturePtr mark;
    QSizeF markSize;
    // The renderer's own copy of the source: upright, drawn on, framed,
    // flattened, turned back; becomes the result. A pass may replace it.
    platform::PicturePtr working;
    // Size of the working picture right after the upright turn; a frame added
    // later does not change them.
    int32_t W = 0;
    int32_t H = 0;
    // Why a step left no working picture, in words, when it knows.
    QString failure;
    // The written photo's upright size, which marks scaled to the picture
    // take their size from; a preview's W x H is it times lengths, rounded.
    // Empty: the working picture's over lengths, which rounding may leave a
    // pixel or two off.
    QSize photo;
    QSize photoSize() const
    {
        if (!photo.isEmpty())
            return photo;
        return lengths == 1 ? QSize(W, H) : QSize(qRound(W / lengths), qRound(H / lengths));
    }
    // The pixel lengths of the setup are drawn times this (engine/lengths.h):
    // 1 for the written photo, a preview's scale for its preview.
    double lengths = 1;
    // Measures each text at its own font, style and final size. Measuring
    // needs no pixels, so neither it nor the measuring surface holds any.
    platform::Graphics scratch;
    TextSetup text1;
    TextSetup text2;

    TextSetup& text(int n) { return n == 1 ? text1 : text2; }
    const TextSetup& text(int n) const { return n == 1 ? text1 : text2; }
};

} // namespace engine
