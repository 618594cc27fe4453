// A folder batch in the window: the event loop keeps turning (timers fire,
// windows repaint, the progress window is shown and painted), the controls
// that would start another job or change the setup are disabled, and what is
// dropped meanwhile is taken up when the batch ends.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/services.h"
#include "engine/ui/cp_win.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

using platform::FolderItem;
using testing_support::freshFolder;

namespace {

void drop(QWidget* target, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Counts a widget's paint events and notes a text at each.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<QString()> text) : text_(std::move(text)) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && app::App::instance().isBatchRunning())
            painted << text_();
        return false;
    }
    QStringList painted;

private:
    std::function<QString()> text_;
};

} // namespace

class BatchWindowTest : public ShellTest {};

TEST_F(BatchWindowTest, TheEventLoopTurnsWhileABatchRunsAndDropsWaitForItsEnd)
{
    prepareDataFolderWithoutArchive();
    startWith();
    app::MainWindow* window = mainWindow();
    window->InteractiveBox()->setValue(false);
    WaterVars::W1Text = QStringLiteral("(c) me");
    WaterVars::DoNotCopyMetadata = true;
    Prefs::ImageQuality = 85;
    const QString folder = freshFolder(QStringLiteral("photos"));
    const QString out = freshFolder(QStringLiteral("out"));
    for (int i = 0; i < 8; ++i)
        writeTestJpeg(folder + QStringLiteral("/p%1.jpg").arg(i), 1200, 900);
    const QString later = freshFolder(QStringLiteral("later")) + QStringLiteral("/single.jpg");
    writeTestJpeg(later);

    engine::ui::installProgressWindow();
    app::App::instance().engine.Markfld = [&](const FolderItem& source, const FolderItem&) {
        calls << QStringLiteral("batch");
        WaterVars::Markfld(source, FolderItem(out));
        calls << QStringLiteral("batch ended");
    };
    // Two at a time: the batch outlasts a few turns of the loop.
    const engine::FilesInFlightLimit twoAtATime(2);

    CPwin* progress = CPwin::instance();
    PaintWatch progressPaints(progress->TextMsg1()->widget(), [progress] { return progress->TextMsg1()->Text(); });
    PaintWatch mainPaints(window, [] { return QStringLiteral("main"); });
    int fired = 0;
    QStringList seen;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!app::App::instance().isBatchRunning())
            return;
        if (fired++ == 0)
            drop(window, {later}); // handed over mid-batch: it waits
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(progress->isVisible() ? "shown" : "hidden")
                    .arg(window->BevelButton2()->widget()->isEnabled() ? "enabled" : "disabled")
                    .arg(window->ConfigButton()->widget()->isEnabled() ? "enabled" : "disabled")
                    .arg(window->InteractiveBox()->widget()->isEnabled() ? "enabled" : "disabled");
        window->update();
    });
    timer.start();

    drop(window, {folder});
    QCoreApplication::processEvents(); // the drop's handler: the whole batch
    timer.stop();

    EXPECT_GT(fired, 0);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("shown disabled disabled disabled"));
    EXPECT_EQ(seen.count(seen.first()), seen.size());
    EXPECT_TRUE(progressPaints.painted.contains(QStringLiteral("p0.jpg")))
        << progressPaints.painted.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(mainPaints.painted.isEmpty());
    EXPECT_EQ(calls, QStringList({QStringLiteral("batch"), QStringLiteral("batch ended")}));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 8);

    // Once it ended: the controls are back and the dropped photo is taken up.
    EXPECT_TRUE(window->BevelButton2()->widget()->isEnabled());
    EXPECT_TRUE(window->ConfigButton()->widget()->isEnabled());
    EXPECT_TRUE(window->InteractiveBox()->widget()->isEnabled());
    EXPECT_FALSE(progress->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.value(2), QStringLiteral("MarkImg %1 -> (ask)").arg(later));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}
