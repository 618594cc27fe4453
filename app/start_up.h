#pragma once
// The steps of start-up around the application's open step.
#include <QString>
#include <QStringList>
#include <vector>

namespace app {

class MainWindow;

// The command line split in two: the job's switches with their values reach
// only the program, wherever they stand; the rest goes to the framework,
// which takes its own options (-platform, -display) out of it.
struct LaunchArguments {
    std::vector<char*> framework; // argv[0] and the words that are not the job's
    QStringList job;              // the job's switches and their values, in order
    QStringList all;              // every word after argv[0]
};
LaunchArguments splitArguments(int argc, char** argv);

// With neither DISPLAY nor WAYLAND_DISPLAY, Qt's offscreen platform is used
// (unless a platform is named, or a display with -display), so a job runs on a machine
// without a screen.
void useOffscreenWithoutDisplay(const std::vector<char*>& frameworkArguments);
// After the application exists: whether its windows reach a screen.
bool hasDisplay();

QString usageText();

// The file type table, the application object with its menu bar, and the
// menu handlers bound to the item names.
void _Startup();
// The main window, created as the first window.
MainWindow* _MakeDefaultView();

} // namespace app
