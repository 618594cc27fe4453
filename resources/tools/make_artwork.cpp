// Draws Stampwell's own interface pictures, the frame pictures of the support
// archive and its first watermark setup. Run it after changing the artwork:
//
//   cmake --build build --target stampwell_artwork
//   build/stampwell_artwork resources
//
// It writes resources/pictures/* (PNG bytes under the names the program looks
// for) and resources/support/{Frame images/*.png, watermark/DefaultWatermark.swlss}.
#include "settings/app_core.h"
#include "settings/model.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Set once in main before the first picture is saved; save and writeDefaultSetup put it in front
// of their paths.
QString outRoot;

// Does not return: the process ends with status 1, so callers need no error path of their own and
// the files already written stay where they are.
void fail(const QString& what)
{
    std::fprintf(stderr, "make_artwork: %s\n", qPrintable(what));
    std::exit(1);
}

// The format is passed by name because the file names cannot tell it: "page1" has no suffix and
// "page.pct" holds PNG bytes.
void save(const QImage& image, const QString& relative, const char* format = "PNG")
{
    const QString path = outRoot + QLatin1Char('/') + relative;
    // Opening a QFile for writing does not make missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Comparing with a QByteArray compares the text, where two plain char pointers would compare
    // addresses. JPEG gets quality 92; -1 leaves the choice to Qt.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format, format == QByteArrayLiteral("JPEG") ? 92 : -1))
        fail(QStringLiteral("cannot write ") + path);
}

using Draw = std::function<void(QPainter&)>;

QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the fill is needed even when the canvas is to be
    // transparent.
    image.fill(fill);
    return image;
}

// Runs the drawing on a fresh canvas with smoothing switched on. Because of the smoothing, many
// outlines sit on half coordinates: a pen 1 wide centred on 3.5 covers pixel 3 exactly, while one
// centred on 3 would smear over pixels 2 and 3.
QImage paint(int w, int h, const Draw& draw, QColor fill = Qt::transparent)
{
    QImage image = canvas(w, h, fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return image;
}

// The picture over white, and its mask: black where the art is opaque.
void saveMasked(const QImage& art, const QString& name, const QString& maskName)
{
    QImage flat(art.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter, so it has let go of the picture before that is saved.
        QPainter p(&flat);
        p.drawImage(0, 0, art);
    }
    QImage mask(art.size(), QImage::Format_Grayscale8);
    const QImage straight = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            // Inverted alpha: opaque art (255) gives 0, empty canvas (0) gives 255, and a smoothed
            // edge of 128 gives 127, so soft edges stay soft in the mask.
            const int a = qAlpha(straight.pixel(x, y));
            mask.setPixel(x, y, qRgb(255 - a, 255 - a, 255 - a));
        }
    save(flat, QStringLiteral("pictures/") + name);
    save(mask, QStringLiteral("pictures/") + maskName);
}

// For pictures that go without a mask file: whatever is still transparent in the art turns white
// here. Art painted on an opaque fill passes through unchanged.
void saveOnWhite(const QImage& art, const QString& name)
{
    QImage flat(art.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, art);
    // The painter must finish before the image it draws on is saved.
    p.end();
    save(flat, QStringLiteral("pictures/") + name);
}

QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points, so the text keeps its size against the fixed canvases whatever
    // the screen resolution. Where the named family is not installed Qt substitutes another, and
    // the lettering comes out different.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// --- toolbar icons (32 x 32) ----------------------------------------------

