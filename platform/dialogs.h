#pragma once
// Replaceable runners for everything that waits on the user: question boxes,
// modal windows and the file and folder dialogs. The GUI installs real
// dialogs; tests install scripted answers, so nothing in a test blocks.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// A message dialog with a message, an explanation, an action button and Cancel.
struct Question {
    QString message;
    QString explanation;
    QString actionCaption;
    QString cancelCaption = QStringLiteral("Cancel");
    QString alternateCaption; // empty: no third button
    // The button Return presses; a question whose action cannot be undone
    // leaves it to Cancel.
    bool cancelIsDefault = false;
};
enum class Answer { Action, Cancel, Alternate };

struct OpenFileRequest {
    QString title;
    QStringList fileTypes; // names from the file type table
    QString initialFolder; // a folder, or a file to start at; empty: the runner's choice
};
struct SaveFileRequest {
    QString prompt;
    QString title;
    QStringList fileTypes;
    QString suggestedName;
    QString initialFolder;
    // The dialog's own question before replacing a file; off where the caller
    // asks about the name it really writes.
    bool askBeforeReplacing = true;
};
struct FolderRequest {
    QString title;
    QString prompt;
    QString initialFolder; // empty: the runner's choice
    // A typed folder that does not exist, in one that does, is answered
    // (for the caller to make) rather than refused.
    bool mayBeNew = false;
};

// The colour dialog: it starts at a colour and shows a prompt.
struct ColorRequest {
    QColor start;
    QString prompt;
};
struct ColorChoice {
    QColor colour; // the start colour when cancelled
    bool ok = false;
};

struct DialogRunners {
    std::function<Answer(const Question&)> ask;
    // Runs a modal window's event handling until it closes.
    std::function<void(std::function<void()> show)> runModal;
    // Each answers an absolute path, or an empty text when the user cancelled.
    std::function<QString(const OpenFileRequest&)> openFile;
    std::function<QString(const SaveFileRequest&)> saveFile;
    std::function<QString(const FolderRequest&)> selectFolder;
    std::function<ColorChoice(const ColorRequest&)> selectColor;
};

// The installed runners. Until the GUI installs its own, questions answer
// Cancel, dialogs answer "cancelled" and modal windows are just shown.
DialogRunners& dialogs();

// Installs runners for the lifetime of the object (tests); restores the old ones.
class ScopedDialogs {
public:
    explicit ScopedDialogs(DialogRunners runners);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    DialogRunners previous_;
};

Answer ask(const Question& question);
QString openFileDialog(const OpenFileRequest& request);
QString saveFileDialog(const SaveFileRequest& request);
QString selectFolderDialog(const FolderRequest& request);
void runModal(std::function<void()> show);
ColorChoice selectColorDialog(const ColorRequest& request);

} // namespace platform
