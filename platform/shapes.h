#pragma once
// The framework's 2-D objects, drawn with Graphics::DrawObject.
//
// Rotation counts counter-clockwise as seen on screen (y grows downwards),
// for every object and every user of them: a positive rotation tilts a text
// upwards to the right. objectTransform() is the one place that says so.
#include "platform/color.h"
#include "platform/fonts.h"

#include <QImage>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>

namespace platform {

class Object2D {
public:
    virtual ~Object2D() = default;

    double Rotation = 0;   // radians, counter-clockwise, about the origin
    double Scale = 1;      // about the origin
    QColor FillColor = RGB(0, 0, 0);
    double Fill = 100;     // fill opacity, 0..100
    QColor BorderColor = RGB(0, 0, 0);
    double Border = 0;     // border opacity, 0..100
    double BorderWidth = 1;

    // Draws the object with its origin at (x, y) onto 32-bit pixels.
    virtual void drawOn(QImage& target, double x, double y) const = 0;
};

// Maps object coordinates to picture coordinates for an object whose origin
// is at (x, y): scale, then rotate counter-clockwise, then move.
QTransform objectTransform(const Object2D& object, double x, double y);

// A line of text. Its origin is the horizontal centre of its baseline.
// Repeated draws of an unchanged shape reuse one rendered stamp (keyed by
// everything that shapes it, not by its colour or position), so tiling a
// text thousands of times renders it once.
class StringShape : public Object2D {
public:
    QString Text;
    QString TextFont = kDefaultTextFont; // empty: the default font
    double TextSize = kDefaultTextSize;  // pixels; 0: the default size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    void drawOn(QImage& target, double x, double y) const override;

    // What drawOn paints with at a whole-pixel origin: the 8-bit coverage
    // and where its top-left corner sits relative to the origin. A null
    // image when nothing would be painted; nothing at all when the text is
    // too large to keep as a stamp (drawOn then draws it straight).
    struct Coverage {
        QImage alpha;
        qint64 left = 0;
        qint64 top = 0;
    };
    std::optional<Coverage> wholePixelCoverage() const;

    // The box its outline takes around a whole-pixel origin, scaled and
    // turned as drawOn draws it; empty when it would paint nothing.
    QRectF outlineBounds() const;

    struct Stamp;

private:
    mutable std::shared_ptr<const Stamp> stamp_;
};

// A rectangle of Width x Height centred on its origin. The border is a
// stroke BorderWidth wide centred on the outline, with square corners.
class RectShape : public Object2D {
public:
    double Width = 0;
    double Height = 0;

    void drawOn(QImage& target, double x, double y) const override;
};

} // namespace platform
