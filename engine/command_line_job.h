#pragma once
// A batch job named on the command line: "-f" the source image file or
// folder, "-w" a saved setup, "-o" the output, "-t" the output format, "-r"
// the folder's subfolders too. Reading the arguments, checking the job against
// the disk and the setup library, and running it through the folder batch or
// the per-file pipeline; nothing here shows a window.
#include "kit/kit.h"
#include "platform/folder_item.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>

namespace engine {

struct CommandLine {
    // An argument starting "-psn": the desktop launched the program; no job.
    bool desktopLaunch = false;
    // A job's switch appeared, so the arguments ask for a job.
    bool hasJob = false;
    std::optional<QString> source;       // "-f"
    std::optional<QString> setupName;    // "-w"
    std::optional<QString> output;       // "-o"
    std::optional<QString> outputFormat; // "-t": jpeg or webp
    bool subfolders = false;             // "-r"
    // Bare file arguments outside a job: documents opened with the program.
    QStringList documents;
    // Within a job, the words that are neither a switch nor a switch's value.
    QStringList unknown;
    // A switch that takes a value but ends the arguments, as it was typed.
    std::optional<QString> withoutValue;
    bool wantsHelp = false;    // "--help" or "-h"
    bool wantsVersion = false; // "--version"
};

// The job's switches, one row each: a switch that takes a value names where
// the value goes, one that takes none the flag it sets. To add a switch, add
// its field to CommandLine and its row to the table in command_line_job.cpp.
struct JobSwitch {
    char letter; // "-" and the letter, in either case
    std::variant<std::optional<QString> CommandLine::*, bool CommandLine::*> target;
    const char* names; // what the value names, for the messages ("the folder for the watermarked images")
};
bool takesValue(const JobSwitch& jobSwitch);
// The row of a switch as typed, or null when the word is none.
const JobSwitch* findJobSwitch(const QString& word);
// Every row, in the table's order: the help lists them.
std::span<const JobSwitch> jobSwitches();
// How many words the job's switch at that place takes up: 0 when the word is
// no switch of a job, 1 for a switch without a value (or at the end), 2 for
// a switch and its value.
int jobSwitchWords(const QStringList& arguments, qsizetype at);

// Reads the arguments (without the program's own name). The job's switches
// may stand anywhere and in any order; one that takes a value takes the next
// argument verbatim, and given twice, the later one counts.
CommandLine parseCommandLine(const QStringList& arguments);

// A job that can run.
struct JobPlan {
    platform::FolderItem source;
    // The output folder, or for a single-file job the output file or folder.
    platform::FolderItem output;
    bool folderJob = false;
    // A single-file job whose output is a folder: the file is written into it
    // under the name outputNameFor gives.
    bool intoFolder = false;
    // Trimmed; empty runs with the setup loaded at start-up.
    QString setupName;
    // An index of the preferences' format list: the one "-t" names, else the preferences'.
    int32_t outputFormat = 0;
    // A folder job takes its subfolders' photos too, as with "Include subfolders".
    bool subfolders = false;
};

// Checks a job; the text is a one-line reason when it cannot run. Relative
// paths are read against currentFolder. Needs the data folder to be set.
std::variant<JobPlan, QString> planJob(const CommandLine& line, const QString& currentFolder);

// The output name of a source written into a folder: the renaming rule
// (prefix, base or running number, suffix) when renaming is on, then the
// format's extension rule (".jpeg" added unless the name ends in "jpeg" or
// "jpg"; ".webp" unless it ends in "webp"). With numbering on, takeNumber
// takes the running number from the options file
// (AppCore::TakeRunningNumber); without it, the number stays.
QString outputNameFor(const QString& sourceName, bool takeNumber, kit::OutputFormat format);

// One line per file: its position in the batch and its name.
QString progressLine(const QString& name, int position, int count);

struct JobCalls {
    std::function<void(const platform::FolderItem& source, const platform::FolderItem& destination)> MarkImg;
    std::function<void(const platform::FolderItem& folder, const platform::FolderItem& output)> Markfld;
    std::function<void(const QString& line)> progress;
};

enum class JobEnd {
    Ran,
    // The job could not start, said before any photo: the setup would do
    // nothing (WaterVars::SetupIsEmpty, "Please setup your watermark" and the
    // setup file), or its outputs would be numbered and the numbering is
    // used up.
    NothingToDo,
};

// Loads the named setup and takes the plan's output format (for this run:
// a job saves no preference), then runs the batch or the single file.
JobEnd runJob(const JobPlan& plan, const JobCalls& calls);

} // namespace engine