QImage pageIcon()
{
    return paint(32, 32, [](QPainter& p) {
        QPainterPath sheet;
        sheet.moveTo(7, 3);
        sheet.lineTo(20, 3);
        // The outline cuts the top right corner from (20, 3) to (26, 9); the darker triangle drawn
        // further down fills the inside of that cut as the folded flap.
        sheet.lineTo(26, 9);
        sheet.lineTo(26, 29);
        sheet.lineTo(7, 29);
        sheet.closeSubpath();
        QLinearGradient g(0, 3, 0, 29);
        g.setColorAt(0, QColor(0xfb, 0xfc, 0xfd));
        g.setColorAt(1, QColor(0xe3, 0xe8, 0xee));
        p.setPen(QPen(QColor(0x6b, 0x77, 0x85), 1.2));
        p.setBrush(g);
        p.drawPath(sheet);
        p.setBrush(QColor(0xc9, 0xd2, 0xdc));
        p.drawPolygon(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
        p.setPen(QPen(QColor(0xa6, 0xb1, 0xbd), 1.2));
        // Three text lines, at 13, 17 and 21. The badge is drawn after them and hides the right
        // end of the last one, as its circle reaches from 17 to 31 downwards.
        for (int y = 13; y <= 21; y += 4)
            p.drawLine(QPointF(10.5, y), QPointF(22, y));
        // the green badge that says "new"
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x9d, 0x4f));
        p.drawEllipse(QPointF(23, 24), 7, 7);
        p.setPen(QPen(QColor(0xf7, 0xfb, 0xf8), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 20), QPointF(23, 28));
        p.drawLine(QPointF(19, 24), QPointF(27, 24));
    });
}

QImage saveIcon()
{
    return paint(32, 32, [](QPainter& p) {
        QLinearGradient body(0, 3, 0, 29);
        body.setColorAt(0, QColor(0x3d, 0x7b, 0xd9));
        body.setColorAt(1, QColor(0x1f, 0x4f, 0x9c));
        p.setPen(QPen(QColor(0x17, 0x3c, 0x78), 1));
        p.setBrush(body);
        QPainterPath disk;
        disk.addRoundedRect(QRectF(3.5, 3.5, 25, 25), 3, 3);
        p.drawPath(disk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe9, 0xee, 0xf4));
        p.drawRect(QRectF(9, 3.5, 14, 9)); // shutter
        p.setBrush(QColor(0x1f, 0x4f, 0x9c));
        // The same blue as the foot of the body's gradient, so the bar reads as a slot through the
        // shutter.
        p.drawRect(QRectF(18, 5, 3, 6));
        p.setBrush(QColor(0xf4, 0xf6, 0xf9));
        p.drawRoundedRect(QRectF(7, 16, 18, 11), 1.5, 1.5); // label
        p.setPen(QPen(QColor(0xb4, 0xbf, 0xcc), 1));
        p.drawLine(QPointF(9.5, 20), QPointF(22.5, 20));
        p.drawLine(QPointF(9.5, 23.5), QPointF(22.5, 23.5));
    });
}

QImage folderIcon()
{
    return paint(32, 32, [](QPainter& p) {
        p.setPen(QPen(QColor(0xb0, 0x7a, 0x12), 1));
        p.setBrush(QColor(0xf0, 0xb4, 0x3c));
        QPainterPath back;
        back.moveTo(3.5, 8);
        back.lineTo(12, 8);
        back.lineTo(14.5, 5.5);
        back.lineTo(28.5, 5.5);
        back.lineTo(28.5, 26.5);
        back.lineTo(3.5, 26.5);
        back.closeSubpath();
        p.drawPath(back);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xfa, 0xfb, 0xfc));
        // The sheet reaches down to 17 but the lid, drawn later, starts at 13, so only the top 4
        // pixels show. Drawing the lid earlier would put the sheet in front of the folder.
        p.drawRect(QRectF(6, 9, 20, 8)); // a sheet inside
        QLinearGradient front(0, 12, 0, 27);
        front.setColorAt(0, QColor(0xff, 0xd3, 0x6e));
        front.setColorAt(1, QColor(0xf2, 0xa9, 0x2c));
        p.setPen(QPen(QColor(0xb0, 0x7a, 0x12), 1));
        p.setBrush(front);
        QPainterPath lid;
        lid.moveTo(3.5, 26.5);
        lid.lineTo(6, 13);
        lid.lineTo(30.5, 13);
        lid.lineTo(28.5, 26.5);
        lid.closeSubpath();
        p.drawPath(lid);
    });
}

