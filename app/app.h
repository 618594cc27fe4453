#pragma once
// The application object: the application's events, one handler per menu
// command, the drop dispatch and the command-line job. The fields the whole
// program shares (KCr, XAvailable, WMName, WMfilePath, CurrentVersionQOR) and
// the settings methods live in its core, settings::appCore().
#include "app/job_reporter.h"
#include "engine/command_line_job.h"
#include "platform/failures.h"
#include "platform/folder_item.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace app {

class MainWindow;

class App {
public:
    // The running application object (the accessor `App`).
    static App& instance();

    // Set by the open-document event.
    bool GotDropped = false;

    // --- application events ---
    void Event_Open();
    void Event_OpenDocument(const platform::FolderItem& item);
    void Event_EnableMenuItems();
    bool Event_UnhandledException(const platform::UnhandledFailure* failure);

    // --- menu handlers (true: the command was carried out) ---
    bool _AppleAbout_Action();
    bool _QORHome_Action();
    bool _QORSupport_Action();
    bool _QORDownloads_Action();
    bool _FileSave_Action();
    bool _FileLoad_Action();
    bool _HelpCheckforupdates_Action();
    bool _HelpBuiltinHelp_Action();
    bool _HelpRequestNewFeature_Action();
    bool _HelpSubmitaBug_Action();
    bool _HelpSendComment_Action();
    bool _FileNew_Action();
    bool _PreferencesMenu_Action();

    // --- methods of the shell ---
    void CheckX();
    void ProcessDrop(const platform::FolderItem& item);
    void ProcessCommandLine();
    void GetFocusMacOnly();

    // --- start-up ---
    // Creates the menu bar and ties the program's hooks to this object.
    void _NewAppInstance();
    // Binds each menu item name to its handler.
    void _ApplicationAddMenuHandlers();
    // Runs the handler bound to the name (letter case ignored) as the
    // framework does: a failure it lets through reaches Event_UnhandledException.
    bool runMenuCommand(const QString& name);

    // The arguments the program was started with (without its own name).
    void setArguments(const QStringList& arguments) { arguments_ = arguments; }
    const QStringList& arguments() const { return arguments_; }

    // The command-line job: messages go to standard error from the start of
    // a run whose arguments hold a job, until the job is refused.
    void beginJobReporting();
    void endJobReporting();
    enum class Job { None, Refused, Ran };
    Job job() const { return job_; }
    // 0, or 1 when a job ran and any message was raised in the run.
    int exitStatus() const { return job_ == Job::Ran && reporter_ && reporter_->raised() > 0 ? 1 : 0; }

    // The main window has opened: hand the documents named on the command
    // line to the drop dispatch.
    void mainWindowOpened(MainWindow& window);
    // Hands dropped items to ProcessDrop one after another once the drop
    // event has returned, so the drag source never waits for a batch. The
    // call is dropped when the context object goes first.
    void dropLater(QObject* context, const std::vector<platform::FolderItem>& items, const QString& handler,
                   const QString& message);

    // A job runs (a folder batch or a single photo): what starts another job
    // or changes the setup is held back, and dropped or opened items wait in
    // a queue. When it ends, the controls come back and the queue is handled.
    void jobRunning(bool running);
    bool isJobRunning() const { return jobRunning_; }
    // Quit, or the main window closing: a job running then would go on
    // with no window to show it, so the program stops here as a stop signal
    // stops it (only whole photos stay, no work folder, no exiftool) and
    // exits. Returns at once while no job runs.
    void stopBatchToQuit();

    // Where the program's own lines go (standard error), the framework's
    // quit, its automatic quit, and the engine's two entry points: the
    // program installs the real ones, tests record.
    std::function<void(const QString& line)> writeError;
    std::function<void(int exitCode)> quit;
    std::function<void()> enableAutoQuit;
    engine::JobCalls engine;

    // Back to the state of a new object (tests).
    void reset();

private:
    App();
    using Handler = bool (App::*)();
    QHash<QString, std::pair<QString, Handler>> menuHandlers_; // folded name -> handler name, method
    QStringList arguments_;
    std::unique_ptr<JobReporter> reporter_;
    Job job_ = Job::None;
    bool jobRunning_ = false;
    std::vector<platform::FolderItem> queued_;
};

} // namespace app
