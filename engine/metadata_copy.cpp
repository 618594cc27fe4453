#include "engine/metadata_copy.h"

#include "engine/copy_gate.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "platform/stop_signals.h"
#include "platform/write_room.h"
#include "settings/setup_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Each thread has its own: a worker of a folder batch keeps its own sessions.
ExiftoolBatch*& currentBatch()
{
    thread_local ExiftoolBatch* batch = nullptr;
    return batch;
}

CopyHandOver*& currentHandOver()
{
    thread_local CopyHandOver* hand = nullptr;
    return hand;
}

// A copy of a large photo takes a second or two; a minute is far beyond it.
std::atomic<std::chrono::milliseconds::rep> timeLimit{60000};

// What exiftool said of a failure, its "Error: " left out: its counts are
// indented, the echoed status is in braces, its warnings are not the failure.
QString errorLines(const QByteArray& output)
{
    QStringList lines;
    for (QByteArray line : output.split('\n')) {
        if (line.startsWith("Error: "))
            line = line.mid(7);
        else if (line.isEmpty() || line.front() == ' ' || line.front() == '{' || line.startsWith("Warning: "))
            continue;
        lines << QString::fromUtf8(line).trimmed();
    }
    // The commands of one copy read the same source: a source they cannot read is said once.
    lines.removeDuplicates();
    return lines.join(QLatin1String("; "));
}

// An argument file takes one argument a line; exiftool drops empty lines and
// lines starting with "#", strips line ends and leading blanks.
bool passesThroughArgumentFile(const QString& argument)
{
    return !argument.isEmpty() && !argument.front().isSpace() && !argument.startsWith(QLatin1Char('#'))
        && !argument.contains(QLatin1Char('\n')) && !argument.contains(QLatin1Char('\r'));
}

// exiftool reads a -tagsFromFile name holding "%" as a pattern made from the
// target's name, and has no escape for it: such a source is read through a
// link with a plain name.
class PlainSourcePath {
public:
    explicit PlainSourcePath(const QString& path) : path_(path)
    {
        if (!path.contains(QLatin1Char('%')))
            return;
        folder_.emplace(QDir::tempPath());
        // The extension stays: exiftool tells some raw formats by it.
        const QString suffix = QFileInfo(path).suffix();
        const QString link = folder_->filePath(QStringLiteral("source")
                                               + (suffix.contains(QLatin1Char('%')) ? QString() : QLatin1Char('.') + suffix));
        if (!folder_->isValid() || link.contains(QLatin1Char('%'))
            || !QFile::link(QFileInfo(path).absoluteFilePath(), link))
            throw std::runtime_error("no link with a plain name could be made to the source");
        path_ = link;
    }
    const QString& path() const { return path_; }

private:
    std::optional<platform::ScratchFolder> folder_;
    QString path_;
};

// exiftool rewrites a file through a work file beside it; a stop that ends
// exiftool midway removes that file too.
class ExiftoolWorkFile {
public:
    explicit ExiftoolWorkFile(const QString& destination) : path_(destination + QStringLiteral("_exiftool_tmp"))
    {
        platform::watchStrayFile(path_);
    }
    ~ExiftoolWorkFile() { platform::unwatchStrayFile(path_); }
    ExiftoolWorkFile(const ExiftoolWorkFile&) = delete;
    ExiftoolWorkFile& operator=(const ExiftoolWorkFile&) = delete;

private:
    QString path_;
};

// The data folder's launcher, or the message that says which part of it is missing.
struct SupportTool {
    QString path;
    QString missing;
};

SupportTool supportTool(const platform::FolderItem& dataFolder)
{
    const platform::FolderItem support =
        dataFolder.isNull() ? platform::FolderItem() : dataFolder.Child(QStringLiteral("Support"));
    if (support.isNull())
        return {{}, QStringLiteral("Can not copy metadata, missing support folder (f=nil)")};
    if (!support.Exists())
        return {{}, QStringLiteral("Can not copy metadata, missing support folder (f.exists=false)")};
    const platform::FolderItem tool = support.Child(QStringLiteral("exiftool"));
    if (tool.isNull() || !tool.Exists())
        return {{}, QStringLiteral("Can not copy metadata, missing exiftool")};
    return {tool.path(), {}};
}

} // namespace

CopyHandOver::CopyHandOver(SessionCopy copy) : copy_(std::move(copy)), previous_(currentHandOver())
{
    currentHandOver() = this;
}

CopyHandOver::~CopyHandOver() { currentHandOver() = previous_; }

std::chrono::milliseconds copyTimeLimit() { return std::chrono::milliseconds(timeLimit.load()); }

QString copyTimeLimitText()
{
    return QStringLiteral("%1 seconds").arg(QString::number(double(copyTimeLimit().count()) / 1000.0, 'g', 3));
}