QImage gearIcon()
{
    return paint(32, 32, [](QPainter& p) {
        const QPointF c(16, 16);
        QPainterPath gear;
        const int teeth = 8;
        // Four points a tooth, 32 in all, 11.25 degrees apart. Points 0 and 1 of each four lie on
        // the outer radius and 2 and 3 on the inner one, which gives a flat tip, a sloping flank
        // and a flat gap.
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = (i / double(teeth * 4)) * 2 * M_PI;
            const double r = (i % 4 == 0 || i % 4 == 1) ? 14.0 : 10.8;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(c, 4.6, 4.6);
        // The hole is cut out of the path instead of being painted over, so it stays transparent
        // and comes out white in the mask.
        gear = gear.subtracted(hole);
        QRadialGradient g(c, 15);
        g.setColorAt(0, QColor(0x9a, 0xa5, 0xb1));
        g.setColorAt(1, QColor(0x55, 0x60, 0x6c));
        p.setPen(QPen(QColor(0x3e, 0x47, 0x51), 1));
        p.setBrush(g);
        p.drawPath(gear);
        p.setPen(QPen(QColor(0xc7, 0xcf, 0xd8), 1.2));
        p.setBrush(Qt::NoBrush);
        // Radius 7.4 keeps the ring on the metal, between the hole at 4.6 and the tooth gaps at
        // 10.8.
        p.drawEllipse(c, 7.4, 7.4);
    });
}

QImage picturesIcon()
{
    return paint(32, 32, [](QPainter& p) {
        // a photo behind, a photo in front with a mark on it
        p.setPen(QPen(QColor(0x7d, 0x88, 0x95), 1));
        p.setBrush(QColor(0xdd, 0xe3, 0xea));
        // Keeps the shift and the tilt to the rear photo; without the restore the front photo and
        // the mark would be drawn tilted too.
        p.save();
        p.translate(16, 15);
        p.rotate(-10);
        p.drawRect(QRectF(-12, -9, 22, 17));
        p.restore();
        QRectF photo(6.5, 9.5, 23, 18);
        p.setBrush(QColor(0xf7, 0xf9, 0xfb));
        p.drawRect(photo);
        QLinearGradient sky(0, 11, 0, 26);
        sky.setColorAt(0, QColor(0x7c, 0xb8, 0xf0));
        sky.setColorAt(1, QColor(0xcf, 0xe6, 0xfa));
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        // The front photo less a 2 pixel white margin: from (8.5, 11.5) to (27.5, 25.5). The hills
        // and the sun are placed from its edges, so they follow if the photo is moved.
        const QRectF inner = photo.adjusted(2, 2, -2, -2);
        p.drawRect(inner);
        p.setBrush(QColor(0x3f, 0x8f, 0x4e));
        p.drawPolygon(QPolygonF({QPointF(inner.left(), inner.bottom()), QPointF(inner.left() + 7, inner.top() + 6),
                                 QPointF(inner.left() + 12, inner.top() + 10), QPointF(inner.left() + 15, inner.top() + 7),
                                 QPointF(inner.right(), inner.bottom())}));
        p.setBrush(QColor(0xf6, 0xc3, 0x43));
        p.drawEllipse(QPointF(inner.right() - 4, inner.top() + 3.5), 2.2, 2.2);
        // the stamp's mark in the corner
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        // Reaches to 30 across and 28.5 down, just past the photo's corner at (29.5, 27.5), so the
        // mark overlaps the edge.
        p.drawEllipse(QPointF(24.5, 23), 5.5, 5.5);
        p.setPen(QPen(QColor(0xfd, 0xf1, 0xef), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24.5, 23), 3, 3);
    });
}

