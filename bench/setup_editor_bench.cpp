// Opening the setup editor: from the accessor call to the shown window, its
// 168 controls and both font lists included. Median of five openings, each
// of a freshly built window, after a first one that also loads the pictures.
#include "editor/layout/watermark.h"
#include "platform/special_folders.h"
#include "platform/ui/fonts.h"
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
    // What the program has done before the first opening: the main window
    // set the application font, which reads the font database.
    const double fonts = bench::elapsedMs([] { platform::ui::installFonts(); });
    const double first = openAndClose();
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(openAndClose());
    std::printf("setup editor opening: median %.1f ms of 5 (first opening %.1f ms after %.1f ms of font set-up; "
                "%lld font families, platform %s)\n",
                bench::median(runs), first, fonts, static_cast<long long>(QFontDatabase::families().size()),
                qPrintable(QGuiApplication::platformName()));
    return 0;
}
