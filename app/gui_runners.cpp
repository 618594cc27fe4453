/*
 * Connects the platform layer's requests for messages, questions, files, colours and windows to
 * real dialogs. installGuiRunners() stores a function for each kind of request; when called, it
 * opens the dialog, waits in exec() and turns the outcome into a plain value. The owner window can
 * close during that wait and delete the dialog, so a QPointer is checked before a result is read.
 */
#include "app/gui_runners.h"

#include "app/main_window.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/window.h"
#include "settings/remembered_places.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>

namespace app {

namespace {

// Runs a dialog made on the heap: its owner may close, and take it along,
// while it waits.
template <class D, class R, class F>
R runDialog(D* dialog, R ifGone, F answer)
{
    QPointer<D> guard(dialog);
    dialog->exec();
    // The pointer is null once the owner has deleted the dialog, which must then be neither read
    // nor deleted again. A file request answers with an empty path in that case, a question with
    // Cancel.
    if (!guard)
        return ifGone;
    R result = answer(*dialog);
    delete dialog;
    return result;
}

} // namespace

void installWindowPlaces()
{
    platform::ui::setPlaceKeeper(
        {.recall = [](const QString& window) -> std::optional<platform::ui::KeptPlace> {
             // A window without a kept place gives nullopt, so the caller can tell it from a
             // stored one.
             const std::optional<settings::WindowPlace> kept = settings::windowPlace(window);
             return kept ? std::optional(platform::ui::KeptPlace{kept->content, kept->maximized}) : std::nullopt;
         },
         .keep = [](const QString& window, const platform::ui::KeptPlace& place) {
             settings::keepWindowPlace(window, {place.content, place.maximized});
         }});
}

void installGuiRunners()
{
    using platform::ui::FileDialog;
    using platform::ui::MessageBox;

    platform::setMsgSink([](const QString& text) {
        // A message about a photo names it under the message.
        QPointer<MessageBox> box = new MessageBox(text, platform::ui::dialogOwner(), platform::unnamedSubject(text));
        box->exec();
        // If the owner took the box along, data() is null and the delete does nothing.
        delete box.data();
    });

    platform::DialogRunners& d = platform::dialogs();
    d.ask = [](const platform::Question& q) {
        return runDialog(new MessageBox(q, platform::ui::dialogOwner()), platform::Answer::Cancel,
                         [](MessageBox& box) { return box.answer(); });
    };
    d.runModal = [](std::function<void()> show) { platform::ui::showAndWait(std::move(show)); };
    // Copied into the three path runners below, which outlive this function.
    const auto chosen = [](FileDialog& dialog) { return dialog.chosenPath(); };
    d.openFile = [chosen](const platform::OpenFileRequest& r) {
        return runDialog(new FileDialog(r, platform::ui::dialogOwner()), QString(), chosen);
    };
    d.saveFile = [chosen](const platform::SaveFileRequest& r) {
        return runDialog(new FileDialog(r, platform::ui::dialogOwner()), QString(), chosen);
    };
    d.selectFolder = [chosen](const platform::FolderRequest& r) {
        return runDialog(new FileDialog(r, platform::ui::dialogOwner()), QString(), chosen);
    };

    d.selectColor = [](const platform::ColorRequest& r) {
        // Handled apart from runDialog because the answer also needs the value exec() returns.
        QPointer<QColorDialog> dialog = new QColorDialog(r.start, platform::ui::dialogOwner());
        dialog->setWindowTitle(r.prompt);
        const bool ok = dialog->exec() == QDialog::Accepted;
        // A dialog that is gone answers as a cancelled one does: the starting colour and false.
        if (!dialog)
            return platform::ColorChoice{r.start, false};
        const platform::ColorChoice choice{ok ? dialog->selectedColor() : r.start, ok};
        delete dialog.data();
        return choice;
    };

    installWindowPlaces();

    platform::setBringToFront([] {
        // The active window comes first, so an open dialog is not covered by the main window. With
        // neither there, nothing happens.
        QWidget* w = QApplication::activeWindow() ? QApplication::activeWindow() : MainWindow::current();
        if (w) {
            w->raise();
            w->activateWindow();
        }
    });
}

} // namespace app
