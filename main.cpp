// Stampwell: start-up, the application's open step (with a command-line job
// when one is given), the main window, then the event loop.
#include "app/app.h"
#include "app/application.h"
#include "app/build_settings.h"
#include "app/gui_runners.h"
#include "app/interface_icons.h"
#include "app/sheet_and_options.h"
#include "app/start_up.h"
#include "editor/behaviour/saved_setup_windows.h"
#include "editor/layout/watermark.h"
#include "engine/ui/cp_win.h"
#include "interactive/interactive_win.h"
#include "platform/stop_signals.h"
#include "services/service_windows.h"

#include <cstdio>

int main(int argc, char** argv)
{
    app::LaunchArguments launch = app::splitArguments(argc, argv);
    {
        const engine::CommandLine line = engine::parseCommandLine(launch.all);
        if (line.wantsVersion) {
            std::printf("Stampwell %s\n", qPrintable(app::VersionText(app::buildSettings())));
            return 0;
        }
        if (line.wantsHelp) {
            std::printf("%s\n", qPrintable(app::usageText()));
            return 0;
        }
    }

    // A stopped program, job or window, removes its work files and ends its
    // children before it exits with 128 + the signal's number.
    platform::installStopSignals();

    app::useOffscreenWithoutDisplay(launch.framework);
    int frameworkArgc = int(launch.framework.size());
    launch.framework.push_back(nullptr);
    app::StampwellApplication application(frameworkArgc, launch.framework.data());
    QCoreApplication::setApplicationName(QStringLiteral("Stampwell"));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(app::programIcon(size)));
    QApplication::setWindowIcon(icon);
    const bool display = app::hasDisplay();

    app::App& program = app::App::instance();
    program.setArguments(QCoreApplication::arguments().mid(1) + launch.job);
    program.enableAutoQuit = [] { QGuiApplication::setQuitOnLastWindowClosed(true); };
    const engine::CommandLine line = engine::parseCommandLine(program.arguments());

    try {
        app::_Startup();
        app::installSheetAndOptions();
        editor::installSetupEditor();
        editor::installSavedSetupWindows();
        interactive::installInteractiveWindow();
        services::installServiceWindows();
        engine::ui::installProgressWindow();
        // A job shows no window, with a display or without: nobody may be there.
        if (display && !line.hasJob)
            app::installGuiRunners();
        // From here on a job's messages go to standard error, not to boxes.
        if (line.hasJob)
            program.beginJobReporting();
        program.Event_Open();
    } catch (...) {
        // Start-up itself has no guard: its failure is reported like any
        // uncaught one, and the program goes on.
        const platform::UnhandledFailure failure = app::describeCurrentFailure();
        program.Event_UnhandledException(&failure);
    }

    if (line.hasJob) {
        const int status = program.job() == app::App::Job::Ran ? program.exitStatus() : 2;
        program.endJobReporting();
        return status;
    }
    if (!display) {
        std::fprintf(stderr, "stampwell: %s\n%s\n",
                     line.documents.isEmpty() ? "there is no display to show the window on"
                                              : "opening photos needs a display; run a job with -f instead",
                     qPrintable(app::usageText()));
        return 2;
    }

    app::_MakeDefaultView();
    const int status = application.exec();
    // The job's reporter puts back sinks that are statics made after the
    // application object: it must go before they do.
    program.endJobReporting();
    return status;
}
