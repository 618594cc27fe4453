// The real save dialog and question box behind the photo save rule: the
// dialog leaves the replace question to the program, and the program's
// question is a box with Replace and Cancel.
#include "shell_window_support.h"

#include "app/gui_runners.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

// The GUI's runners for one test; the test's own come back afterwards.
class GuiRunners {
public:
    GuiRunners() : dialogs_(platform::dialogs())
    {
        previousSink_ = platform::setMsgSink(nullptr);
        app::installGuiRunners();
    }
    ~GuiRunners()
    {
        platform::dialogs() = dialogs_;
        platform::setMsgSink(std::move(previousSink_));
        platform::setBringToFront(nullptr);
    }

private:
    platform::DialogRunners dialogs_;
    platform::MsgSink previousSink_;
};

// Runs `look` on the modal window once it is up; look must close it.
template <typename W>
void whenShown(std::function<void(W*)> look)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            look(w);
        }
    });
    timer->start();
}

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
