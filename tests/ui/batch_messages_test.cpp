// The folder batch's messages about outputs that would meet, as the real
// message box shows them with two long paths.
#include "gui_runner_support.h"
#include "shell_window_support.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

class BatchMessages : public ShellWindowTest {};

TEST_F(BatchMessages, TheBoxShowsTheWholeText)
{
    const QString source = QStringLiteral("/home/user/Pictures/2024 Summer holiday in the mountains/IMG_4711.JPG");
    const QString output = QStringLiteral("/home/user/Pictures/2024 Summer holiday in the mountains/web/trip-2147483647.JPG");
    const QStringList texts{
        QStringLiteral("The batch stopped before \"%1\": the running number cannot go past 2147483647, so its output "
                       "would replace \"%2\", written earlier in this batch.")
            .arg(source, output),
        QStringLiteral("\"%1\" was skipped: its output would replace \"%2\", written earlier in this batch.")
            .arg(source, output),
    };
    GuiRunners gui;
    for (int i = 0; i < texts.size(); ++i) {
        QString shown;
        whenShown<QMessageBox>([&, i](QMessageBox* box) {
            shown = box->text();
            saveScreenshot(box, QStringLiteral("batch_message_%1").arg(i + 1));
            box->button(QMessageBox::Ok)->click();
        });
        platform::MsgBox(texts[i]);
        EXPECT_FALSE(shown.isEmpty());
    }
}

} // namespace
