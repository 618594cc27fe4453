// A photo given on the command line: what it raises opens over the main
// window, once that window is on screen where the window system put it.
#include "gui_runner_support.h"
#include "platform/ui/placement.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

class CommandLineDialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        gui_ = std::make_unique<GuiRunners>();
        // The real box, looked at and closed once it is up.
        realSink_ = platform::setMsgSink(nullptr);
        // The look at the box is queued before the real sink is called, because that call returns
        // only when the box is closed. The zero timer fires inside the box's own event loop, notes
        // what is shown and rejects it, which lets the call return.
        platform::setMsgSink([this](const QString& text) {
            QTimer::singleShot(0, qApp, [this] {
                QWidget* shown = QApplication::activeModalWidget();
                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                    seen << Seen{box->text(), box->geometry(), box->parentWidget()};
                    box->reject();
                }
            });
            realSink_(text);
        });
    }
    void TearDown() override
    {
        gui_.reset();
        ShellTest::TearDown();
    }

    // Text and place are copied, since the box is gone by the time the test reads them. The parent
    // is kept for comparison only.
    struct Seen {
        QString text;
        QRect place;
        QWidget* parent;
    };
    QList<Seen> seen;

private:
    std::unique_ptr<GuiRunners> gui_;
    platform::MsgSink realSink_;
};

TEST_F(CommandLineDialogsTest, PleaseConfigureOpensOverTheMainWindow)
{
    prepareDataFolderWithoutArchive();
    const QString photos = testing_support::freshFolder(QStringLiteral("photos"));
    writeTestJpeg(photos + QStringLiteral("/shot.jpg"));
    startWith({photos + QStringLiteral("/shot.jpg")});
    // Emptied after the start and before events are processed, so that the photo finds no
    // watermark set up.
    WaterVars::W1Text.clear();
    WaterVars::W2Text.clear();
    WaterVars::WiPath.clear();

    app::MainWindow* window = mainWindow();
    window->move(100, 20);
    // Stops at the first box seen. The bound of 200 rounds turns a box that never comes into a
    // failed check below instead of a hang.
    for (int round = 0; round < 200 && seen.isEmpty(); ++round)
        QApplication::processEvents();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, QStringLiteral("please Configure your Watermark First"));
    EXPECT_EQ(seen[0].parent, window);
    const QRect over = window->geometry();
    EXPECT_EQ(seen[0].place.top(), over.top());
    // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one when
    // centred.
    EXPECT_LE(std::abs(seen[0].place.center().x() - over.center().x()), 1);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
