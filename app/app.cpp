/*
 * Routes start-up, opened documents, dropped items and the command-line job through one shared
 * object to the engine. _NewAppInstance installs the hooks by which the menu bar and the engine
 * call back; Event_Open loads the settings and then runs ProcessCommandLine. A dropped item goes
 * through ProcessDrop to the engine or the interactive window; while jobRunning_ is set it waits
 * in queued_ until jobRunning(false) hands it back through the event loop. job_ and reporter_ stay
 * in place after the job, since exitStatus() reads both when the program quits.
 */
#include "app/app.h"

#include "app/build_settings.h"
#include "app/main_window.h"
#include "app/menu.h"
#include "app/service_hooks.h"
#include "engine/pipeline.h"
#include "engine/services.h"
#include "engine/setup_pictures.h"
#include "platform/desktop.h"
#include "platform/escaped_text.h"
#include "platform/msgbox.h"
#include "platform/special_folders.h"
#include "platform/stop_signals.h"
#include "platform/ui/placement.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "settings/support_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <cstdio>
#include <stdexcept>

namespace app {

App& App::instance()
{
    static App app;
    return app;
}

App::App() { reset(); }

// Doubles as the constructor's body, so a new object and a reset one start from the same values.
// The bindings in menuHandlers_ are kept.
void App::reset()
{
    GotDropped = false;
    arguments_.clear();
    reporter_.reset();
    job_ = Job::None;
    jobRunning_ = false;
    queued_.clear();
    writeError = [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); };
    quit = [](int code) { QCoreApplication::exit(code); };
    enableAutoQuit = [] {};
    engine.MarkImg = [](const platform::FolderItem& s, const platform::FolderItem& d) { WaterVars::MarkImg(s, d); };
    engine.Markfld = [](const platform::FolderItem& s, const platform::FolderItem& o) { WaterVars::Markfld(s, o); };
    engine.progress = nullptr;
}

// Start-up -------------------------------------------------------------------

void App::_NewAppInstance()
{
    Menu& bar = Menu::instance();
    bar.enableMenuItems = [] { App::instance().Event_EnableMenuItems(); };
    bar.command = [](const QString& name) { App::instance().runMenuCommand(name); };
    platform::setUnhandledExceptionHook(
        [](const platform::UnhandledFailure& failure) { App::instance().Event_UnhandledException(&failure); });
    // The engine opens the setup editor through the shell's hook.
    engine::services().showSetupEditor = [] { callHook(serviceHooks().showSetupEditor); };
    engine::services().jobRunning = [](bool running) { App::instance().jobRunning(running); };
    bar.quitting = [] { App::instance().stopBatchToQuit(); };
    // Dialogs with no other window to belong to open over the main window.
    platform::ui::setMainWindowSource([]() -> QWidget* { return MainWindow::current(); });
}

void App::Event_Open()
{
    platform::guard(QStringLiteral("startup error 001  App.open"), [this] {
        settings::AppCore& core = settings::appCore();
        // The throw leaves the lambda at once: without a data folder no settings are read and no
        // command-line job starts.
        if (platform::applicationDataFolder().isEmpty())
            throw std::runtime_error("no application-data folder");
        Prefs::appStoreFolder = platform::FolderItem(platform::dataFolder());
        settings::PrepareDataFolder(Prefs::appStoreFolder);
        core.CurrentVersionQOR = VersionText(buildSettings());
        CheckX();
        // Element separator, factory defaults, WMName, the default setup
        // "DefaultWatermark.swlss", then the options file: in this order, so
        // the options file has the last word.
        core.OpenSettings();
        if (enableAutoQuit)
            enableAutoQuit();
        // Runs last because the job switches Prefs::InteractiveMode off, and options loaded
        // afterwards could switch it on again.
        ProcessCommandLine();
    });
}

void App::CheckX()
{
    // The Aqua menu test holds on this desktop.
    settings::appCore().XAvailable = true;
}

void App::GetFocusMacOnly() { platform::bringToFront(); }

// Events ---------------------------------------------------------------------

void App::Event_OpenDocument(const platform::FolderItem& item)
{
    platform::guard(QStringLiteral("error in app.openDocument"), [&] {
        GotDropped = true;
        ProcessDrop(item);
    });
}

bool App::Event_UnhandledException(const platform::UnhandledFailure* failure)
{
    if (!failure)
        return false;
    platform::MsgBox(failure->text());
    return false;
}

// Drops ----------------------------------------------------------------------

void App::ProcessDrop(const platform::FolderItem& item)
{
    // Tested before anything else, so a waiting item is stored as it came. The setup and the item
    // are checked when it is handed in again, against the settings of that moment.
    if (jobRunning_) {
        queued_.push_back(item);
        return;
    }
    platform::guard(QStringLiteral("Error in app.processDrop"), [&] {
        if (WaterVars::SetupIsEmpty()) {
            engine::reportUnreadablePictures(); // why a picture mark does not count
            platform::MsgBox(QStringLiteral("please Configure your Watermark First"));
            return;
        }
        if (item.isNull())
            throw std::invalid_argument("no item to process");
        // Folders are sorted out before the interactive box is read, so a folder is marked as a
        // batch even when the box is ticked.
        if (item.Directory()) {
            engine.Markfld(item, platform::FolderItem());
            return;
        }
        if (MainWindow::instance()->InteractiveBox()->Value()) {
            // The hook is passed no item, so both fields must be set before it is called. Clearing
            // interactiveItem2 keeps a value from an earlier photo from standing beside the new
            // one.
            Prefs::interactiveItem1 = item;
            Prefs::interactiveItem2 = platform::FolderItem();
            callHook(serviceHooks().showInteractiveWindow, true);
            GetFocusMacOnly();
            return;
        }
        engine.MarkImg(item, platform::FolderItem());
    });
}