CopyTimeLimit::CopyTimeLimit(std::chrono::milliseconds limit) : previous_(copyTimeLimit())
{
    timeLimit = limit.count();
}

CopyTimeLimit::~CopyTimeLimit() { timeLimit = previous_.count(); }

CopyRun runMetadataCopy(const QString& program, const QStringList& arguments)
{
    std::optional<CopyRun> run;
    if (CopyHandOver* hand = currentHandOver())
        run = hand->copy(program, arguments);
    else if (ExiftoolBatch* batch = currentBatch())
        run = batch->copy(program, arguments);
    if (run)
        return *run;
    const platform::ProcessResult result = platform::runProcess(program, arguments, copyTimeLimit());
    if (!result.started)
        return {false, false, QStringLiteral("%1 could not be started").arg(program)};
    if (result.timedOut)
        return {false, true, {}};
    return {result.exitCode == 0, false, errorLines(result.standardError)};
}

// One long-running exiftool. Each command ends with an echo of its status and
// a numbered "-execute", whose "{readyN}" line closes the command's output.
struct ExiftoolBatch::Session {
    std::unique_ptr<platform::ProcessSession> process;
    bool unstartable = false;     // it would not start for a process of its own either
    bool reportsNoStatus = false; // too old to echo a command's status
    int commands = 0;
};

ExiftoolBatch::ExiftoolBatch(CopyGate* gate) : gate_(gate), previous_(currentBatch()) { currentBatch() = this; }

ExiftoolBatch::~ExiftoolBatch()
{
    currentBatch() = previous_;
    // A batch that stopped does not wait for its sessions' goodbyes: one of
    // them may be an exiftool that no longer reads.
    if (gate_ && gate_->isClosed())
        return;
    for (auto& [program, session] : sessions_) {
        if (session->process)
            session->process->finish(QByteArrayLiteral("-stay_open\nFalse\n"));
    }
}

std::optional<CopyRun> ExiftoolBatch::copy(const QString& program, const QStringList& arguments)
{
    // After a closed gate: unanswered when exiftool stopped answering, else
    // refused (the batch stopped and drops the photo).
    const auto shut = [this] {
        return gate_->isSilent() ? CopyRun{false, true, {}}
                                 : CopyRun{false, false, QStringLiteral("the batch stopped")};
    };
    if (gate_ && gate_->isClosed())
        return shut();
    for (const QString& a : arguments) {
        if (!passesThroughArgumentFile(a))
            return std::nullopt;
    }
    std::unique_ptr<Session>& slot = sessions_[program];
    if (!slot)
        slot = std::make_unique<Session>();
    Session& s = *slot;
    if (s.reportsNoStatus)
        return std::nullopt;
    const CopyRun unstartable{false, false, QStringLiteral("%1 could not be started").arg(program)};
    if (!s.process) {
        if (s.unstartable)
            return unstartable;
        s.process = platform::startSession(program, {QStringLiteral("-stay_open"), QStringLiteral("True"),
                                                     QStringLiteral("-@"), QStringLiteral("-")});
        if (!s.process) {
            s.unstartable = true;
            return unstartable;
        }
    }
    // Each command of the copy echoes its own status.
    const QByteArray number = QByteArray::number(++s.commands);
    const QByteArray echo = QByteArrayLiteral("-echo3\n{status=${status}}\n");
    QByteArray input;
    int commands = 1;
    for (const QString& a : arguments) {
        if (a == kNextCommand) {
            input += echo;
            ++commands;
        }
        input += a.toUtf8() + '\n';
    }
    input += echo + QByteArrayLiteral("-execute") + number + '\n';
    const std::chrono::milliseconds limit = copyTimeLimit();
    const auto asked = std::chrono::steady_clock::now();
    std::optional<QByteArray> answer;
    {
        // Left before the session may go below.
        const CopyPass pass(gate_, *s.process);
        if (!pass)
            return shut();
        answer = s.process->exchange(input, QByteArrayLiteral("{ready") + number + '}', limit);
    }
    if (gate_)
        gate_->noteAnswer(answer || std::chrono::steady_clock::now() - asked < limit);
    if (!answer) {
        // The program ended under this command, or was ended for taking too
        // long: the next one starts afresh.
        s.process.reset();
        if (gate_ && gate_->isClosed())
            return shut();
        if (std::chrono::steady_clock::now() - asked >= limit)
            return CopyRun{false, true, {}};
        return CopyRun{false, false, QStringLiteral("%1 ended during the copy").arg(program)};
    }
    const QByteArray statusTag = QByteArrayLiteral("{status=");
    bool ok = true, allDone = true;
    qsizetype from = 0;
    for (int c = 0; c < commands && ok; ++c) {
        const qsizetype at = answer->indexOf(statusTag, from);
        const qsizetype end = at < 0 ? -1 : answer->indexOf('}', at);
        ok = end >= 0;
        if (ok)
            allDone = answer->mid(at + statusTag.size(), end - at - statusTag.size()).toInt(&ok) == 0 && allDone;
        from = end + 1;
    }
    if (!ok) {
        // An exiftool older than its "${status}" echo cannot say how a command
        // went: from here on every copy runs as a process of its own.
        s.process->finish(QByteArrayLiteral("-stay_open\nFalse\n"));
        s.process.reset();
        s.reportsNoStatus = true;
        return std::nullopt;
    }
    return CopyRun{allDone, false, errorLines(*answer)};
}

} // namespace engine

