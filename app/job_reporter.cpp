/*
 * Swaps the program's message, dialog and viewer functions for ones that write escaped lines or do
 * nothing, for as long as the object lives. The constructor saves what was installed and the
 * destructor puts it back, so of two reporters the one made last has to go first.
 */
#include "app/job_reporter.h"

#include "engine/services.h"
#include "platform/escaped_text.h"

namespace app {

JobReporter::JobReporter(LineSink writeLine) : writeLine_(std::move(writeLine))
{
    previousMessages_ = platform::setMsgSink([this](const QString& text) { raise(text); });
    previousDialogs_ = platform::dialogs();
    platform::DialogRunners& d = platform::dialogs();
    d.ask = [this](const platform::Question& q) {
        raise(q.message + QStringLiteral(" (answered: ") + q.cancelCaption + QLatin1Char(')'));
        return platform::Answer::Cancel;
    };
    // The function that would show the window is dropped uncalled, so nothing waits for an answer.
    d.runModal = [this](std::function<void()>) { raise(QStringLiteral("a window would wait for an answer; skipped")); };
    d.openFile = [this](const platform::OpenFileRequest& r) {
        raise(QStringLiteral("a file dialog would open (") + r.title + QStringLiteral("); skipped"));
        return QString();
    };
    d.saveFile = [this](const platform::SaveFileRequest& r) {
        raise(QStringLiteral("a save dialog would open (") + r.title + QStringLiteral("); skipped"));
        return QString();
    };
    d.selectFolder = [this](const platform::FolderRequest& r) {
        raise(QStringLiteral("a folder dialog would open (") + r.title + QStringLiteral("); skipped"));
        return QString();
    };
    // A job opens no output in a viewer and no web page.
    previousOpen_ = platform::setOpenSink([](const QString&) {});
    // Replaced by an empty lambda, not a null function, so a call to it stays valid and does
    // nothing.
    previousSetupEditor_ = std::exchange(engine::services().showSetupEditor, [] {});
}

JobReporter::~JobReporter()
{
    engine::services().showSetupEditor = std::move(previousSetupEditor_);
    platform::setOpenSink(std::move(previousOpen_));
    platform::dialogs() = std::move(previousDialogs_);
    platform::setMsgSink(std::move(previousMessages_));
}

void JobReporter::line(const QString& text) const
{
    if (writeLine_)
        writeLine_(platform::escapedForTerminal(text));
}

void JobReporter::raise(const QString& text)
{
    // Counted before writing, so the message affects the exit status even when no line sink is
    // set.
    ++raised_;
    // A message about a photo names it on its own line, unless it does already.
    const QString subject = platform::unnamedSubject(text);
    // "cannot be read" raised for /p/a.jpg becomes "stampwell: cannot be read: /p/a.jpg".
    line(QStringLiteral("stampwell: ") + text + (subject.isEmpty() ? QString() : QStringLiteral(": ") + subject));
}

} // namespace app
