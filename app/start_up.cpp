/*
 * Prepares a launch: splits the command line between the job and Qt, picks a Qt platform for
 * machines without a screen, and builds the application object and the main window. The framework
 * list from splitArguments feeds useOffscreenWithoutDisplay, which must run before the
 * QGuiApplication is built, because Qt reads the platform variable then. hasDisplay asks
 * afterwards which platform Qt really loaded.
 */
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

// The framework list borrows argv's own pointers, so argv must outlive it.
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
            // The list of all words leaves out argv[0], so its word i is argv[i + 1]; the raw
            // bytes are passed on, not the decoded text.
            split.framework.push_back(argv[i + 1]);
            continue;
        }
        split.job << split.all.mid(i, words);
        // The loop's own ++i adds the last step: a switch at 2 spanning 2 words sets i to 3, and
        // the scan goes on at 4.
        i += words - 1;
    }
    return split;
}

void useOffscreenWithoutDisplay(const std::vector<char*>& frameworkArguments)
{
    // A variable set to an empty string counts as unset.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // "-display" is read by the X11 platform only; a "-platform" named there
    // wins over the environment by itself.
    const bool displayNamed = std::any_of(frameworkArguments.begin(), frameworkArguments.end(),
                                          [](const char* a) { return std::strcmp(a, "-display") == 0; });
    // The final 1 overwrites, so a QT_QPA_PLATFORM that exists but is empty is replaced too.
    if (!displayNamed && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The value column is padded to eight characters even for a switch that takes none, so the names
// line up.
QString usageText()
{
    QString text = QStringLiteral(
        "usage: stampwell [photo or folder ...]\n"
        "       stampwell -f <photo or folder> -o <output folder> [-w <saved setup>] [-t jpeg|webp] [-r]\n"
        "       stampwell --help | --version\n"
        "\n"
        "Without arguments Stampwell opens its window; photos and folders named on the\n"
        "command line are watermarked as if dropped on it. With -f it runs one job:\n"
        "the photo, or every photo of the folder, is watermarked with the saved setup\n"
        "named by -w (or the start-up setup) into the output folder, and the program\n"
        "quits without showing a window.\n"
        "\n"
        "The job's switches (letters in either case, in any order):\n");
    // From the switch table, so a switch added there is never left out here.
    for (const engine::JobSwitch& s : engine::jobSwitches())
        text += QStringLiteral("  -%1 %2 %3\n")
                    .arg(QLatin1Char(s.letter))
                    .arg(engine::takesValue(s) ? QStringLiteral("<value>") : QString(), -8)
                    .arg(QLatin1String(s.names));
    text += QStringLiteral(
        "\n"
        "Photos read: JPEG, TIFF, PNG, GIF, BMP, camera raw files, HEIC, HEIF, AVIF and\n"
        "WebP; outputs are JPEG or WebP files.\n"
        "Exit status: 0 done, 1 done with messages, 2 the job could not start, 128 + the\n"
        "signal's number when it was stopped.\n"
        "The manual page tells more: man stampwell");
    return text;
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
