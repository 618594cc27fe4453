// Items dropped on the main window or opened with the program: the folder
// batch, the per-file pipeline or the interactive window, one item at a time
// in drop order, after the drop event has returned.
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

using testing_support::freshFolder;
using testing_support::writeAll;

namespace {

} // namespace

// Drops items on the shell's main window, or hands them to the application directly, and checks
// where they go. The routes taken are read from the recorded calls and the refusals from the
// recorded messages, so the photos need no real picture data. Each test starts with a text mark
// set and a fresh folder of files, and changes the settings it is about.
class DropTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        prepareDataFolderWithoutArchive();
        startWith();
        // Set after the start, so this text holds whatever the start put there. Without a mark the
        // items would be refused.
        WaterVars::W1Text = QStringLiteral("(c) me");
        folder = freshFolder(QStringLiteral("photos"));
        // The mixed case of b.PNG and d.HEIC shows that an ending counts in capitals too;
        // notes.txt is the one file that is no picture.
        for (const char* name : {"a.jpg", "b.PNG", "c.tif", "notes.txt", "d.HEIC", "e.webp", "f.avif"})
            writeAll(folder + QLatin1Char('/') + QLatin1String(name), "x");
    }
    QString path(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }
    QString folder;
};

TEST_F(DropTest, ItemsGoToTheBatchOrThePipelineInDropOrderAfterTheDropReturns)
{
    app::MainWindow* window = mainWindow();
    window->InteractiveBox()->setValue(false);
    drop(window, {folder, path("a.jpg"), path("notes.txt"), path("b.PNG"), path("d.HEIC"), path("e.webp"), path("f.avif")});
    EXPECT_TRUE(calls.isEmpty()); // the drag source does not wait
    QCoreApplication::processEvents();
    // The folder goes to the batch as one call, not file by file, and notes.txt is passed over
    // without a call or a message.
    EXPECT_EQ(calls, QStringList({QStringLiteral("Markfld %1 -> (ask)").arg(folder),
                                  QStringLiteral("MarkImg %1 -> (ask)").arg(path("a.jpg")),
                                  QStringLiteral("MarkImg %1 -> (ask)").arg(path("b.PNG")),
                                  QStringLiteral("MarkImg %1 -> (ask)").arg(path("d.HEIC")),
                                  QStringLiteral("MarkImg %1 -> (ask)").arg(path("e.webp")),
                                  QStringLiteral("MarkImg %1 -> (ask)").arg(path("f.avif"))}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DropTest, InteractiveModeShowsEachFileInTurnButNeverAFolder)
{
    app::MainWindow* window = mainWindow();
    window->InteractiveBox()->setValue(true);
    drop(window, {path("a.jpg"), folder, path("c.tif")});
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList({QStringLiteral("InterActiveWin ") + path("a.jpg"), QStringLiteral("front"),
                                  QStringLiteral("Markfld %1 -> (ask)").arg(folder),
                                  QStringLiteral("InterActiveWin ") + path("c.tif"), QStringLiteral("front")}));
    // The second file took the place of the first, so the last one dropped is the one left.
    EXPECT_EQ(Prefs::interactiveItem1.path(), path("c.tif"));
    EXPECT_TRUE(Prefs::interactiveItem2.isNull());
}

TEST_F(DropTest, NothingConfiguredRefusesEveryItem)
{
    WaterVars::W1Text.clear();
    WaterVars::W2Text.clear();
    WaterVars::WiPath.clear();
    drop(mainWindow(), {path("a.jpg"), folder, path("b.PNG")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty());
    // Every item is refused by itself, the folder included: three items, three messages.
    EXPECT_EQ(messages.messages, QStringList(3, QStringLiteral("please Configure your Watermark First")));

    // Blanks only are no text: the factory second text is one blank.
    messages.messages.clear();
    // With the box off, an accepted file makes exactly one call, which the counts below rely on.
    // ProcessDrop is called directly from here on, so no events need processing before a check.
    mainWindow()->InteractiveBox()->setValue(false);
    WaterVars::W1Text = QStringLiteral("  ");
    WaterVars::W2Text = QStringLiteral(" ");
    WaterVars::WiPath = QStringLiteral("\t");
    app::App::instance().ProcessDrop(platform::FolderItem(path("a.jpg")));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("please Configure your Watermark First")});

    // Anything else is a mark.
    messages.messages.clear();
    WaterVars::W2Text = QStringLiteral(" . ");
    app::App::instance().ProcessDrop(platform::FolderItem(path("a.jpg")));
    // The calls are not cleared between the steps, so the count runs on: 1 here, 2 with the frame,
    // 3 with file facts only, and still 3 after the unreadable picture.
    EXPECT_EQ(calls.size(), 1);
    EXPECT_TRUE(messages.messages.isEmpty());

    // A frame alone changes the photo.
    messages.messages.clear();
    WaterVars::W2Text = QStringLiteral(" ");
    WaterVars::ShowFrame = true;
    app::App::instance().ProcessDrop(platform::FolderItem(path("a.jpg")));
    EXPECT_EQ(calls.size(), 2);
    EXPECT_TRUE(messages.messages.isEmpty());
    // Left on, the frame would be enough by itself and the next step would prove nothing.
    WaterVars::ShowFrame = false;

    // So does the road that only sets file facts.
    WaterVars::nonvisual_only = true;
    app::App::instance().ProcessDrop(platform::FolderItem(path("a.jpg")));
    EXPECT_EQ(calls.size(), 3);
    EXPECT_TRUE(messages.messages.isEmpty());
    // This too must be off again, or the unreadable picture below would not be refused.
    WaterVars::nonvisual_only = false;

    // A picture mark whose file cannot be read draws nothing: named, then refused.
    messages.messages.clear();
    WaterVars::W2Text = QStringLiteral(" ");
    WaterVars::WiPath = path("gone.png");
    app::App::instance().ProcessDrop(platform::FolderItem(path("a.jpg")));
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("unable to open picture: ") + path("gone.png"),
                                              QStringLiteral("please Configure your Watermark First")}));
}

