// The real save dialog and question box behind the photo save rule: the
// dialog leaves the replace question to the program, and the program's
// question is a box with Replace and Cancel.
#include "gui_runner_support.h"
#include "shell_window_support.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace {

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
        bool confirms = !asks;
        whenShown<QFileDialog>([&](QFileDialog* d) {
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
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        saveScreenshot(box, QStringLiteral("replace_question"));
        box->escapeButton()->click();
    });
    EXPECT_EQ(platform::ask(question), platform::Answer::Cancel);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancel", "Replace"}));
}

} // namespace
