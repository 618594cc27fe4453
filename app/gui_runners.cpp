#include "app/gui_runners.h"

#include "app/main_window.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/msgbox.h"
#include "platform/ui/control.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace app {

namespace {

QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    return MainWindow::current();
}

QString filterFor(const QStringList& types)
{
    const QStringList patterns = platform::dialogNameFilters(types);
    return patterns.isEmpty() ? QString() : QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

void installGuiRunners()
{
    platform::setMsgSink([](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Stampwell"), platform::ui::displayText(text), QMessageBox::Ok,
                        dialogParent());
        box.exec();
    });

    platform::DialogRunners& d = platform::dialogs();
    d.ask = [](const platform::Question& q) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Stampwell"), platform::ui::displayText(q.message), QMessageBox::NoButton,
                        dialogParent());
        box.setInformativeText(platform::ui::displayText(q.explanation));
        QPushButton* action = box.addButton(q.actionCaption, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(q.cancelCaption, QMessageBox::RejectRole);
        QPushButton* alternate =
            q.alternateCaption.isEmpty() ? nullptr : box.addButton(q.alternateCaption, QMessageBox::DestructiveRole);
        box.setDefaultButton(action);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == action)
            return platform::Answer::Action;
        if (alternate && box.clickedButton() == alternate)
            return platform::Answer::Alternate;
        return platform::Answer::Cancel;
    };
    d.runModal = [](std::function<void()> show) { platform::ui::showAndWait(std::move(show)); };
    d.openFile = [](const platform::OpenFileRequest& r) {
        return QFileDialog::getOpenFileName(dialogParent(), r.title, QString(), filterFor(r.fileTypes));
    };
    d.saveFile = [](const platform::SaveFileRequest& r) {
        QFileDialog dialog(dialogParent(), r.title.isEmpty() ? r.prompt : r.title, r.initialFolder,
                           filterFor(r.fileTypes));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.askBeforeReplacing);
        dialog.setLabelText(QFileDialog::FileName, r.prompt.isEmpty() ? QStringLiteral("Name:") : r.prompt);
        if (!r.suggestedName.isEmpty())
            dialog.selectFile(r.suggestedName);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                         : QString();
    };
    d.selectFolder = [](const platform::FolderRequest& r) {
        QFileDialog dialog(dialogParent(), r.title.isEmpty() ? r.prompt : r.title);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!r.prompt.isEmpty())
            dialog.setLabelText(QFileDialog::FileName, r.prompt);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                         : QString();
    };

    platform::setBringToFront([] {
        QWidget* w = QApplication::activeWindow() ? QApplication::activeWindow() : MainWindow::current();
        if (w) {
            w->raise();
            w->activateWindow();
        }
    });
}

} // namespace app
