// Writes the program's icon as the PNG files of a freedesktop icon theme:
//
//   stampwell_icons <theme folder> <size>...
//
// makes <theme folder>/<size>x<size>/apps/stampwell.png for each size. The
// build runs it, so the installed icons are always the window's own.
#include "app/interface_icons.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: stampwell_icons <theme folder> <size>...\n");
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "stampwell_icons: not a size: %s\n", argv[i]);
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString path = folder + QStringLiteral("/stampwell.png");
        if (!QDir().mkpath(folder) || !app::programIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "stampwell_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
