#include "support/orientation_fixtures.h"

#include <QImageReader>
#include <QPoint>

namespace testing_support {

QImage storedForOrientation(const QImage& upright, int orientation)
{
    const QImage shown = upright.convertToFormat(QImage::Format_RGB32);
    const int w = shown.width(), h = shown.height();
    const bool across = orientation >= 5 && orientation <= 8; // the stored rows are the shown columns
    QImage stored(across ? h : w, across ? w : h, QImage::Format_RGB32);
    // Where the stored row r, column c is shown, by the EXIF table of where
    // the 0th row and the 0th column lie.
    const auto shownAt = [&](int r, int c) {
        switch (orientation) {
        case 2: return QPoint(w - 1 - c, r);
        case 3: return QPoint(w - 1 - c, h - 1 - r);
        case 4: return QPoint(c, h - 1 - r);
        case 5: return QPoint(r, c);
        case 6: return QPoint(w - 1 - r, c);
        case 7: return QPoint(w - 1 - r, h - 1 - c);
        case 8: return QPoint(r, h - 1 - c);
        default: return QPoint(c, r);
        }
    };
    for (int r = 0; r < stored.height(); ++r) {
        QRgb* row = reinterpret_cast<QRgb*>(stored.scanLine(r));
        for (int c = 0; c < stored.width(); ++c) {
            const QPoint at = shownAt(r, c);
            row[c] = reinterpret_cast<const QRgb*>(shown.constScanLine(at.y()))[at.x()];
        }
    }
    return stored;
}

QImage shownUpright(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace testing_support
