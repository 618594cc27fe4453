#include "app/start_up.h"

#include "app/app.h"
#include "app/main_window.h"
#include "platform/escaped_text.h"
#include "platform/file_types.h"

#include <QGuiApplication>
#include <cstdlib>

namespace app {

LaunchArguments splitArguments(int argc, char** argv)
{
    LaunchArguments split;
    split.frameworkCount = argc > 0 ? 1 : 0;
    int i = split.frameworkCount;
    for (; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.compare(QLatin1String("-f"), Qt::CaseInsensitive) == 0)
            break;
        ++split.frameworkCount;
    }
    for (; i < argc; ++i)
        split.job << platform::decodedKeepingBytes(argv[i]); // named as they are when they cannot be opened
    return split;
}

void useOffscreenWithoutDisplay()
{
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QString usageText()
{
    return QStringLiteral(
        "usage: stampwell [photo or folder ...]\n"
        "       stampwell -f <photo or folder> -o <output folder> [-w <saved setup>]\n"
        "\n"
        "Without arguments Stampwell opens its window; photos and folders named on the\n"
        "command line are watermarked as if dropped on it. With -f it runs one job:\n"
        "the photo, or every photo of the folder, is watermarked with the saved setup\n"
        "named by -w (or the start-up setup) into the output folder, and the program\n"
        "quits. Exit status: 0 done, 1 done with messages, 2 the job could not start.");
}

void _Startup()
{
    platform::FileTypes();
    App& app = App::instance();
    app._NewAppInstance();
    app._ApplicationAddMenuHandlers();
}

MainWindow* _MakeDefaultView() { return MainWindow::instance(); }

} // namespace app
