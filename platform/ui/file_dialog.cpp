/*
 * Builds the open, save and folder dialogs on QFileDialog and reports the path the user chose.
 * Each constructor sets the mode, the starting place and, for save and folder dialogs, the prompt,
 * then widens the name field. accept puts a folder still to be made in newFolder_, which
 * chosenPath prefers to Qt's own selection. Each time the dialog is shown it is placed over its
 * owner.
 */
#include "platform/ui/file_dialog.h"

#include "platform/file_types.h"
#include "platform/ui/placement.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <vector>

namespace platform::ui {

namespace {

// Moves every item of the grid one row down and puts `widget` alone in the
// first row, across all columns.
void insertTopRow(QGridLayout* grid, QWidget* widget)
{
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    // The grid is emptied completely before anything goes back, so no shifted item lands on one
    // still waiting. An item at row 2 spanning two rows returns at row 3 with the same span.
    const int columns = std::max(1, grid->columnCount());
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed p{};
        // The position must be read before takeAt, after which index 0 means the next item. takeAt
        // hands over ownership, and addItem below gives it back.
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    grid->addWidget(widget, 0, 0, 1, columns);
    for (const Placed& p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
}

} // namespace

QString dialogFilter(const QStringList& fileTypes)
{
    // All patterns form one filter: "*.png" and "*.jpg" give "Images (*.png *.jpg)". With no
    // patterns the empty filter leaves the files unrestricted.
    const QStringList patterns = platform::dialogNameFilters(fileTypes);
    return patterns.isEmpty() ? QString()
                              : QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

FileDialog::FileDialog(const OpenFileRequest& request, QWidget* owner)
    : QFileDialog(owner, request.title, QString(), dialogFilter(request.fileTypes)), owner_(owner)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    startAt(request.initialFolder);
    keepFieldWidth();
}

FileDialog::FileDialog(const SaveFileRequest& request, QWidget* owner)
    : QFileDialog(owner, QString(), request.initialFolder, dialogFilter(request.fileTypes)), owner_(owner)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeReplacing);
    showPrompt(request.title, request.prompt);
    // The name is selected after the base constructor has set the folder, so a bare file name
    // refers to that folder.
    if (!request.suggestedName.isEmpty())
        selectFile(request.suggestedName);
    keepFieldWidth();
}

FileDialog::FileDialog(const FolderRequest& request, QWidget* owner)
    : QFileDialog(owner), owner_(owner), mayBeNew_(request.mayBeNew)
{
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    showPrompt(request.title, request.prompt);
    startAt(request.initialFolder);
    keepFieldWidth();
}

void FileDialog::accept()
{
    // Qt refuses a typed folder that does not exist ("Directory not found");
    // a dialog for a new folder answers it, for the caller to make.
    const QStringList typed = selectedFiles();
    // Only the last folder of the path may be missing. For "work/new" the dialog accepts if "work"
    // is a folder; if "work" is missing too, the path goes on to Qt's check.
    if (mayBeNew_ && typed.size() == 1) {
        const QFileInfo folder(typed.first());
        if (!folder.exists() && QFileInfo(folder.absolutePath()).isDir()) {
            newFolder_ = folder.absoluteFilePath();
            // Calls QDialog's accept directly, as QFileDialog's would refuse the missing folder.
            QDialog::accept();
            return;
        }
    }
    QFileDialog::accept();
}

void FileDialog::startAt(const QString& folderOrFile)
{
    if (folderOrFile.isEmpty())
        return;
    const QFileInfo info(folderOrFile);
    // Anything that is not an existing folder is taken as a file: "plans/a.png" opens "plans" with
    // "a.png" preselected.
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
    } else {
        setDirectory(info.absolutePath());
        selectFile(info.fileName());
    }
}

void FileDialog::showPrompt(const QString& title, const QString& prompt)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // A native dialog has no room of ours: the prompt becomes its title.
    if (!prompt.isEmpty() && !grid) {
        setWindowTitle(prompt);
        return;
    }
    // Without a title the prompt serves as both window title and label.
    setWindowTitle(title.isEmpty() ? prompt : title);
    if (prompt.isEmpty())
        return;
    prompt_ = new QLabel(prompt, this);
    prompt_->setObjectName(QStringLiteral("promptLabel"));
    prompt_->setWordWrap(true);
    insertTopRow(grid, prompt_);
}

void FileDialog::keepFieldWidth()
{
    // Room for a path's start even at the dialog's smallest.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->setMinimumWidth(kFieldCharacters * QFontMetrics(field->font()).averageCharWidth());
}

QString FileDialog::chosenPath() const
{
    // A cancelled dialog may still have a selection, so the result is tested first.
    if (result() != QDialog::Accepted)
        return QString();
    if (!newFolder_.isEmpty())
        return newFolder_;
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // owner_ is a QPointer and reads as null if the owner has been destroyed meanwhile.
    placeOver(this, owner_);
}

} // namespace platform::ui
