#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QTransform>

namespace kit {

using namespace detail;

namespace {

// Qt turns clockwise for positive angles (y grows downwards) and has fast
// paths for the quarter turns.
QImage turned(const QImage& image, int clockwiseDegrees)
{
    return image.transformed(QTransform().rotate(clockwiseDegrees));
}

} // namespace

PicturePtr Rotate90(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return turned(i, 270); }, true);
}

PicturePtr Rotate180(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return i.mirrored(true, true); });
}

PicturePtr Rotate270(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return turned(i, 90); }, true);
}

} // namespace kit
