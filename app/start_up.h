#pragma once
// The steps of start-up around the application's open step.
#include <QString>
#include <QStringList>

namespace app {

class MainWindow;

// The command line split in two: what comes before a job ("-f") may hold the
// framework's own options; the job's arguments reach only the program.
struct LaunchArguments {
    int frameworkCount = 1; // argv[0] and the arguments before "-f"
    QStringList job;        // "-f" and everything after it
};
LaunchArguments splitArguments(int argc, char** argv);

// With neither DISPLAY nor WAYLAND_DISPLAY, Qt's offscreen platform is used
// (unless a platform is named), so a job runs on a machine without a screen.
void useOffscreenWithoutDisplay();
// After the application exists: whether its windows reach a screen.
bool hasDisplay();

QString usageText();

// The file type table, the application object with its menu bar, and the
// menu handlers bound to the item names.
void _Startup();
// The main window, created as the first window.
MainWindow* _MakeDefaultView();

} // namespace app
