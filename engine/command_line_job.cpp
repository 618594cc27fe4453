/*
 * Turns command-line words into a job in three steps. parseCommandLine only sorts the words;
 * planJob checks them against the disk and the setup library and returns either a JobPlan or the
 * reason it cannot run; runJob carries the plan out through the calls it is given. One table of
 * switches drives the parsing, the word counts and the switch names in the messages. planJob tries
 * an output name without using up a running number, and runJob takes the number for a single file
 * written into a folder.
 */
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
#include "settings/output_format.h"

#include <QDir>
#include <QScopedValueRollback>
#include <stdexcept>

namespace engine {

namespace {

// The type of the member pointer tells the two kinds of switch apart: an optional string takes a
// value, a bool does not. Letters must be lower case here, because findJobSwitch lowers the typed
// letter before comparing.
constexpr JobSwitch kJobSwitches[] = {
    {'f', &CommandLine::source, "the image file or folder to watermark"},
    {'w', &CommandLine::setupName, "a saved setup"},
    {'o', &CommandLine::output, "the folder for the watermarked images"},
    {'t', &CommandLine::outputFormat, "the output format, jpeg or webp"},
    {'r', &CommandLine::subfolders, "the photos of the folder's subfolders too"},
};

// For letters written in the code, such as the 'f' and 'o' planJob asks for; one without a row in
// the table throws.
const JobSwitch& row(char letter)
{
    for (const JobSwitch& s : kJobSwitches)
        if (s.letter == letter)
            return s;
    throw std::logic_error("no such switch");
}

// "-f, -w, -o and -r"
QString switchList()
{
    QStringList names;
    for (const JobSwitch& s : kJobSwitches)
        names << QStringLiteral("-") + QLatin1Char(s.letter);
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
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
    // Works on the text alone and follows no links: "../out" read against "/data/in" becomes
    // "/data/out", and an absolute path ignores currentFolder.
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The batch's progress as lines: one per file, its position and its name.
class ProgressLines : public BatchProgress {
public:
    // write must hold a function, since showItem calls it unchecked; runJob passes one that does
    // nothing when the caller wants no progress.
    explicit ProgressLines(std::function<void(const QString&)> write) : write_(std::move(write)) {}
    // Has to come before showItem, or the lines give 0 as the count.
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

bool takesValue(const JobSwitch& jobSwitch)
{
    return std::holds_alternative<std::optional<QString> CommandLine::*>(jobSwitch.target);
}

const JobSwitch* findJobSwitch(const QString& word)
{
    // The word must be exactly two characters: "-F" is a switch, while "-fa.jpg" and "-out" are
    // not. The pointer returned leads into the static table, so it stays valid.
    if (word.size() != 2 || word[0] != QLatin1Char('-'))
        return nullptr;
    for (const JobSwitch& s : kJobSwitches)
        if (word[1].toLower() == QLatin1Char(s.letter))
            return &s;
    return nullptr;
}

std::span<const JobSwitch> jobSwitches() { return kJobSwitches; }

int jobSwitchWords(const QStringList& arguments, qsizetype at)
{
    // value() gives an empty string for a place outside the list, which matches no switch and so
    // counts as 0 words.
    const JobSwitch* s = findJobSwitch(arguments.value(at));
    if (!s)
        return 0;
    return takesValue(*s) && at + 1 < arguments.size() ? 2 : 1;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QStringList others;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (const JobSwitch* s = findJobSwitch(a)) {
            line.hasJob = true;
            // A value is taken whatever it looks like, and ++i steps over it: "-f -o x" makes "-o"
            // the source and leaves "x" among the others.
            if (const auto* flag = std::get_if<bool CommandLine::*>(&s->target))
                line.**flag = true;
            else if (jobSwitchWords(arguments, i) == 2)
                line.*std::get<std::optional<QString> CommandLine::*>(s->target) = arguments[++i];
            else
                line.withoutValue = a;
        } else if (a.startsWith(QStringLiteral("-psn"))) {
            line.desktopLaunch = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            line.wantsHelp = true;
        } else if (a == QLatin1String("--version")) {
            line.wantsVersion = true;
        } else {
            others << a;
        }
    }
    // Decided after the loop, so that a desktop launch overrides a job's switches wherever they
    // stand.
    if (line.desktopLaunch)
        line.hasJob = false;
    if (line.hasJob) {
        // Words starting with a dash are kept here, so planJob can refuse a mistyped switch;
        // outside a job they are dropped below.
        line.unknown = others;
        return line;
    }
    for (const QString& a : others)
        if (!a.startsWith(QLatin1Char('-')))
            line.documents << a;
    return line;
}

std::variant<JobPlan, QString> planJob(const CommandLine& line, const QString& currentFolder)
{
    // Checked before the missing switches: a trailing "-o" leaves output unset and would otherwise
    // be reported as not given. findJobSwitch has a row for this word because parseCommandLine
    // stores it only after a match.
    if (line.withoutValue)
        return QStringLiteral("%1 has no value: name %2")
            .arg(quoted(*line.withoutValue), QLatin1String(findJobSwitch(*line.withoutValue)->names));
    if (!line.unknown.isEmpty())
        return QStringLiteral("%1 is not part of a job, which takes %2").arg(quoted(line.unknown.first()), switchList());
    const auto missing = [](char letter) {
        return QStringLiteral("\"-%1\" is missing: name %2").arg(QChar::fromLatin1(letter)).arg(QLatin1String(row(letter).names));
    };
    // An empty value counts as none, so -f "" gets the same message as no "-f" at all.
    const std::optional<QString> sourceText = present(line.source);
    const std::optional<QString> outputText = present(line.output);
    if (!sourceText)
        return missing('f');
    if (!outputText)
        return missing('o');

    JobPlan plan;
    // The preference is only read here, as the default when "-t" is absent; runJob is what sets
    // it.
    plan.outputFormat = Prefs::OutputFormat;
    if (line.outputFormat) {
        const std::optional<int32_t> chosen = settings::outputFormatIndexOf(*line.outputFormat);
        if (!chosen)
            return QStringLiteral("\"-t\" takes jpeg or webp, not %1").arg(quoted(*line.outputFormat));
        plan.outputFormat = *chosen;
    }
    const kit::OutputFormat format = settings::outputFormatOf(plan.outputFormat);
    plan.source = platform::FolderItem(absolute(*sourceText, currentFolder));
    plan.output = platform::FolderItem(absolute(*outputText, currentFolder));
    if (!plan.source.Exists())
        return QStringLiteral("the source %1 does not exist").arg(quoted(plan.source.path()));
    if (!plan.output.Exists())
        return QStringLiteral("the output %1 does not exist").arg(quoted(plan.output.path()));

    // No "-w", an empty value and one of spaces alone all end up empty, which skips the library
    // checks and later the loading.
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
    // Copied for a single file too, where runJob does not read it.
    plan.subfolders = line.subfolders;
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
        // Passing false leaves the running number as it is: planning needs a name only for the
        // checks, and the job may still be refused.
        chosen = outputFileIn(plan.output, outputNameFor(plan.source.Name(), false, format));
        if (chosen.isNull())
            return invalidOutputNameMessage(plan.source.path());
    }
    const platform::FolderItem destination = chosen.Parent().Child(writtenName(chosen.Name(), format));
    // Compares files, not folders as for a folder job: a single file may be written beside its
    // source as long as the name differs.
    if (platform::sameFile(destination, plan.source))
        return QStringLiteral("the output would replace the source %1: name another folder with -o")
            .arg(quoted(plan.source.path()));
    return plan;
}

QString outputNameFor(const QString& sourceName, bool takeNumber, kit::OutputFormat format)
{
    // When takeOutputName gives no name, the source's own name is used, still with the format's
    // extension rule.
    if (takeNumber)
        return withOutputExtension(takeOutputName(sourceName).value_or(OutputName{sourceName, std::nullopt}).name, format);
    // Saved and put back around renamedName, so whatever that call does to the running number is
    // undone and trying a name uses up none.
    const int32_t number = Prefs::renameimagenumber;
    const QString name = Prefs::renameimage ? renamedName(sourceName) : sourceName;
    Prefs::renameimagenumber = number;
    return withOutputExtension(name, format);
}

QString progressLine(const QString& name, int position, int count)
{
    // The name goes in last, so a "%2" inside a file name is printed as it stands.
    return QStringLiteral("[%1/%2] %3").arg(position).arg(count).arg(name);
}

// The output format and the loaded setup stay in force on return, while the progress hook and
// IncludeSubfolders are put back. Markfld must be set for a folder job and MarkImg for a single
// file; only progress may be empty.
JobEnd runJob(const JobPlan& plan, const JobCalls& calls)
{
    // The model's, for the pipeline; never written to the options file by a job.
    Prefs::OutputFormat = plan.outputFormat;
    // Has to come before the check for an empty setup, which must judge the named setup and not
    // the one loaded at start-up.
    if (!plan.setupName.isEmpty())
        WaterVars::SavedSetupsLoadIndividual(plan.setupName);
    if (WaterVars::SetupIsEmpty()) {
        reportUnreadablePictures(); // why a picture mark does not count
        const platform::MessageSubject subject(settings::appCore().WMfilePath);
        refuseEmptySetup();
        return JobEnd::NothingToDo;
    }
    // Its outputs would take numbers that are gone.
    if ((plan.folderJob || plan.intoFolder) && refuseUsedUpNumbering())
        return JobEnd::NothingToDo;
    if (plan.folderJob) {
        removeAbandonedOutputs(plan.output);
        // The batch reports each file on the job's progress lines, not in a window.
        ProgressLines lines(calls.progress ? calls.progress : [](const QString&) {});
        // Puts the hook back on each way out of this block, exceptions included. It is declared
        // after lines and so destroyed before it, which keeps the hook from outliving the object
        // it refers to. hook must stay the first member, because saved is copied from it.
        struct Restore {
            std::function<BatchProgress*()>& hook;
            std::function<BatchProgress*()> saved = hook;
            ~Restore() { hook = std::move(saved); }
        } restore{services().batchProgress};
        services().batchProgress = [&lines] { return static_cast<BatchProgress*>(&lines); };
        // "-r" ticks the box for this job alone: the options file keeps the user's choice.
        const QScopedValueRollback subfolders(Prefs::IncludeSubfolders, Prefs::IncludeSubfolders || plan.subfolders);
        calls.Markfld(plan.source, plan.output);
        return JobEnd::Ran;
    }
    // The running number is taken only now, after the refusals above, so a job they stop uses
    // none. When the output is a file, its path is used as given and the renaming rule plays no
    // part.
    const platform::FolderItem destination =
        plan.intoFolder
        ? outputFileIn(plan.output, outputNameFor(plan.source.Name(), true, settings::outputFormatOf(plan.outputFormat)))
        : plan.output;
    // The number just taken may differ from the one planJob tried, so the name is checked anew.
    if (destination.isNull()) {
        platform::MsgBox(invalidOutputNameMessage(plan.source.path()));
        return JobEnd::Ran;
    }
    removeAbandonedOutputs(destination.Parent());
    // No batch reports a single file, so its one line is written here, as in "[1/1] a.jpg".
    if (calls.progress)
        calls.progress(progressLine(plan.source.Name(), 1, 1));
    calls.MarkImg(plan.source, destination);
    return JobEnd::Ran;
}

} // namespace engine
