#pragma once
// A batch job named on the command line: "-f" the source image file or
// folder, "-w" a saved setup, "-o" the output. Reading the arguments, checking
// the job against the disk and the setup library, and running it through the
// folder batch or the per-file pipeline; nothing here shows a window.
#include "platform/folder_item.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace engine {

struct CommandLine {
    // An argument starting "-psn": the desktop launched the program; no job.
    bool desktopLaunch = false;
    // "-f", "-w" or "-o" appeared, so the arguments ask for a job.
    bool hasJob = false;
    std::optional<QString> source;    // "-f"
    std::optional<QString> setupName; // "-w"
    std::optional<QString> output;    // "-o"
    // Bare file arguments outside a job: documents opened with the program.
    QStringList documents;
    bool wantsHelp = false;    // "--help" or "-h"
    bool wantsVersion = false; // "--version"
};

// Reads the arguments (without the program's own name). "-f", "-w" and "-o"
// (any letter case) each take the next argument verbatim; what comes before
// the first "-f" is not part of the job; a later "-w" or "-o" wins over an
// earlier one; a second "-f" ends the job.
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
};

// Checks a job; the text is a one-line reason when it cannot run. Relative
// paths are read against currentFolder. Needs the data folder to be set.
std::variant<JobPlan, QString> planJob(const CommandLine& line, const QString& currentFolder);

// The output name of a source written into a folder: the renaming rule
// (prefix, base or running number, suffix) when renaming is on, then ".jpeg"
// added unless the name ends in "jpeg" or "jpg". With numbering on,
// takeNumber takes the running number from the options file
// (AppCore::TakeRunningNumber); without it, the number stays.
QString outputNameFor(const QString& sourceName, bool takeNumber);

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

// Loads the named setup, then runs the batch or the single file.
JobEnd runJob(const JobPlan& plan, const JobCalls& calls);

} // namespace engine
