#include "platform/shapes.h"

#include "platform/blend.h"
#include "platform/numbers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// A rendered text is kept as a stamp while it has at most this many pixels
// (bytes); a larger one is drawn straight onto the picture each time.
constexpr qint64 kLargestStamp = 32LL * 1024 * 1024;
// Sub-pixel origins are kept to this many steps per pixel.
constexpr double kSubPixelSteps = 16;
// Beyond this a path is cut to the picture before it is filled, and beyond
// the second limit the numbers have lost all precision: nothing is drawn.
constexpr double kCutPathsBeyond = 1e6;
constexpr double kNothingBeyond = 1e12;

QColor withOpacity(QColor colour, double percent)
{
    if (!std::isfinite(percent))
        percent = 0;
    colour.setAlphaF(float(std::clamp(percent, 0.0, 100.0) / 100.0));
    return colour;
}

bool farOut(const QRectF& r, double limit)
{
    return !(std::abs(r.left()) <= limit && std::abs(r.right()) <= limit && std::abs(r.top()) <= limit
             && std::abs(r.bottom()) <= limit);
}

// Fills a path given in picture coordinates, anti-aliased, through a painter
// on the picture; far-out paths are cut to the picture first.
void fillOnPicture(QPainter& painter, QPainterPath path, const QBrush& brush, const QRect& picture)
{
    const QRectF bounds = path.controlPointRect();
    if (farOut(bounds, kNothingBeyond) || !bounds.intersects(QRectF(picture).adjusted(-2, -2, 2, 2)))
        return;
    if (farOut(bounds, kCutPathsBeyond)) {
        QPainterPath box;
        box.addRect(QRectF(picture).adjusted(-4, -4, 4, 4));
        path = path.intersected(box);
    }
    painter.fillPath(path, brush);
}

} // namespace

QTransform objectTransform(const Object2D& object, double x, double y)
{
    QTransform transform;
    transform.translate(x, y);
    // Qt turns clockwise on a y-down surface; our angles count the other way.
    transform.rotateRadians(-object.Rotation);
    transform.scale(object.Scale, object.Scale);
    return transform;
}

// ---------------------------------------------------------------- StringShape

struct StringShape::Stamp {
    // What shapes the pixels.
    QString text;
    TextStyle style;
    double rotation = 0;
    double scale = 1;
    double subX = 0;
    double subY = 0;
    // The coverage (8 bits) and where its top-left corner sits relative to
    // the whole-pixel origin.
    QImage coverage;
    qint64 left = 0;
    qint64 top = 0;

    bool matches(const StringShape& shape, const TextStyle& s, double sx, double sy) const
    {
        return text == shape.Text && style.font == s.font && style.size == s.size && style.bold == s.bold
            && style.italic == s.italic && style.underline == s.underline && rotation == shape.Rotation
            && scale == shape.Scale && subX == sx && subY == sy;
    }
};