void App::dropLater(QObject* context, const std::vector<platform::FolderItem>& items, const QString& handler,
                    const QString& message)
{
    // The lambda holds copies of the items and texts, because it runs from the event loop after
    // the caller's own have gone.
    QMetaObject::invokeMethod(
        context,
        [items, handler, message] {
            platform::runHandler(handler, [&] {
                platform::guard(message, [&] {
                    for (const platform::FolderItem& item : items)
                        App::instance().ProcessDrop(item);
                });
            });
        },
        Qt::QueuedConnection);
}

void App::jobRunning(bool running)
{
    jobRunning_ = running;
    if (MainWindow* window = MainWindow::current())
        window->holdForJob(running);
    Menu::instance().refresh();
    if (running || queued_.empty())
        return;
    // Once the job's handler has returned, as a drop of these items.
    std::vector<platform::FolderItem> items;
    // The swap empties queued_ before the items are handed on, so none is handled twice: with
    // three waiting, items holds three and queued_ none. Whatever arrives during a later job
    // starts a new queue.
    items.swap(queued_);
    // With a window open, closing it discards the pending call; otherwise the application object
    // carries the call.
    QObject* context = MainWindow::current() ? static_cast<QObject*>(MainWindow::current()) : QCoreApplication::instance();
    if (context)
        dropLater(context, items, QStringLiteral("App.jobRunning"), QStringLiteral("Error in app.processDrop"));
}

void App::stopBatchToQuit()
{
    if (jobRunning_)
        platform::stopNow(exitStatus());
}

// The command-line job ----------------------------------------------------------

void App::beginJobReporting()
{
    // An existing reporter is kept. A second one would save the first one's sinks as the previous
    // ones, and its count of raised messages would start again at 0.
    if (!reporter_)
        reporter_ = std::make_unique<JobReporter>([this](const QString& line) {
            // Looked up for each line, so a writeError replaced after the reporter was made still
            // takes effect.
            if (writeError)
                writeError(line);
        });
}

void App::endJobReporting() { reporter_.reset(); }

void App::ProcessCommandLine()
{
    platform::guard(QStringLiteral("Error in process command line"), [this] {
        const engine::CommandLine line = engine::parseCommandLine(arguments_);
        if (!line.hasJob)
            return;
        const auto plan = engine::planJob(line, QDir::currentPath());
        if (const QString* reason = std::get_if<QString>(&plan)) {
            // No reporter exists yet at this point, so the reason goes straight to writeError and
            // has to be escaped here.
            job_ = Job::Refused;
            if (writeError)
                writeError(platform::escapedForTerminal(QStringLiteral("stampwell: ") + *reason));
            return;
        }
        beginJobReporting();
        // The job's untick is not stored in the options file.
        Prefs::InteractiveMode = false;
        if (MainWindow* window = MainWindow::current())
            window->clearInteractiveBoxForJob();
        // Works on a copy, so the progress function serves this job alone and the engine member
        // keeps its own. reporter_ is set by beginJobReporting above, which the lambda relies on.
        engine::JobCalls calls = engine;
        calls.progress = [this](const QString& text) { reporter_->line(text); };
        // A failure the guard reports counts as a message: the status is 1.
        job_ = Job::Ran;
        // A setup that would do nothing: the job could not start.
        if (engine::runJob(std::get<engine::JobPlan>(plan), calls) == engine::JobEnd::NothingToDo)
            job_ = Job::Refused;
    });
}

void App::mainWindowOpened(MainWindow& window)
{
    // The arguments are parsed again here, and documents are taken only when they hold no job, so
    // ProcessCommandLine and this method never both act on one command line.
    const engine::CommandLine line = engine::parseCommandLine(arguments_);
    if (line.hasJob || line.documents.isEmpty())
        return;
    // Paths are made absolute now, not in the delayed call. Started in /home/pics, "../a.jpg"
    // becomes "/home/a.jpg".
    std::vector<platform::FolderItem> documents;
    for (const QString& path : line.documents)
        documents.emplace_back(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    // Once the window is on screen where the window system put it, so the
    // dialogs these raise can open over it.
    QPointer<MainWindow> opened(&window);
    // The window may be closed before it is on screen; the QPointer is null then and the documents
    // are let go.
    platform::ui::whenOnScreen(&window, [documents, opened] {
        if (!opened)
            return;
        for (const platform::FolderItem& item : documents)
            platform::runHandler(QStringLiteral("App.Event_OpenDocument"),
                                 [&] { App::instance().Event_OpenDocument(item); });
    });
}

} // namespace app
