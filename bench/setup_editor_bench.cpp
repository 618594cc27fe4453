// Opening the setup editor: from the accessor call to the shown window, its
// 168 controls and both font lists included. Median of five openings, each
// of a freshly built window, after one opening that loads the pictures and
// the font database.
#include "editor/layout/watermark.h"
#include "platform/special_folders.h"
#include "timing.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));

    const auto openAndClose = [] {
        const double ms = bench::elapsedMs([] {
            editor::watermark::instance();
            QApplication::processEvents();
        });
        delete editor::watermark::current();
        QApplication::processEvents();
        return ms;
    };
    const double first = openAndClose();
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(openAndClose());
    std::printf("setup editor opening: median %.1f ms of 5 (first opening %.1f ms; %lld font families, platform %s)\n",
                bench::median(runs), first, static_cast<long long>(QFontDatabase::families().size()),
                qPrintable(QGuiApplication::platformName()));
    return 0;
}
