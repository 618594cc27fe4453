/*
 * Draws simple shapes and turns mouse presses on some of them into events. Setters and applyKind()
 * store colours, widths and end points, and the paint handlers draw from those fields. On the
 * canvas and the rectangle, the answer of the MouseDown handler is kept in tracking_ and decides
 * whether later events of that press are raised. A line stores its ends relative to its place and
 * paints in a widget enlarged for the pen, so widgetRect() and paintEvent() must use the same
 * margin.
 */
#include "platform/ui/shape_controls.h"

#include "platform/ui/buttons.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

namespace platform::ui {

namespace {
QPoint at(const QMouseEvent* e) { return e->position().toPoint(); }
} // namespace

// Canvas -------------------------------------------------------------------

Canvas::Canvas() { setFocusPolicy(Qt::NoFocus); }

void Canvas::setBackdrop(PicturePtr picture)
{
    backdrop_ = std::move(picture);
    QWidget::update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (backdrop_) {
        // A large backdrop costs a conversion at every paint; QImage's cache
        // key changes whenever its pixels are written, so the pixmap is made
        // again only when the backdrop changed.
        const BackdropKey key{backdrop_.get(), backdrop_->image().cacheKey(),
                              backdrop_->hasMask() ? backdrop_->maskOrNull()->image().cacheKey() : 0,
                              backdrop_->Transparent};
        // The initial key has a null picture, so the first paint with a backdrop always builds the
        // pixmap.
        if (key != shownKey_) {
            shownBackdrop_ = pictureToPixmap(*backdrop_);
            shownKey_ = key;
        }
        p.drawPixmap(0, 0, shownBackdrop_);
    }
    // Handlers draw over the backdrop with this painter, which ends with the function, so they
    // must not keep the reference.
    Paint.raise(this, p);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    tracking_ = MouseDown.raise(this, at(event).x(), at(event).y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    if (tracking_)
        MouseDrag.raise(this, at(event).x(), at(event).y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared before the handler runs, so a press is over even if the handler starts
    // other work.
    if (std::exchange(tracking_, false))
        MouseUp.raise(this, at(event).x(), at(event).y());
}

// Rectangle ----------------------------------------------------------------

Rectangle::Rectangle() = default;

void Rectangle::setFillColor(Colour c)
{
    fill_ = c;
    QWidget::update();
}

void Rectangle::applyKind(const PropertyReader& set)
{
    fill_ = set.colour("FillColor").value_or(fill_);
    topLeft_ = set.colour("TopLeftColor").value_or(topLeft_);
    bottomRight_ = set.colour("BottomRightColor").value_or(bottomRight_);
    border_ = set.int32("BorderWidth").value_or(border_);
    QWidget::update();
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, toQColor(fill_));
    // Limits the border to half the shorter side: a 10 by 6 rectangle with a border of 5 gets 3.
    const int b = std::clamp(border_, 0, std::min(r.width(), r.height()) / 2);
    if (b <= 0)
        return;
    p.fillRect(QRect(0, 0, r.width(), b), toQColor(topLeft_));
    p.fillRect(QRect(0, 0, b, r.height()), toQColor(topLeft_));
    // Drawn after the top and left edges, so the bottom right colour wins in the top right and
    // bottom left corners.
    p.fillRect(QRect(0, r.height() - b, r.width(), b), toQColor(bottomRight_));
    p.fillRect(QRect(r.width() - b, 0, b, r.height()), toQColor(bottomRight_));
}

void Rectangle::mousePressEvent(QMouseEvent* event)
{
    tracking_ = MouseDown.raise(this, at(event).x(), at(event).y());
}

void Rectangle::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(tracking_, false))
        MouseUp.raise(this, at(event).x(), at(event).y());
}

// Line ---------------------------------------------------------------------

Line::Line() { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Line::applyKind(const PropertyReader& set)
{
    const QPoint s = start(), e = end();
    // The properties are window coordinates: with the place at (10, 20), an X1 of 15 is stored as
    // 5. A missing one keeps its old coordinate.
    start_ = QPoint(set.int32("X1").value_or(s.x()), set.int32("Y1").value_or(s.y())) - bounds().topLeft();
    end_ = QPoint(set.int32("X2").value_or(e.x()), set.int32("Y2").value_or(e.y())) - bounds().topLeft();
    width_ = set.int32("BorderWidth").value_or(width_);
    colour_ = set.colour("LineColor").value_or(colour_);
}

void Line::setEnds(QPoint start, QPoint end)
{
    // Ends (30, 10) and (10, 40) give the corner (10, 10), stored ends (20, 0) and (0, 30), and a
    // size of 20 by 30.
    const QPoint topLeft(std::min(start.x(), end.x()), std::min(start.y(), end.y()));
    start_ = start - topLeft;
    end_ = end - topLeft;
    setBounds(QRect(topLeft, QSize(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()))));
    update();
}

QRect Line::widgetRect(const QRect& local) const
{
    // A line of height 0 still needs room for its pen.
    const int pad = std::max(1, width_);
    return local.adjusted(-pad, -pad, pad, pad);
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(toQColor(colour_), std::max(1, width_)));
    // Shifts the ends by the margin widgetRect() adds at the top and left; without it the line
    // would sit too far up and left.
    const QPoint pad(std::max(1, width_), std::max(1, width_));
    p.drawLine(start_ + pad, end_ + pad);
}

// Separator ----------------------------------------------------------------

Separator::Separator() { setFrameShadow(QFrame::Sunken); }

void Separator::applyKind(const PropertyReader&)
{
    // The longer side sets the direction; a square counts as horizontal.
    setFrameShape(Width() >= Height() ? QFrame::HLine : QFrame::VLine);
}

} // namespace platform::ui