QImage helpIcon()
{
    return paint(32, 32, [](QPainter& p) {
        // The gradient starts up and left of the disc's middle at (16, 16), which makes it look
        // lit from there. Its radius of 20 puts the darkest blue at the lower right rim.
        QRadialGradient g(QPointF(12, 10), 20);
        g.setColorAt(0, QColor(0x5a, 0x9b, 0xee));
        g.setColorAt(1, QColor(0x1f, 0x5b, 0xb5));
        p.setPen(QPen(QColor(0x18, 0x47, 0x8e), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
        p.setPen(QColor(0xfa, 0xfc, 0xff));
        p.setFont(font(20, true));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    });
}

// --- position presets (32 x 32, white made transparent) --------------------

QImage presetIcon(int column, int row)
{
    return paint(32, 32, [=](QPainter& p) {
        const QRectF frame(3.5, 6.5, 25, 19);
        p.setPen(QPen(QColor(0x7d, 0x88, 0x95), 1));
        p.setBrush(QColor(0xe6, 0xeb, 0xf1));
        p.drawRoundedRect(frame, 2, 2);
        const double w = 8, h = 4;
        // Column and row run from 0 to 2 and share out the space left inside a 3 pixel margin.
        // Across, (25 - 6 - 8) / 2 is a step of 5.5, so x is 6.5, 12 or 17.5; down, (19 - 6 - 4) /
        // 2 is 4.5, so y is 9.5, 14 or 18.5. The last column ends at 25.5, 3 short of the frame's
        // edge.
        const double x = frame.left() + 3 + column * (frame.width() - 6 - w) / 2;
        const double y = frame.top() + 3 + row * (frame.height() - 6 - h) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x6f, 0xd6));
        p.drawRoundedRect(QRectF(x, y, w, h), 1, 1);
    }, Qt::white);
}

// --- nudge arrows (24 x 24, plain) -----------------------------------------

QImage arrowIcon(double degrees)
{
    return paint(24, 24, [=](QPainter& p) {
        QLinearGradient g(0, 0, 0, 24);
        g.setColorAt(0, QColor(0xf5, 0xf7, 0xf9));
        g.setColorAt(1, QColor(0xdc, 0xe2, 0xe8));
        p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 1));
        p.setBrush(g);
        // The button face is drawn before the turn, so its light stays at the top whichever way
        // the arrow points.
        p.drawRect(QRectF(0.5, 0.5, 23, 23));
        // The arrow's points are given around (0, 0), so the origin is moved to the middle first
        // and the turn happens on the spot. The arrow points up at 0 degrees and, as y grows
        // downwards, positive angles turn it clockwise: 90 points right.
        p.translate(12, 12);
        p.rotate(degrees);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x34, 0x40, 0x4c));
        p.drawPolygon(QPolygonF({QPointF(0, -7), QPointF(7, 1), QPointF(2.5, 1), QPointF(2.5, 7),
                                 QPointF(-2.5, 7), QPointF(-2.5, 1), QPointF(-7, 1)}));
    }, QColor(0xec, 0xef, 0xf2));
}

// --- logo (128 x 128, white made transparent) ------------------------------

