/*
 * Stands the program up for each shell test and takes it down again. SetUp gives it a new data
 * home, a fresh settings model and a reset App, then replaces the engine calls, window hooks,
 * opener and quit with lambdas that append to the fixture's lists. A test runs the open step
 * through startWith and reads those lists. TearDown takes the hooks out because they hold the
 * fixture's this, which ends with the test.
 */
#include "shell_fixture.h"

#include "app/menu.h"
#include "app/service_hooks.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/special_folders.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QImage>

void writeTestJpeg(const QString& path, int width, int height)
{
    testing_support::writeGradientJpeg(path, {width, height}, QColor(30, 60, 120), QColor(200, 140, 60));
}

void ShellTest::SetUp()
{
    dataHome = testing_support::freshFolder(QStringLiteral("home"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
    settings::resetModel();

    app::App& program = app::App::instance();
    // The recorders below go on after the reset and the two set-up calls, so that nothing those
    // calls install can replace them.
    program.reset();
    program._NewAppInstance();
    program._ApplicationAddMenuHandlers();
    program.writeError = [this](const QString& line) { errorLines << line; };
    program.quit = [this](int code) { quits << code; };
    // A null destination is recorded as "(ask)", so a test can tell a job with no output given,
    // "MarkImg /a.jpg -> (ask)", from one with a path.
    program.engine.MarkImg = [this](const platform::FolderItem& s, const platform::FolderItem& d) {
        calls << QStringLiteral("MarkImg %1 -> %2").arg(s.path(), d.isNull() ? QStringLiteral("(ask)") : d.path());
    };
    program.engine.Markfld = [this](const platform::FolderItem& s, const platform::FolderItem& o) {
        calls << QStringLiteral("Markfld %1 -> %2").arg(s.path(), o.isNull() ? QStringLiteral("(ask)") : o.path());
    };

    app::ServiceHooks& h = app::serviceHooks();
    // The closure keeps the bare pointer to name, so pass string literals only, which live as long
    // as the program.
    const auto record = [this](const char* name) { return [this, name] { calls << QLatin1String(name); }; };
    h.showSetupEditor = record("SetupEditor");
    h.showSavedSetupSave = record("SavedSetupSave");
    h.showSavedSetupSaveNamed = record("SavedSetupSaveNamed");
    h.showSavedSetupLoad = record("SavedSetupLoad");
    h.showInteractiveWindow = [this](bool modal) {
        // The path is read when the hook runs, so the entry shows the item set at that moment.
        calls << QStringLiteral("InterActiveWin ") + Prefs::interactiveItem1.path() + (modal ? QString() : QStringLiteral(" (not modal)"));
    };
    h.showAbout = record("About");
    h.showHelp = record("HelpWin");
    h.showFeedback = [this](int type) { calls << QStringLiteral("FeedbackWin %1").arg(type); };
    h.showUpdateCheck = record("UpdateProjectWin");
    h.showUpdatePrompt = record("CheckUpdateWin");
    h.rateMyAppStart = [] {};
    h.showSelectionSheet = record("SelectWindow");
    h.showOptionsDialog = record("OptionsWindow");
    platform::setOpenSink([this](const QString& target) { calls << QStringLiteral("open ") + target; });
    platform::setBringToFront([this] { calls << QStringLiteral("front"); });
}

void ShellTest::TearDown()
{
    // The window goes first, while the App and the hooks are still in place.
    delete app::MainWindow::current();
    app::App::instance().reset();
    app::serviceHooks() = {};
    // Swallows what is opened after the test instead of writing to a list that is gone.
    platform::setOpenSink([](const QString&) {});
    platform::setBringToFront(nullptr);
    platform::setResourceFolder(QString());
}

QString ShellTest::dataFolder() const { return dataHome + QStringLiteral("/Stampwell"); }

void ShellTest::startWith(const QStringList& arguments)
{
    app::App::instance().setArguments(arguments);
    app::App::instance().Event_Open();
}

app::MainWindow* ShellTest::mainWindow() { return app::MainWindow::instance(); }

void ShellTest::prepareDataFolderWithoutArchive()
{
    QDir().mkpath(dataFolder() + QStringLiteral("/Support"));
    testing_support::writeAll(dataFolder() + QStringLiteral("/Support/exiftool"), "#!/bin/sh\n");
}

void drop(QWidget* target, const QStringList& paths)
{
    // The events keep only a pointer to the mime data. It can live on the stack because sendEvent
    // returns after the target has handled the event.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    // The drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}
