#include "kit/kit_internal.h"

#include <QFile>
#include <cstring>

namespace kit::detail {

FileFormat sniffFormat(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileFormat::Unknown;
    const QByteArray head = f.read(8);
    if (head.size() >= 3 && static_cast<uchar>(head[0]) == 0xFF && static_cast<uchar>(head[1]) == 0xD8
        && static_cast<uchar>(head[2]) == 0xFF)
        return FileFormat::Jpeg;
    if (head.size() == 8 && std::memcmp(head.constData(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return FileFormat::Png;
    if (head.size() >= 4
        && (std::memcmp(head.constData(), "II*\0", 4) == 0 || std::memcmp(head.constData(), "MM\0*", 4) == 0
            || std::memcmp(head.constData(), "II+\0", 4) == 0 || std::memcmp(head.constData(), "MM\0+", 4) == 0))
        return FileFormat::Tiff;
    return FileFormat::Unknown;
}

double densityToDpi(double density, int unit)
{
    if (!(density > 0))
        return 72;
    switch (unit) {
    case 1: return density;
    case 2: return density * 2.54;
    case 3: return density * 0.0254;
    default: return 72;
    }
}

} // namespace kit::detail