QImage logo()
{
    return paint(128, 128, [](QPainter& p) {
        const QRectF stamp(14, 10, 100, 108);
        // perforated edge: the stamp with half circles bitten out of it
        QPainterPath body;
        body.addRect(stamp);
        const double r = 4.2;
        // Bites start 8 in from the left corner and stop short of the right one: x runs 22, 33.4
        // and so on to 101.8, eight in all. Top and bottom are cut at the same x, so the two edges
        // match.
        for (double x = stamp.left() + 8; x < stamp.right() - 4; x += 11.4) {
            QPainterPath bite;
            bite.addEllipse(QPointF(x, stamp.top()), r, r);
            bite.addEllipse(QPointF(x, stamp.bottom()), r, r);
            body = body.subtracted(bite);
        }
        // The slightly wider step suits the longer side: nine bites, from 18 to 110.8. Cutting
        // them from the path, not painting them, lets the shadow and the outline follow the
        // perforation.
        for (double y = stamp.top() + 8; y < stamp.bottom() - 4; y += 11.6) {
            QPainterPath bite;
            bite.addEllipse(QPointF(stamp.left(), y), r, r);
            bite.addEllipse(QPointF(stamp.right(), y), r, r);
            body = body.subtracted(bite);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow goes down first, 2 right and 3 down; the body then covers all but its lower
        // and right rim.
        p.drawPath(body.translated(2, 3));
        p.setBrush(QColor(0xf3, 0xee, 0xe2));
        p.setPen(QPen(QColor(0xc9, 0xbf, 0xa8), 1));
        p.drawPath(body);
        // the picture on the stamp
        const QRectF art = stamp.adjusted(10, 10, -10, -26);
        QLinearGradient sky(art.topLeft(), art.bottomLeft());
        sky.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
        sky.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRect(art);
        p.setBrush(QColor(0xf6, 0xc3, 0x43));
        p.drawEllipse(QPointF(art.right() - 18, art.top() + 20), 9, 9);
        p.setBrush(QColor(0x2c, 0x6e, 0x49));
        // The corners come from the art rectangle, (24, 20) to (104, 92), so the far hills peak at
        // (48, 54) and (80, 50) with a dip at (64, 68). The nearer, lighter hill is drawn over
        // their foot.
        p.drawPolygon(QPolygonF({art.bottomLeft(), QPointF(art.left() + 24, art.top() + 34),
                                 QPointF(art.left() + 40, art.top() + 48), QPointF(art.left() + 56, art.top() + 30),
                                 art.bottomRight()}));
        p.setBrush(QColor(0x3f, 0x8f, 0x5e));
        p.drawPolygon(QPolygonF({art.bottomLeft(), QPointF(art.left() + 34, art.bottom() - 16), art.bottomRight()}));
        // the name under the picture
        p.setPen(QColor(0x1d, 0x3a, 0x5f));
        p.setFont(font(14, true));
        // Fits the strip left under the picture: the art ends at 92 and the stamp at 118, and this
        // box runs from 94 to 116.
        p.drawText(QRectF(stamp.left(), art.bottom() + 2, stamp.width(), 22), Qt::AlignCenter,
                   QStringLiteral("Stampwell"));
        // a postmark across the corner
        p.setPen(QPen(QColor(0xb0, 0x2a, 0x2a, 190), 2.2));
        p.setBrush(Qt::NoBrush);
        const QPointF centre(stamp.right() - 26, stamp.top() + 60);
        p.drawEllipse(centre, 17, 17);
        p.drawEllipse(centre, 12, 12);
        // Three cancelling lines at 63, 70 and 77, around the postmark's middle at (88, 70). Each
        // starts at x 38 and is built from three curves 12 wide, bending up, down and up, so it
        // ends at 74, just inside the outer ring and short of the inner one at 76.
        for (int i = 0; i < 3; ++i) {
            QPainterPath wave;
            const double y = centre.y() - 7 + i * 7;
            wave.moveTo(centre.x() - 50, y);
            for (int k = 0; k < 3; ++k)
                wave.quadTo(centre.x() - 44 + k * 12, y + (k % 2 ? 3 : -3), centre.x() - 38 + k * 12, y);
            p.drawPath(wave);
        }
    }, Qt::white);
}

// --- the main window's big button (544 x 164) ------------------------------

QImage mainButton()
{
    return paint(544, 164, [](QPainter& p) {
        const QRectF zone(6.5, 6.5, 531, 151);
        QLinearGradient bg(zone.topLeft(), zone.bottomLeft());
        bg.setColorAt(0, QColor(0xf8, 0xfa, 0xfd));
        bg.setColorAt(1, QColor(0xe6, 0xec, 0xf3));
        p.setBrush(bg);
        QPen dashed(QColor(0x7f, 0x98, 0xb6), 2, Qt::DashLine);
        // Dash lengths count in pen widths: with a pen of 2, dashes of 10 pixels and gaps of 8.
        dashed.setDashPattern({5, 4});
        p.setPen(dashed);
        p.drawRoundedRect(zone, 12, 12);

        // a fan of three photos
        const auto photo = [&](double cx, double cy, double angle, QColor top, QColor bottom) {
            // Each photo is drawn around (0, 0) and then shifted and turned; the save and restore
            // let the next one start again from the button's own coordinates.
            p.save();
            p.translate(cx, cy);
            p.rotate(angle);
            p.setPen(QPen(QColor(0x8d, 0x99, 0xa7), 1));
            p.setBrush(QColor(0xfb, 0xfc, 0xfd));
            p.drawRect(QRectF(-38, -29, 76, 58));
            QLinearGradient sky(0, -24, 0, 24);
            sky.setColorAt(0, top);
            sky.setColorAt(1, bottom);
            p.setPen(Qt::NoPen);
            p.setBrush(sky);
            p.drawRect(QRectF(-33, -24, 66, 48));
            p.setBrush(QColor(0x36, 0x7a, 0x4a));
            p.drawPolygon(QPolygonF({QPointF(-33, 24), QPointF(-12, 0), QPointF(0, 10), QPointF(12, -4), QPointF(33, 24)}));
            p.setBrush(QColor(0xf6, 0xc3, 0x43));
            p.drawEllipse(QPointF(20, -13), 5, 5);
            p.restore();
        };
        // Painted back to front, so the last call is the photo on top. The mark that follows is
        // placed on that one's lower right corner, near (128, 115) before its slight tilt; moving
        // the photo means moving the mark.
        photo(82, 82, -14, QColor(0xe7, 0x8a, 0x5b), QColor(0xf7, 0xd3, 0x9c));
        photo(100, 76, 8, QColor(0x5f, 0x9c, 0xdc), QColor(0xc6, 0xe0, 0xf7));
        photo(90, 86, -2, QColor(0x36, 0x6f, 0xb8), QColor(0xa9, 0xd0, 0xf2));
        // the mark being stamped on the front photo
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawEllipse(QPointF(118, 104), 12, 12);
        p.setPen(QPen(QColor(0xfd, 0xf1, 0xef), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(118, 104), 6.5, 6.5);

        // the arrow into the zone
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x6f, 0xd6));
        // Symmetrical about y 82, with its tip at x 200. Both texts start at 222 to stay clear of
        // it.
        p.drawPolygon(QPolygonF({QPointF(164, 72), QPointF(180, 72), QPointF(180, 60), QPointF(200, 82),
                                 QPointF(180, 104), QPointF(180, 92), QPointF(164, 92)}));

        p.setPen(QColor(0x22, 0x33, 0x47));
        p.setFont(font(19, true));
        p.drawText(QRectF(222, 44, 306, 32), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Drop photos or folders here"));
        p.setPen(QColor(0x4f, 0x5f, 0x71));
        p.setFont(font(13));
        // This line is wrapped inside a box 300 wide, so a longer wording needs a check against
        // the box height of 44.
        p.drawText(QRectF(222, 80, 300, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("or click to choose a single image or a folder of images to watermark"));
    }, QColor(0xf0, 0xf3, 0xf7));
}

// --- the setup editor's empty picture-mark thumbnail (120 x 90) ------------

QImage noPictureMark()
{
    return paint(120, 90, [](QPainter& p) {
        // x and y go in tens, so (x + y) / 10 is column plus row: even squares are light, odd ones
        // darker. The squares cover the whole 120 by 90, so the white fill does not show.
        for (int y = 0; y < 90; y += 10)
            for (int x = 0; x < 120; x += 10)
                p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(0xe4, 0xe8, 0xed) : QColor(0xf3, 0xf5, 0xf8));
        p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 1.5));
        p.setBrush(QColor(0xfb, 0xfc, 0xfd));
        p.drawRoundedRect(QRectF(40, 18, 40, 30), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9a, 0xa5, 0xb1));
        p.drawPolygon(QPolygonF({QPointF(43, 45), QPointF(55, 30), QPointF(63, 39), QPointF(69, 33), QPointF(77, 45)}));
        p.drawEllipse(QPointF(71, 25), 3, 3);
        p.setPen(QColor(0x5c, 0x68, 0x75));
        p.setFont(font(11));
        p.drawText(QRectF(0, 56, 120, 20), Qt::AlignCenter, QStringLiteral("No picture mark"));
    }, Qt::white);
}

