#include "engine/command_line_job.h"

#include "engine/output_names.h"
#include "engine/pending_output.h"
#include "engine/progress.h"
#include "engine/services.h"
#include "engine/setup_pictures.h"
#include "platform/msgbox.h"
#include "settings/app_core.h"
#include "settings/library.h"
#include "settings/model.h"

#include <QDir>

namespace engine {

namespace {

bool isSwitch(const QString& argument, char letter)
{
    return argument.size() == 2 && argument[0] == QLatin1Char('-') &&
           argument[1].toLower() == QLatin1Char(letter);
}

bool isJobSwitch(const QString& argument)
{
    return isSwitch(argument, 'f') || isSwitch(argument, 'w') || isSwitch(argument, 'o');
}

// A value counts only when it holds something.
std::optional<QString> present(const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        return value;
    return std::nullopt;
}

QString absolute(const QString& path, const QString& currentFolder)
{
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The batch's progress as lines: one per file, its position and its name.
class ProgressLines : public BatchProgress {
public:
    explicit ProgressLines(std::function<void(const QString&)> write) : write_(std::move(write)) {}
    void begin(int count) override { count_ = count; }
    void showItem(const QString& name, const QString&, int position) override
    {
        write_(progressLine(name, position, count_));
    }
    void end(const BatchTally&) override {}

private:
    std::function<void(const QString&)> write_;
    int count_ = 0;
};

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (const QString& a : arguments)
        if (a.startsWith(QStringLiteral("-psn")))
            line.desktopLaunch = true;

    qsizetype first = -1;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (isSwitch(arguments[i], 'f')) {
            first = i;
            break;
        }

    if (first < 0) {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& a = arguments[i];
            if (isJobSwitch(a)) {
                line.hasJob = true; // "-w" or "-o" without "-f": an incomplete job
                ++i;                // its value is no document
            }
            else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
                line.wantsHelp = true;
            else if (a == QLatin1String("--version"))
                line.wantsVersion = true;
            else if (!a.startsWith(QLatin1Char('-')))
                line.documents << a;
        }
    } else {
        line.hasJob = true;
        if (first + 1 < arguments.size())
            line.source = arguments[first + 1];
        for (qsizetype i = first + 2; i < arguments.size(); ++i) {
            const QString& a = arguments[i];
            if (isSwitch(a, 'f'))
                break; // a second job is not read
            std::optional<QString>* slot = isSwitch(a, 'w') ? &line.setupName
                                           : isSwitch(a, 'o') ? &line.output
                                                              : nullptr;
            if (slot && i + 1 < arguments.size())
                *slot = arguments[++i];
        }
    }
    if (line.desktopLaunch)
        line.hasJob = false;
    return line;
}

std::variant<JobPlan, QString> planJob(const CommandLine& line, const QString& currentFolder)
{
    const std::optional<QString> sourceText = present(line.source);
    const std::optional<QString> outputText = present(line.output);
    if (!sourceText)
        return QStringLiteral("\"-f\" is missing: name the image file or folder to watermark");
    if (!outputText)
        return QStringLiteral("\"-o\" is missing: name the folder for the watermarked images");

    JobPlan plan;
    plan.source = platform::FolderItem(absolute(*sourceText, currentFolder));
    plan.output = platform::FolderItem(absolute(*outputText, currentFolder));
    if (!plan.source.Exists())
        return QStringLiteral("the source %1 does not exist").arg(quoted(plan.source.path()));
    if (!plan.output.Exists())
        return QStringLiteral("the output %1 does not exist").arg(quoted(plan.output.path()));

    plan.setupName = line.setupName.value_or(QString()).trimmed();
    if (!plan.setupName.isEmpty()) {
        const std::optional<QString> fileName = settings::libraryFileName(plan.setupName);
        const platform::FolderItem setup =
            fileName ? settings::findLibraryFile(*fileName + QStringLiteral(".swlss")) : platform::FolderItem();
        if (setup.isNull())
            return QStringLiteral("there is no saved setup named %1 in %2")
                .arg(quoted(plan.setupName), quoted(settings::libraryFolder().path()));
        // Loaded, it would leave the start-up setup in place without a word.
        if (!settings::setupFileReadable(setup))
            return QStringLiteral("the saved setup %1 is damaged (empty, cut short or no setup): %2")
                .arg(quoted(plan.setupName), quoted(setup.path()));
    }

    plan.folderJob = plan.source.Directory();
    if (plan.folderJob) {
        if (!plan.output.Directory())
            return QStringLiteral("the output %1 is not a folder").arg(quoted(plan.output.path()));
        // By identity: a link, "..", a bind mount or another spelling on a
        // case-insensitive file system still reaches the originals.
        if (platform::sameFile(plan.source, plan.output))
            return QStringLiteral("the output folder is the source folder %1: name another folder with -o")
                .arg(quoted(plan.source.path()));
        return plan;
    }

    plan.intoFolder = plan.output.Directory();
    platform::FolderItem chosen = plan.output;
    if (plan.intoFolder) {
        chosen = outputFileIn(plan.output, outputNameFor(plan.source.Name(), false));
        if (chosen.isNull())
            return invalidOutputNameMessage(plan.source.path());
    }
    const platform::FolderItem destination = chosen.Parent().Child(writtenName(chosen.Name()));
    if (platform::sameFile(destination, plan.source))
        return QStringLiteral("the output would replace the source %1: name another folder with -o")
            .arg(quoted(plan.source.path()));
    return plan;
}

QString outputNameFor(const QString& sourceName, bool takeNumber)
{
    if (takeNumber)
        return withJpegExtension(takeOutputName(sourceName).name);
    const int32_t number = Prefs::renameimagenumber;
    const QString name = Prefs::renameimage ? renamedName(sourceName) : sourceName;
    Prefs::renameimagenumber = number;
    return withJpegExtension(name);
}

QString progressLine(const QString& name, int position, int count)
{
    return QStringLiteral("[%1/%2] %3").arg(position).arg(count).arg(name);
}

JobEnd runJob(const JobPlan& plan, const JobCalls& calls)
{
    if (!plan.setupName.isEmpty())
        WaterVars::SavedSetupsLoadIndividual(plan.setupName);
    if (WaterVars::SetupIsEmpty()) {
        reportUnreadablePictures(); // why a picture mark does not count
        const platform::MessageSubject subject(settings::appCore().WMfilePath);
        refuseEmptySetup();
        return JobEnd::NothingToDo;
    }
    if (plan.folderJob) {
        removeAbandonedOutputs(plan.output);
        // The batch reports each file on the job's progress lines, not in a window.
        ProgressLines lines(calls.progress ? calls.progress : [](const QString&) {});
        struct Restore {
            std::function<BatchProgress*()>& hook;
            std::function<BatchProgress*()> saved = hook;
            ~Restore() { hook = std::move(saved); }
        } restore{services().batchProgress};
        services().batchProgress = [&lines] { return static_cast<BatchProgress*>(&lines); };
        calls.Markfld(plan.source, plan.output);
        return JobEnd::Ran;
    }
    const platform::FolderItem destination =
        plan.intoFolder ? outputFileIn(plan.output, outputNameFor(plan.source.Name(), true)) : plan.output;
    if (destination.isNull()) {
        platform::MsgBox(invalidOutputNameMessage(plan.source.path()));
        return JobEnd::Ran;
    }
    removeAbandonedOutputs(destination.Parent());
    if (calls.progress)
        calls.progress(progressLine(plan.source.Name(), 1, 1));
    calls.MarkImg(plan.source, destination);
    return JobEnd::Ran;
}

} // namespace engine