namespace {

// A text's outline placed at its sub-pixel origin, and the bounds of both parts.
struct PlacedText {
    QPainterPath glyphs;
    QPainterPath underline;
    QRectF bounds;
};

PlacedText placedText(const StringShape& shape, const TextStyle& style, double subX, double subY)
{
    PlacedText placed;
    {
        // The unplaced outline goes as soon as it is placed: a long text's is large.
        const TextOutline outline = textOutline(style, shape.Text);
        const QTransform place = objectTransform(shape, subX, subY);
        placed.glyphs = place.map(outline.glyphs);
        placed.underline = place.map(outline.underline);
    }
    placed.bounds = placed.glyphs.controlPointRect().united(placed.underline.controlPointRect());
    return placed;
}

// A new stamp for the sub-pixel origin; or, for a text too large to keep, its
// placed outline; neither when it lies too far out to draw at all.
struct Made {
    std::shared_ptr<const StringShape::Stamp> stamp;
    std::optional<PlacedText> large;
};

Made makeStamp(const StringShape& shape, const TextStyle& style, double subX, double subY)
{
    PlacedText placed = placedText(shape, style, subX, subY);
    const QRectF& bounds = placed.bounds;
    if (farOut(bounds, kNothingBeyond))
        return {};
    const qint64 left = qint64(std::floor(bounds.left())) - 1;
    const qint64 top = qint64(std::floor(bounds.top())) - 1;
    const qint64 width = qint64(std::ceil(bounds.right())) + 1 - left;
    const qint64 height = qint64(std::ceil(bounds.bottom())) + 1 - top;
    if (double(width) * double(height) > double(kLargestStamp))
        return {nullptr, std::move(placed)};

    auto stamp = std::make_shared<StringShape::Stamp>();
    stamp->text = shape.Text;
    stamp->style = style;
    stamp->rotation = shape.Rotation;
    stamp->scale = shape.Scale;
    stamp->subX = subX;
    stamp->subY = subY;
    stamp->left = left;
    stamp->top = top;
    stamp->coverage = QImage(int(width), int(height), QImage::Format_Alpha8);
    if (stamp->coverage.isNull())
        throw std::bad_alloc();
    stamp->coverage.fill(0);
    QPainter painter(&stamp->coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(double(-left), double(-top));
    // Glyphs and underline separately, so overlaps add up instead of cancelling.
    painter.fillPath(placed.glyphs, Qt::black);
    painter.fillPath(placed.underline, Qt::black);
    painter.end();
    return {std::move(stamp), std::nullopt};
}

bool drawable(const StringShape& shape)
{
    return std::isfinite(shape.Rotation) && std::isfinite(shape.Scale) && shape.Scale != 0 && !shape.Text.isEmpty();
}

} // namespace

void StringShape::drawOn(QImage& target, double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y) || !drawable(*this))
        return;
    const TextStyle style{TextFont, TextSize, Bold, Italic, Underline};
    const double wholeX = std::floor(x);
    const double wholeY = std::floor(y);
    const double subX = std::round((x - wholeX) * kSubPixelSteps) / kSubPixelSteps;
    const double subY = std::round((y - wholeY) * kSubPixelSteps) / kSubPixelSteps;
    const QRgb colour = FillColor.rgb();

    if (!stamp_ || !stamp_->matches(*this, style, subX, subY)) {
        Made made = makeStamp(*this, style, subX, subY);
        if (made.large) {
            // Too large to keep: draw the visible part straight onto the picture.
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            const QTransform move = QTransform::fromTranslate(wholeX, wholeY);
            fillOnPicture(painter, move.map(made.large->glyphs), QColor(colour), target.rect());
            fillOnPicture(painter, move.map(made.large->underline), QColor(colour), target.rect());
            return;
        }
        if (!made.stamp)
            return;
        stamp_ = std::move(made.stamp);
    }

    const qint64 originX = qint64(std::clamp(wholeX, -4e15, 4e15));
    const qint64 originY = qint64(std::clamp(wholeY, -4e15, 4e15));
    blend::paintCoverage(target, stamp_->coverage, originX + stamp_->left, originY + stamp_->top, colour);
}

std::optional<StringShape::Coverage> StringShape::wholePixelCoverage() const
{
    if (!drawable(*this))
        return Coverage{};
    const TextStyle style{TextFont, TextSize, Bold, Italic, Underline};
    if (!stamp_ || !stamp_->matches(*this, style, 0, 0)) {
        Made made = makeStamp(*this, style, 0, 0);
        if (made.large)
            return std::nullopt;
        if (!made.stamp)
            return Coverage{};
        stamp_ = std::move(made.stamp);
    }
    return Coverage{stamp_->coverage, stamp_->left, stamp_->top};
}

QRectF StringShape::outlineBounds() const
{
    if (!drawable(*this))
        return {};
    const TextStyle style{TextFont, TextSize, Bold, Italic, Underline};
    const QRectF bounds = placedText(*this, style, 0, 0).bounds;
    return farOut(bounds, kNothingBeyond) ? QRectF() : bounds;
}

// ------------------------------------------------------------------ RectShape

void RectShape::drawOn(QImage& target, double x, double y) const
{
    const double width = std::abs(Width);
    const double height = std::abs(Height);
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(x) || !std::isfinite(y)
        || !std::isfinite(Rotation) || !std::isfinite(Scale))
        return;
    const QTransform place = objectTransform(*this, x, y);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);

    if (Fill > 0 && width > 0 && height > 0) {
        QPainterPath inside;
        inside.addRect(QRectF(-width / 2, -height / 2, width, height));
        fillOnPicture(painter, place.map(inside), withOpacity(FillColor, Fill), target.rect());
    }

    // The stroke centred on the outline with mitred corners is exactly the
    // ring between the rectangle grown and shrunk by half the stroke.
    const double stroke = BorderWidth;
    if (Border > 0 && std::isfinite(stroke) && stroke > 0) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(QRectF(-(width + stroke) / 2, -(height + stroke) / 2, width + stroke, height + stroke));
        if (width > stroke && height > stroke)
            ring.addRect(QRectF(-(width - stroke) / 2, -(height - stroke) / 2, width - stroke, height - stroke));
        fillOnPicture(painter, place.map(ring), withOpacity(BorderColor, Border), target.rect());
    }
}

} // namespace platform