// --- frame pictures for the support archive (300 x 300, nine pieces) -------

QImage framePicture(QColor dark, QColor light, QColor inner, int border, bool grain)
{
    return paint(300, 300, [=](QPainter& p) {
        const QRectF outer(0, 0, 300, 300);
        // The opening is left as the white fill. With a border of 34 it runs from 34 to 266 both
        // ways.
        const QRectF hole = outer.adjusted(border, border, -border, -border);
        // four mitred sides, each with light falling from the top left
        const auto side = [&](QPolygonF poly, QPointF from, QPointF to, double shade) {
            QLinearGradient g(from, to);
            // darker(100) leaves a colour as it is and 138 divides its brightness by 1.38. The
            // shades 0, 8, 28 and 38 passed below thus make the top side brightest, then left,
            // right and bottom. Across a side the colour goes from light through dark at 45
            // percent to a slightly dimmer light, which gives a rounded profile.
            g.setColorAt(0, light.darker(int(100 + shade)));
            g.setColorAt(0.45, dark.darker(int(100 + shade)));
            g.setColorAt(1, light.darker(int(110 + shade)));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPolygon(poly);
        };
        // Each side is a four-cornered shape that shares its slanted ends, outer corner to hole
        // corner, with its neighbours; that makes the mitre. The gradient runs from the outer edge
        // inwards over the border's width.
        side(QPolygonF({outer.topLeft(), outer.topRight(), hole.topRight(), hole.topLeft()}), QPointF(0, 0),
             QPointF(0, border), 0);
        side(QPolygonF({outer.topLeft(), hole.topLeft(), hole.bottomLeft(), outer.bottomLeft()}), QPointF(0, 0),
             QPointF(border, 0), 8);
        side(QPolygonF({outer.topRight(), outer.bottomRight(), hole.bottomRight(), hole.topRight()}),
             QPointF(300, 0), QPointF(300 - border, 0), 28);
        side(QPolygonF({outer.bottomLeft(), hole.bottomLeft(), hole.bottomRight(), outer.bottomRight()}),
             QPointF(0, 300), QPointF(0, 300 - border), 38);
        if (grain) {
            p.setPen(QPen(QColor(0, 0, 0, 28), 1));
            // Thin lines parallel to each side, which meet on the mitres because both ends are
            // inset by i. For a border of 40, i takes 4, 9 and so on to 34: seven lines a side.
            for (int i = 4; i < border - 2; i += 5) {
                p.drawLine(QPointF(i, i), QPointF(300 - i, i));
                p.drawLine(QPointF(i, 300 - i), QPointF(300 - i, 300 - i));
                p.drawLine(QPointF(i, i), QPointF(i, 300 - i));
                p.drawLine(QPointF(300 - i, i), QPointF(300 - i, 300 - i));
            }
        }
        // the lip next to the picture
        p.setPen(QPen(inner, 3));
        p.setBrush(Qt::NoBrush);
        // A pen 3 wide centred 1.5 outside the hole covers the last 3 pixels of the border, 37 to
        // 40 for a border of 40, and leaves the opening itself free.
        p.drawRect(hole.adjusted(-1.5, -1.5, 1.5, 1.5));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        // Inset by half a pixel so that the thin outline falls on the outermost row of pixels and
        // is not cut by the image edge.
        p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
    }, Qt::white);
}

