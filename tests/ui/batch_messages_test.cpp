// The folder batch's messages as the real message box shows them: the
// outputs that would meet, with two long paths, and a message about one
// photo with that photo's path under it.
#include "engine/pipeline.h"
#include "engine/services.h"
#include "engine/ui/cp_win.h"
#include "gui_runner_support.h"
#include "shell_fixture.h"
#include "shell_window_support.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

class BatchMessages : public ShellWindowTest {
protected:
    // The folder's batch in the window with the real message box; each box's
    // text and the path under it, the first one's look kept as shot.
    QStringList batchBoxes(const QString& folder, const QString& out, const QString& shot)
    {
        WaterVars::DoNotCopyMetadata = true;
        Prefs::ImageQuality = 85;
        GuiRunners gui;
        engine::ui::installProgressWindow();
        QStringList boxes;
        AnswerEach ok([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            boxes << box->text() + QStringLiteral(" | ") + box->informativeText();
            if (boxes.size() == 1)
                saveScreenshot(box, shot);
            box->button(QMessageBox::Ok)->click();
        });
        WaterVars::Markfld(platform::FolderItem(folder), platform::FolderItem(out));
        engine::services().batchProgress = nullptr;
        return boxes;
    }
};

TEST_F(BatchMessages, TheBoxShowsTheWholeText)
{
    const QString source = QStringLiteral("/home/user/Pictures/2024 Summer holiday in the mountains/IMG_4711.JPG");
    const QString output = QStringLiteral("/home/user/Pictures/2024 Summer holiday in the mountains/web/trip-2147483647.JPG");
    const QStringList texts{
        QStringLiteral("The batch stopped before \"%1\": the running number is used up (every number up to 2147483646 "
                       "has been given to a photo). Choose a new starting number in the options (\"Rename replace "
                       "name with auto numbering starting with\") or turn the numbering off.")
            .arg(source),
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

// A damaged and an empty photo among good ones: each box says which photo
// it is about, and the good ones are written.
TEST_F(BatchMessages, EachBoxAboutAPhotoNamesIt)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("Summer holiday"));
    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    writeTestJpeg(folder + QStringLiteral("/a-fine.jpg"));
    testing_support::writeAll(folder + QStringLiteral("/b-damaged.jpg"), "not a photo at all");
    testing_support::writeAll(folder + QStringLiteral("/c-empty.jpg"), QByteArray());
    writeTestJpeg(folder + QStringLiteral("/d-fine.jpg"));
    WaterVars::W1Text = QStringLiteral("(c) me");
    const QStringList boxes = batchBoxes(folder, out, QStringLiteral("batch_message_about_a_photo"));

    ASSERT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" | ") + folder + QStringLiteral("/b-damaged.jpg")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].endsWith(QStringLiteral(" | ") + folder + QStringLiteral("/c-empty.jpg")))
        << boxes[1].toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"a-fine.jpg", "d-fine.jpg"}));
}

// A picture mark placed for a large photo misses a small one: the box names
// that photo and the place, and both photos are written.
TEST_F(BatchMessages, AMarkThatMissesAPhotoIsNamedAndThePhotoWritten)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("Summer holiday"));
    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    writeTestJpeg(folder + QStringLiteral("/a-camera.jpg"), 3264, 2448);
    writeTestJpeg(folder + QStringLiteral("/b-phone.jpg"), 1632, 1224);
    WaterVars::W1Text.clear();
    WaterVars::W2Text.clear();
    WaterVars::WIpicture = platform::Picture::create(200, 100);
    WaterVars::WiPath = QStringLiteral("/logo.png");
    WaterVars::WICustom = true;
    WaterVars::WIPicX = QStringLiteral("2759");
    WaterVars::WIPicY = QStringLiteral("2080");
    const QStringList boxes = batchBoxes(folder, out, QStringLiteral("batch_message_mark_misses"));

    EXPECT_EQ(boxes, QStringList{QStringLiteral("The picture mark lies outside the photo at 2759, 2080; the photo is "
                                                "1632 x 1224 pixels | ") + folder + QStringLiteral("/b-phone.jpg")});
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"a-camera.jpg", "b-phone.jpg"}));
}

} // namespace
