// The real save dialog and question box behind the photo save rule: the
// dialog leaves the replace question to the program, the program's question
// is a box with Replace and Cancel, and Return never replaces an original.
#include "engine/pipeline.h"
#include "gui_runner_support.h"
#include "shell_fixture.h"
#include "shell_window_support.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Adds nothing to ShellWindowTest; it only gives these tests a suite name of their own.
class PhotoSaveDialog : public ShellWindowTest {};

TEST_F(PhotoSaveDialog, TheDialogAsksOnlyWhenTheCallerWantsIt)
{
    GuiRunners gui;
    for (bool asks : {true, false}) {
        platform::SaveFileRequest request;
        request.title = QStringLiteral("Watermark and save as New JPEG");
        request.suggestedName = QStringLiteral("shot.jpg");
        request.initialFolder = dataFolder;
        request.askBeforeReplacing = asks;
        // Starts as the opposite of the expected value, so a dialog that never appears fails the
        // check below instead of passing by luck. With asks true it starts false, and only the
        // callback can turn it true.
        bool confirms = !asks;
        // The callback has to be in place before saveFileDialog is called, because the result is
        // already final when that call returns.
        whenShown<QFileDialog>([&](QFileDialog* d) {
            // The option is a negative one: set means Qt stays silent about an existing file, so
            // its absence means the dialog asks.
            confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
            d->reject();
        });
        EXPECT_TRUE(platform::saveFileDialog(request).isEmpty());
        EXPECT_EQ(confirms, asks);
    }
}

TEST_F(PhotoSaveDialog, TheReplaceQuestionHasReplaceAndCancel)
{
    GuiRunners gui;
    platform::Question question;
    question.message = QStringLiteral("\"shot.png.jpeg\" already exists. Do you want to replace it?");
    question.explanation = QStringLiteral("A file with the same name already exists in \"/home/user/Pictures/Summer "
                                          "holiday\". Replacing it will overwrite its current contents.");
    question.actionCaption = QStringLiteral("Replace");
    QStringList buttons;
    // The caption check needs the box while it is still open, so the texts are gathered here and
    // compared after ask has returned.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        saveScreenshot(box, QStringLiteral("replace_question"));
        // The escape button is the one the Esc key would press, so this click also proves that
        // leaving the box by Esc counts as Cancel.
        box->escapeButton()->click();
    });
    EXPECT_EQ(platform::ask(question), platform::Answer::Cancel);
    // Button order is a matter of platform style; sorting keeps the comparison to the captions
    // alone.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancel", "Replace"}));
}

// Single Image on a JPEG with renaming off: the dialog opens on the source
// itself, Return takes it, and Return again must not replace the photo.
TEST_F(PhotoSaveDialog, ReturnTwiceLeavesTheOriginal)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    const QString photo = folder + QStringLiteral("/photo.jpg");
    writeTestJpeg(photo);
    const QByteArray original = testing_support::readAll(photo);
    WaterVars::W1Text = QStringLiteral("(c) me");
    WaterVars::DoNotCopyMetadata = true;
    Prefs::renameimage = false;
    Prefs::PreviewAfterCreation = false;
    Prefs::MarkSingleImage = true;

    GuiRunners gui;
    QStringList seen;
    // Each window is logged before it gets its Return, since the key may close it. A box with a
    // default button adds that button's caption in brackets, which shows what Return is about to
    // press.
    AnswerEach returnKey([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w))
            seen << QStringLiteral("save dialog: ") + dialog->selectedFiles().value(0);
        else if (auto* box = qobject_cast<QMessageBox*>(w); box && box->defaultButton())
            seen << box->text() + QStringLiteral(" [") + box->defaultButton()->text() + QLatin1Char(']');
        else if (box)
            seen << box->text();
        // The second entry is the caution box, so the picture is taken while it is still open.
        if (seen.size() == 2)
            saveScreenshot(w, QStringLiteral("same_file_caution"));
        userKey(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return, QStringLiteral("\r"));
    });
    WaterVars::MarkImg(platform::FolderItem(photo), platform::FolderItem());
    // Prefs is static and outlives this test, so single image mode is switched off again for the
    // tests that follow.
    Prefs::MarkSingleImage = false;

    // The first Return accepts the source path, the second presses Cancel on the caution, and the
    // third dismisses the closing message, which has no brackets because it has no default button.
    EXPECT_EQ(seen, QStringList({QStringLiteral("save dialog: ") + photo,
                                 "You have selected to save the same file as the original [Cancel]",
                                 "User canceled"}));
    EXPECT_EQ(testing_support::readAll(photo), original);
}

} // namespace