// --- the first watermark --------------------------------------------------

void writeDefaultSetup()
{
    settings::resetModel();
    auto& app = settings::appCore();
    app.XAvailable = true;
    app.KCr = QStringLiteral("\r");
    app.CreateLoadSettingXMLonOpen();
    WaterVars::W1Text = QStringLiteral("\u00A9 Stampwell");
    WaterVars::W1FontName = QStringLiteral("DejaVu Sans");
    WaterVars::W1Size = 14;
    WaterVars::W1Bold = true;
    WaterVars::W1Color = settings::Color::RGB(255, 255, 255);
    WaterVars::W1Transparency = 255;
    WaterVars::W1Position = 8; // Lower Right
    WaterVars::W1Scale = true;
    WaterVars::W1ScalePop = 1; // 25% of Picture
    WaterVars::w1Shadow = true;
    WaterVars::W2FontName = QStringLiteral("DejaVu Sans");
    WaterVars::W2Size = 14;
    WaterVars::W2Color = settings::Color::RGB(255, 255, 255);
    // The writer takes no arguments, so the values to be saved have to be in the shared WaterVars
    // fields before this call.
    const QString text = WaterVars::CreateSaveSettingXML();
    // Checked before the file is opened, because opening for writing empties a setup already
    // there.
    if (text.isEmpty())
        fail(QStringLiteral("the setup writer gave nothing"));
    const QString path = outRoot + QStringLiteral("/support/watermark/DefaultWatermark.swlss");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when it is built.
    // It lets the tool run without a display and overrides a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // QGuiApplication takes the options it knows out of argc and argv, so the count is checked
    // after it and covers just the tool's own argument.
    if (argc != 2)
        fail(QStringLiteral("usage: stampwell_artwork <resources folder>"));
    outRoot = QString::fromLocal8Bit(argv[1]);

    // Toolbar pictures go out in pairs, the art on white and its mask, so a new icon here needs
    // two names.
    saveMasked(pageIcon(), QStringLiteral("page.pct"), QStringLiteral("page1"));
    saveMasked(saveIcon(), QStringLiteral("save.pct"), QStringLiteral("save1"));
    saveMasked(folderIcon(), QStringLiteral("folder.pct"), QStringLiteral("folder1"));
    saveMasked(gearIcon(), QStringLiteral("advanced.pct"), QStringLiteral("advanced1"));
    saveMasked(picturesIcon(), QStringLiteral("pictures.pct"), QStringLiteral("pictures1"));
    saveMasked(helpIcon(), QStringLiteral("help.pct"), QStringLiteral("Barhelp1.pict"));

    // Indexed by row, then column, while presetIcon takes the column first. Entry [0][2],
    // "TRPict.pct", is drawn with column 2 and row 0, which puts the block at (17.5, 9.5), top
    // right.
    const char* presets[3][3] = {{"TLPict.pct", "TMPict.pct", "TRPict.pct"},
                                 {"MLPict.pct", "MMPict.pct", "MRPict.pct"},
                                 {"BLPict.pct", "BMPict.pct", "BRPict.pct"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            saveOnWhite(presetIcon(column, row), QString::fromLatin1(presets[row][column]));

    saveOnWhite(arrowIcon(0), QStringLiteral("newupPict.pct"));
    saveOnWhite(arrowIcon(90), QStringLiteral("newrightPict.pct"));
    saveOnWhite(arrowIcon(180), QStringLiteral("newdownPict.pct"));
    saveOnWhite(arrowIcon(270), QStringLiteral("newleftPict.pct"));

    saveOnWhite(logo(), QStringLiteral("SWLLogo.pct"));
    saveOnWhite(mainButton(), QStringLiteral("SWL_MainButton.pct"));
    // JPEG has no alpha channel, so the picture is turned into plain RGB first; it is fully
    // painted, so nothing is lost.
    save(noPictureMark().convertToFormat(QImage::Format_RGB32), QStringLiteral("pictures/SWLimageonimage.jpg"), "JPEG");

    save(framePicture(QColor(0x9c, 0x6b, 0x12), QColor(0xf2, 0xd0, 0x6b), QColor(0x6b, 0x4a, 0x0c), 34, false),
         QStringLiteral("support/Frame images/Classic gold.png"));
    // The one frame with grain lines, and the widest border of the three.
    save(framePicture(QColor(0x3e, 0x24, 0x14), QColor(0x8a, 0x5a, 0x36), QColor(0x24, 0x14, 0x0a), 40, true),
         QStringLiteral("support/Frame images/Dark walnut.png"));
    save(framePicture(QColor(0x8e, 0x96, 0xa0), QColor(0xf1, 0xf3, 0xf5), QColor(0x5b, 0x63, 0x6d), 26, false),
         QStringLiteral("support/Frame images/Brushed silver.png"));

    writeDefaultSetup();
    // Reached only when no step has called fail, since that ends the process.
    std::printf("artwork written under %s\n", qPrintable(outRoot));
    return 0;
}