namespace engine {

namespace {

// exiftool's failures to read or write a file, which the system has a reason for.
bool isFileError(const QString& said)
{
    static const QRegularExpression fileError(QStringLiteral("^Error (opening|creating|renaming|writing)"));
    return fileError.match(said).hasMatch();
}

CopyFailure failureOf(const CopyRun& run, const platform::FolderItem& source, const platform::FolderItem& destination)
{
    if (run.timedOut)
        return {0, QStringLiteral("exiftool gave no answer within %1").arg(copyTimeLimitText()), true};
    // exiftool does not say why the system refused a write: the room it
    // needed (the file once more, with the source's metadata) is tried.
    if (isFileError(run.said)) {
        const qint64 room = QFileInfo(destination.path()).size() + std::min<qint64>(source.Length(), 1 << 20);
        if (const int error = platform::writeError(destination.Parent().path(), room))
            return {error, platform::systemReason(error)};
    }
    // The hidden file exiftool wrote to means nothing to the user.
    QString said = run.said;
    said.remove(QStringLiteral(" - ") + destination.path());
    return {0, said.isEmpty() ? QStringLiteral("exiftool reported a failure") : said};
}

} // namespace

std::optional<CopyFailure> copyMetadata(const platform::FolderItem& source, const platform::FolderItem& destination,
                                        const QSize& outputSize, const settings::PrefsValues& prefs, bool upright,
                                        bool sourceDamaged)
{
    try {
        // The data folder's launcher first, then exiftool from the search path;
        // a missing part of the data folder is named only when neither is there.
        const engine::SupportTool support = engine::supportTool(prefs.appStoreFolder);
        const QString onSearchPath = QStringLiteral("exiftool");
        if (support.path.isEmpty() && QStandardPaths::findExecutable(onSearchPath).isEmpty()) {
            platform::MsgBox(support.missing);
            return std::nullopt;
        }
        const engine::PlainSourcePath plainSource(source.path());
        const engine::ExiftoolWorkFile workFile(destination.path());
        const auto copyIn = [&](CopyForm form) {
            const QStringList args = engine::metadataCopyArguments(form, plainSource.path(), destination.path(),
                                                                   prefs.OrginalDPI, outputSize, upright);
            CopyRun run;
            if (!support.path.isEmpty())
                run = engine::runMetadataCopy(support.path, args);
            // A stuck exiftool is not waited for twice.
            if (!run.done && !run.timedOut)
                run = engine::runMetadataCopy(onSearchPath, args);
            return run;
        };
        const CopyForm form = engine::copyFormFor(source.path());
        CopyRun run = copyIn(form);
        // Blocks exiftool copies whole but cannot rewrite (an EXIF entry that
        // points outside its block) go tag by tag: what it can read arrives.
        if (!run.done && !run.timedOut && form == CopyForm::Blocks)
            run = copyIn(CopyForm::TagByTagAfterBlocks);
        if (run.done)
            return std::nullopt;
        const CopyFailure failure = failureOf(run, source, destination);
        // A source the decoder found damaged (a cut GIF) may have no structure
        // left for exiftool to read: it has no metadata to bring, and its damage
        // is named where it is decoded. A stuck exiftool or a failure the
        // system has a reason for still stands.
        if (sourceDamaged && !run.timedOut && failure.errnoValue == 0)
            return std::nullopt;
        return failure;
    } catch (const std::bad_alloc&) {
        return CopyFailure{ENOMEM, platform::systemReason(ENOMEM)};
    } catch (const std::runtime_error& e) {
        return CopyFailure{0, QString::fromUtf8(e.what())};
    } catch (...) {
        return CopyFailure{0, QStringLiteral("the copy failed")};
    }
}

} // namespace engine

namespace WaterVars {

void copyMetaData(const platform::FolderItem& source, const platform::FolderItem& destination, const QSize& outputSize)
{
    if (engine::copyMetadata(source, destination, outputSize, settings::currentPrefs()))
        platform::MsgBox(QStringLiteral("Error in copyMetaData"));
}

} // namespace WaterVars
