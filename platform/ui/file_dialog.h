#pragma once
// The program's open, save and folder dialogs. A request's prompt is shown
// above the folder view, not as the name field's label, so the field keeps
// its width; the dialog opens over the window it belongs to.
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QPointer>

class QLabel;

namespace platform::ui {

class FileDialog : public QFileDialog {
public:
    FileDialog(const OpenFileRequest& request, QWidget* owner);
    FileDialog(const SaveFileRequest& request, QWidget* owner);
    FileDialog(const FolderRequest& request, QWidget* owner);

    // The chosen path after the dialog was accepted; empty otherwise.
    QString chosenPath() const;
    // The name field is never narrower than this many average characters.
    static constexpr int kFieldCharacters = 30;

    // The prompt above the folder view; null when there is none (no prompt,
    // or a native dialog, which shows the prompt as its title).
    QLabel* promptLabel() const { return prompt_; }
    QWidget* owner() const { return owner_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPrompt(const QString& title, const QString& prompt);
    void startAt(const QString& folderOrFile);
    void keepFieldWidth();

    QPointer<QWidget> owner_;
    QLabel* prompt_ = nullptr;
    bool mayBeNew_ = false;
    QString newFolder_; // the typed folder that does not exist yet
};

// The name filter for a dialog offering these types of the file type table.
QString dialogFilter(const QStringList& fileTypes);

} // namespace platform::ui
