#include "app/start_up.h"

#include "app/app.h"
#include "app/main_window.h"
#include "engine/command_line_job.h"
#include "platform/escaped_text.h"
#include "platform/file_types.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace app {

LaunchArguments splitArguments(int argc, char** argv)
{
    LaunchArguments split;
    if (argc > 0)
        split.framework.push_back(argv[0]);
    for (int i = 1; i < argc; ++i)
        split.all << platform::decodedKeepingBytes(argv[i]); // named as they are when they cannot be opened
    for (qsizetype i = 0; i < split.all.size(); ++i) {
        const int words = engine::jobSwitchWords(split.all, i);
        if (words == 0) {
            split.framework.push_back(argv[i + 1]);
            continue;
        }
        split.job << split.all.mid(i, words);
        i += words - 1;
    }
    return split;
}

void useOffscreenWithoutDisplay(const std::vector<char*>& frameworkArguments)
{
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // "-display" is read by the X11 platform only; a "-platform" named there
    // wins over the environment by itself.
    const bool displayNamed = std::any_of(frameworkArguments.begin(), frameworkArguments.end(),
                                          [](const char* a) { return std::strcmp(a, "-display") == 0; });
    if (!displayNamed && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM"))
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
        "       stampwell -f <photo or folder> -o <output folder> [-w <saved setup>] [-r]\n"
        "\n"
        "Without arguments Stampwell opens its window; photos and folders named on the\n"
        "command line are watermarked as if dropped on it. With -f it runs one job:\n"
        "the photo, or every photo of the folder, is watermarked with the saved setup\n"
        "named by -w (or the start-up setup) into the output folder, and the program\n"
        "quits. With -r a folder's subfolders are taken too, into the same tree of\n"
        "folders in the output folder. The switches may come in any order. Exit\n"
        "status: 0 done, 1 done with messages, 2 the job could not start.");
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