TEST_F(DropTest, AFailingItemIsReportedAndTheNextOneStillRuns)
{
    mainWindow()->InteractiveBox()->setValue(false);
    // Takes the place of the engine's step for one photo: a.jpg fails by an exception, and other
    // names are recorded.
    app::App::instance().engine.MarkImg = [this](const platform::FolderItem& s, const platform::FolderItem&) {
        if (s.Name() == QLatin1String("a.jpg"))
            throw std::runtime_error("broken");
        calls << s.Name();
    };
    drop(mainWindow(), {path("a.jpg"), path("b.PNG")});
    QCoreApplication::processEvents();
    // The exception ends only its own item. It becomes one message, and b.PNG still gets its turn.
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in app.processDrop")});
    EXPECT_EQ(calls, QStringList{QStringLiteral("b.PNG")});
}

TEST_F(DropTest, DocumentsOpenedWithTheProgramArriveOnceTheWindowIsOpen)
{
    // The arguments are given before the main window is asked for, and interactive mode is off so
    // that a.jpg takes the pipeline.
    app::App::instance().setArguments({path("a.jpg"), folder});
    Prefs::InteractiveMode = false;
    app::MainWindow* window = mainWindow();
    // They wait until the window is on screen at its place, so that the
    // dialogs they raise can open over it.
    const auto onScreen = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    // Up to 100 rounds of events are allowed for the window to appear, and before each one nothing
    // may have been processed yet. The ASSERT after the loop catches a window that never showed.
    for (int round = 0; round < 100 && !onScreen(); ++round) {
        EXPECT_TRUE(calls.isEmpty());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(onScreen());
    // One more round lets work that was queued when the window appeared run before the calls are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList({QStringLiteral("MarkImg %1 -> (ask)").arg(path("a.jpg")),
                                  QStringLiteral("Markfld %1 -> (ask)").arg(folder)}));
    EXPECT_TRUE(app::App::instance().GotDropped);
}
