/*
 * Paints the program's icon and a caution sign with QPainter on a 64-unit grid scaled to the
 * requested size. Both start from a transparent square and paint back to front, so the order of
 * the drawing calls decides what covers what.
 */
#include "app/interface_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace app {

namespace {
QImage blank(int size)
{
    // A new QImage holds undefined pixels, so the fill is needed before anything is painted over
    // it.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QImage programIcon(int size)
{
    // Zero or a negative size becomes one pixel, since a null image cannot be painted on.
    QImage image = blank(std::max(1, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At 128 pixels the factor is 2, and the 54-unit card comes out 108 pixels wide.
    p.scale(image.width() / 64.0, image.width() / 64.0); // drawn on a 64-unit grid

    // The print: a white card with a thin shadow.
    p.setPen(Qt::NoPen);
    // The shadow lies one unit right of the card and two below it, so just a thin edge shows once
    // the card is painted.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(5, 7, 54, 50), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 5, 54, 50), 4, 4);

    // The picture on it: sky, sun and hills.
    const QRectF photo(9, 10, 44, 38);
    QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
    sky.setColorAt(0, QColor(0x3A, 0x8E, 0xE6));
    sky.setColorAt(1, QColor(0xA9, 0xD6, 0xF5));
    p.setBrush(sky);
    p.drawRect(photo);
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    p.drawEllipse(QPointF(20, 20), 5, 5);
    // The clip holds the hills inside the picture. It must be lifted again before the seal, which
    // reaches x = 59 while the picture ends at 53.
    p.save();
    p.setClipRect(photo);
    QPainterPath hills;
    hills.moveTo(9, 48);
    hills.lineTo(9, 38);
    hills.quadTo(22, 26, 34, 36);
    hills.quadTo(44, 28, 53, 34);
    hills.lineTo(53, 48);
    hills.closeSubpath();
    p.setBrush(QColor(0x2E, 0x9E, 0x55));
    p.drawPath(hills);
    p.restore();

    // The stamp: a red seal over the lower-right corner.
    const QPointF centre(45, 44);
    p.setBrush(QColor(0xD7, 0x26, 0x3D));
    p.setPen(QPen(Qt::white, 2.5));
    // With half the pen's width the seal reaches 45 + 14 + 1.25 = 60.25, still inside the 64
    // units.
    p.drawEllipse(centre, 14, 14);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 10, 10);
    // A check mark inside the seal: the picture is marked.
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-5, 0.5));
    tick.lineTo(centre + QPointF(-1.5, 4));
    tick.lineTo(centre + QPointF(5.5, -4));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return image;
}

QImage cautionSign(int size)
{
    QImage image = blank(std::max(1, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / 64.0, image.width() / 64.0);

    QPainterPath triangle;
    triangle.moveTo(32, 4);
    triangle.lineTo(61, 58);
    triangle.lineTo(3, 58);
    triangle.closeSubpath();
    QLinearGradient fill(QPointF(32, 4), QPointF(32, 58));
    fill.setColorAt(0, QColor(0xFF, 0xE0, 0x4A));
    fill.setColorAt(1, QColor(0xF5, 0xB4, 0x00));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(triangle);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    QPainterPath bar;
    // The bar narrows from 7 units to 4 around x = 32. The dot starts at 49.5 - 3.6 = 45.9,
    // leaving a gap below the bar's end at 42.
    bar.moveTo(28.5, 20);
    bar.lineTo(35.5, 20);
    bar.lineTo(34, 42);
    bar.lineTo(30, 42);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(32, 49.5), 3.6, 3.6);
    p.end();
    return image;
}

} // namespace app
