#include "engine/metadata_copy.h"

#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "platform/stop_signals.h"
#include "settings/setup_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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
            throw std::runtime_error("no plain name for the metadata source");
        path_ = link;
    }
    const QString& path() const { return path_; }

private:
    std::optional<platform::ScratchFolder> folder_;
    QString path_;
};

// The copy moves the source's ExifImageWidth/Height (EXIF or XMP) into EXIF
// and makes XMP tiff:ImageWidth/ImageLength from the source's own size. Each
// redirection writes the same tag only where the copy does (a source without
// the tag leaves it unwritten), and being later on the line it wins.
QStringList copiedSizesAre(const QSize& size)
{
    const QString w = QString::number(size.width()), h = QString::number(size.height());
    return {QStringLiteral("-ExifIFD:ExifImageWidth<${ExifImageWidth;$_=%1}").arg(w),
            QStringLiteral("-ExifIFD:ExifImageHeight<${ExifImageHeight;$_=%1}").arg(h),
            QStringLiteral("-XMP-tiff:ImageWidth<${ImageWidth;$_=%1}").arg(w),
            QStringLiteral("-XMP-tiff:ImageHeight<${ImageHeight;$_=%1}").arg(h)};
}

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

QStringList metadataCopyArguments(const QString& sourcePath, const QString& destinationPath, bool keepResolution,
                                  const QSize& outputSize)
{
    QStringList args{QStringLiteral("-overwrite_original"), QStringLiteral("-tagsFromFile"), sourcePath,
                     // IFD1 is the thumbnail's directory; its tags would land elsewhere without it.
                     QStringLiteral("--IFD1:all"), QStringLiteral("--ThumbnailImage"), QStringLiteral("--PreviewImage"),
                     QStringLiteral("--JpgFromRaw"),
                     // No embedded image may carry the unmarked picture along: exiftool's preview
                     // family, and XMP's images, which travel inside structures the family
                     // does not reach, and Google's original image and depth map.
                     QStringLiteral("--Preview:all"), QStringLiteral("--XMP-xmp:Thumbnails"),
                     QStringLiteral("--XMP-xmp:PageInfo"), QStringLiteral("--XMP-GImage:all"),
                     QStringLiteral("--XMP-GDepth:all")};
    if (!keepResolution)
        args << QStringLiteral("--XResolution") << QStringLiteral("--YResolution") << QStringLiteral("--ResolutionUnit");
    if (outputSize.isValid())
        args << copiedSizesAre(outputSize);
    args << destinationPath;
    return args;
}

CopyHandOver::CopyHandOver(SessionCopy copy) : copy_(std::move(copy)), previous_(currentHandOver())
{
    currentHandOver() = this;
}

CopyHandOver::~CopyHandOver() { currentHandOver() = previous_; }

bool runMetadataCopy(const QString& program, const QStringList& arguments)
{
    std::optional<bool> done;
    if (CopyHandOver* hand = currentHandOver())
        done = hand->copy(program, arguments);
    else if (ExiftoolBatch* batch = currentBatch())
        done = batch->copy(program, arguments);
    if (done)
        return *done;
    const platform::ProcessResult result = platform::runProcess(program, arguments);
    return result.started && result.exitCode == 0;
}

// One long-running exiftool. Each command ends with an echo of its status and
// a numbered "-execute", whose "{readyN}" line closes the command's output.
struct ExiftoolBatch::Session {
    std::unique_ptr<platform::ProcessSession> process;
    bool unstartable = false;     // it would not start for a process of its own either
    bool reportsNoStatus = false; // too old to echo a command's status
    int commands = 0;
};

ExiftoolBatch::ExiftoolBatch() : previous_(currentBatch()) { currentBatch() = this; }

ExiftoolBatch::~ExiftoolBatch()
{
    currentBatch() = previous_;
    for (auto& [program, session] : sessions_) {
        if (session->process)
            session->process->finish(QByteArrayLiteral("-stay_open\nFalse\n"));
    }
}

std::optional<bool> ExiftoolBatch::copy(const QString& program, const QStringList& arguments)
{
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
    if (!s.process) {
        if (s.unstartable)
            return false;
        s.process = platform::startSession(program, {QStringLiteral("-stay_open"), QStringLiteral("True"),
                                                     QStringLiteral("-@"), QStringLiteral("-")});
        if (!s.process) {
            s.unstartable = true;
            return false;
        }
    }
    const QByteArray number = QByteArray::number(++s.commands);
    QByteArray input;
    for (const QString& a : arguments)
        input += a.toUtf8() + '\n';
    input += QByteArrayLiteral("-echo3\n{status=${status}}\n-execute") + number + '\n';
    const std::optional<QByteArray> answer = s.process->exchange(input, QByteArrayLiteral("{ready") + number + '}');
    if (!answer) {
        // The program ended under this command: the next one starts afresh.
        s.process.reset();
        return false;
    }
    const QByteArray statusTag = QByteArrayLiteral("{status=");
    const qsizetype at = answer->lastIndexOf(statusTag);
    const qsizetype end = at < 0 ? -1 : answer->indexOf('}', at);
    bool ok = false;
    const int status = end < 0 ? 0 : answer->mid(at + statusTag.size(), end - at - statusTag.size()).toInt(&ok);
    if (!ok) {
        // An exiftool older than its "${status}" echo cannot say how a command
        // went: from here on every copy runs as a process of its own.
        s.process->finish(QByteArrayLiteral("-stay_open\nFalse\n"));
        s.process.reset();
        s.reportsNoStatus = true;
        return std::nullopt;
    }
    return status == 0;
}

} // namespace engine

namespace engine {

void copyMetadata(const platform::FolderItem& source, const platform::FolderItem& destination, const QSize& outputSize,
                  const settings::PrefsValues& prefs)
{
    try {
        // The data folder's launcher first, then exiftool from the search path;
        // a missing part of the data folder is named only when neither is there.
        const engine::SupportTool support = engine::supportTool(prefs.appStoreFolder);
        const QString onSearchPath = QStringLiteral("exiftool");
        if (support.path.isEmpty() && QStandardPaths::findExecutable(onSearchPath).isEmpty()) {
            platform::MsgBox(support.missing);
            return;
        }
        const engine::PlainSourcePath plainSource(source.path());
        const QStringList args = engine::metadataCopyArguments(plainSource.path(), destination.path(), prefs.OrginalDPI,
                                                               outputSize);
        const engine::ExiftoolWorkFile workFile(destination.path());
        if (!support.path.isEmpty() && engine::runMetadataCopy(support.path, args))
            return;
        if (engine::runMetadataCopy(onSearchPath, args))
            return;
        throw std::runtime_error("no exiftool could copy the metadata");
    } catch (...) {
        platform::MsgBox(QStringLiteral("Error in copyMetaData"));
    }
}

} // namespace engine

namespace WaterVars {

void copyMetaData(const platform::FolderItem& source, const platform::FolderItem& destination, const QSize& outputSize)
{
    engine::copyMetadata(source, destination, outputSize, settings::currentPrefs());
}

} // namespace WaterVars
