// Configure, Meta Data and the saved-setup group: the window hands over its
// placement in full-image pixels, writes only to the setup it loaded, and
// fills itself again after the editor or the manager.
#include "interactive_fixture.h"

#include "../gui_runner_support.h"
#include "app/service_hooks.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_windows.h"
#include "metadata/iptc_picture.h"
#include "metadata/ui/edit_text_win.h"
#include "metadata/ui/exif_overview_win.h"
#include "settings/app_core.h"
#include "settings/library.h"
#include "settings/model.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// The service hooks are replaced by recorders: each adds a word to calls instead of opening a
// window, so a test can check which one was asked for and in what order. The editor and the
// manager also run a function the test may supply, standing for what the user does there.
class SetupsTest : public InteractiveTest {
protected:
    void SetUp() override
    {
        InteractiveTest::SetUp();
        app::ServiceHooks& hooks = app::serviceHooks();
        // Copied before the first hook is replaced, so TearDown can put back exactly what was
        // there.
        saved = hooks;
        hooks.showSavedSetupSave = [this] { calls << QStringLiteral("save"); };
        hooks.showSavedSetupSaveNamed = [this] { calls << QStringLiteral("save named"); };
        hooks.showSetupEditorModal = [this] {
            calls << QStringLiteral("editor");
            if (inEditor)
                inEditor();
        };
        // With no inManager set, the answer is a default SetupAction.
        hooks.showSavedSetupManager = [this](QWidget*) {
            calls << QStringLiteral("manager");
            return inManager ? inManager() : settings::SetupAction();
        };
        WaterVars::W1Text = QStringLiteral("One");
        WaterVars::W1Position = 8;
    }
    void TearDown() override
    {
        // The recorders capture this fixture, so they must be gone before it is destroyed.
        app::serviceHooks() = saved;
        InteractiveTest::TearDown();
    }

    // A saved setup of that name whose text 1 stands at the code.
    void saveSetup(const QString& name, int code)
    {
        // The code stays in the current setup after the save. A test that needs the current setup
        // to differ from the saved one sets W1Position again afterwards.
        WaterVars::W1Position = code;
        WaterVars::SavedSetupsSave(name);
    }

    app::ServiceHooks saved;
    QStringList calls;
    std::function<void()> inEditor;
    std::function<settings::SetupAction()> inManager;
};

// The whole file as one string, for comparing a setup file before and after an action. A file that
// cannot be opened reads as empty.
QString fileText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST_F(SetupsTest, ThePopupListsTheSavedSetupsAndAnEmptyFolderNone)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    EXPECT_EQ(w->PopupMenu3SS()->ListCount(), 0);
    userClick(w->BevelLoad()); // nothing to load: nothing happens
    EXPECT_TRUE(messages->messages.isEmpty());
    saveSetup(QStringLiteral("Evening"), 2);
    saveSetup(QStringLiteral("Morning"), 6);
    // The setups were saved behind the window's back, and New is what makes it fill the popup
    // again, even though the recorder in the dialog's place saves nothing.
    userClick(w->BevelNew());
    QStringList rows;
    for (int i = 0; i < w->PopupMenu3SS()->ListCount(); ++i)
        rows << w->PopupMenu3SS()->List(i);
    // Sorted, so the check does not depend on the order in which the setups are listed.
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("Evening"), QStringLiteral("Morning")}));
    EXPECT_EQ(w->PopupMenu3SS()->ListIndex(), 0);
    // The three icons at 23 x 23.
    for (BevelButton* b : {w->BevelNew(), w->BevelSave(), w->BevelLoad()})
        EXPECT_EQ(b->Icon()->image().size(), QSize(23, 23)) << b->Name().toStdString();
}

TEST_F(SetupsTest, SaveAsksUntilALoadAndThenWritesThatFileWithThePlacement)
{
    saveSetup(QStringLiteral("Evening"), 2);
    // Save compares this path with the setup the window loaded, as the end of the test shows, so
    // the test starts with none.
    settings::appCore().WMfilePath.clear();
    // 2400 x 1600: the preview is 0.46875 of the photo.
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 2400, 1600));
    userClick(w->BevelSave());
    EXPECT_EQ(calls, QStringList{QStringLiteral("save named")}); // before any Load: the dialog
    calls.clear();

    w->PopupMenu3SS()->setListIndex(0);
    userClick(w->BevelLoad());
    EXPECT_EQ(WaterVars::W1Position, 2);
    const QString file = settings::listSavedSetups().at(0).file.path();
    userClick(w->BevelButton1(6)); // text 1 on a preset
    // From here the two marks differ in kind: text 1 stands on preset 6 without a custom flag, and
    // the nudge makes the picture mark custom. The file has to carry both.
    w->Image1button()->setValue(true);
    userClick(w->RightButton()); // the picture mark nudged
    settle();
    userClick(w->BevelSave());
    EXPECT_TRUE(calls.isEmpty()); // written without asking
    // Loaded back from the file, so that the checks below concern what was written.
    settings::loadSavedSetupFile(FolderItem(file));
    EXPECT_EQ(WaterVars::W1Position, 6);
    EXPECT_TRUE(WaterVars::WICustom);
    EXPECT_FALSE(WaterVars::W1Custom);
    // The window counts in preview pixels and the setup in photo pixels. At 0.46875 the preview is
    // 1125 x 750, so a preview x of 450 stands for 960 in the photo.
    EXPECT_EQ(WaterVars::WIPicX, engine::fullImageText(WindowState::fPic3XOf(w), 0.46875, QString()));

    // The current setup changed elsewhere: Save asks again.
    settings::appCore().WMfilePath = QStringLiteral("/elsewhere.swlss");
    // Read before the click, to show that Save asking for a name leaves the file it once loaded
    // untouched.
    const QString before = fileText(file);
    userClick(w->BevelSave());
    EXPECT_EQ(calls, QStringList{QStringLiteral("save named")});
    EXPECT_EQ(fileText(file), before);
}

TEST_F(SetupsTest, LoadOfAVanishedSetupSaysSoAndKeepsTheCurrentSetup)
{
    saveSetup(QStringLiteral("Gone"), 2);
    // Differs from the 2 in the saved file, so a load that went through would show.
    WaterVars::W1Position = 5;
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    ASSERT_EQ(w->PopupMenu3SS()->ListCount(), 1);
    // Removed after the window filled its popup, so the row is still there to be chosen while its
    // file is gone.
    QFile::remove(settings::listSavedSetups().at(0).file.path());
    // The whole setup as text: comparing it afterwards covers every setting it writes, not only
    // the position.
    const QString setup = WaterVars::CreateSaveSettingXML();
    userClick(w->BevelLoad());
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("Unable to load the saved setup Gone")});
    EXPECT_EQ(WaterVars::CreateSaveSettingXML(), setup);
    // The failed load also fills the popup again, which drops the vanished row.
    EXPECT_EQ(w->PopupMenu3SS()->ListCount(), 0);
    EXPECT_TRUE(WindowState::PathToWatermarkOf(w).isNull());
}

TEST_F(SetupsTest, NewCancelledLeavesTheHandOverInTheSetup)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    userClick(w->BevelButton1(4));
    EXPECT_EQ(WaterVars::W1Position, 8); // not yet
    // Saved with 8, the code the setup already has, so the 4 found after New can only come from
    // the window.
    saveSetup(QStringLiteral("Later"), 8);
    userClick(w->BevelNew());
    EXPECT_EQ(calls, QStringList{QStringLiteral("save")});
    // The placement is handed over before the dialog is asked for, and nothing takes it back when
    // the dialog ends without saving.
    EXPECT_EQ(WaterVars::W1Position, 4);
    EXPECT_EQ(w->PopupMenu3SS()->ListCount(), 1);
}

// New with the name of a saved setup asks before replacing it, Return
// keeping it; Replace writes the window's setup, placement included.
TEST_F(SetupsTest, NewAsksBeforeReplacingASavedSetup)
{
    saveSetup(QStringLiteral("Portrait"), 2);
    const QString portrait = settings::listSavedSetups().at(0).file.path();
    const QString before = fileText(portrait);
    // Puts the real save dialog where SetUp had put a recorder. TearDown restores the hooks as
    // usual.
    editor::installSavedSetupWindows();
    GuiRunners gui;
    platform::MsgCapture collected;
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    activate(w);
    userClick(w->BevelButton1(6)); // text 1 on another preset

    QStringList asked;
    const auto name = [](editor::SavedSetupSave* d) {
        d->EditField1()->setText(QStringLiteral("Portrait"));
        userKey(d->EditField1(), Qt::Key_Return, QStringLiteral("\r"));
    };
    // Builds the answer to the question box. Return goes to the default button, while Key_unknown
    // is a marker for clicking Replace. The text and the default button are noted first, because
    // answering closes the box.
    const auto question = [&asked](Qt::Key key) {
        return [&asked, key](QMessageBox* box) {
            asked << box->text() + QStringLiteral(" / ") + box->defaultButton()->text();
            if (key == Qt::Key_unknown) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QLatin1String("Replace"))
                        userClick(b);
            } else {
                QTest::keyClick(box, key);
            }
        };
    };
    {
        // The steps are lined up before the click that opens the first dialog, and are met in this
        // order. Keeping the old setup leads back to the name dialog, hence the third step, which
        // leaves it by Escape.
        ModalUser user;
        user.then<editor::SavedSetupSave>(name);
        user.then<QMessageBox>(question(Qt::Key_Return));
        user.then<editor::SavedSetupSave>([](editor::SavedSetupSave* d) { QTest::keyClick(d->EditField1(), Qt::Key_Escape); });
        userClick(w->BevelNew());
    }
    EXPECT_EQ(fileText(portrait), before);
    {
        ModalUser user;
        user.then<editor::SavedSetupSave>(name);
        // No third step here: after Replace the name dialog does not come back.
        user.then<QMessageBox>(question(Qt::Key_unknown));
        userClick(w->BevelNew());
    }
    const QString asking = QStringLiteral("A saved setup named “Portrait” already exists. Replace it? / Cancel");
    EXPECT_EQ(asked, QStringList({asking, asking}));
    settings::loadSavedSetupFile(FolderItem(portrait));
    // The file held 2 and the window had moved text 1 to 6, so this shows that the window's
    // placement was written.
    EXPECT_EQ(WaterVars::W1Position, 6);
    EXPECT_TRUE(collected.messages.isEmpty()) << collected.messages.join(u'|').toStdString();
}

TEST_F(SetupsTest, TheManagersLoadFillsTheWindow)
{
    // Both values are the opposite of what the manager will load, so controls that were not filled
    // again would show.
    WaterVars::BorderTop = false;
    WaterVars::W1Rotation = 0;
    saveSetup(QStringLiteral("Framed"), 2);
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    const FolderItem framed = settings::listSavedSetups().at(0).file;
    // Does what a load in the manager does: changes the current setup, then reports which file it
    // came from.
    inManager = [&] {
        WaterVars::BorderTop = true;
        WaterVars::W1Rotation = 30;
        return settings::SetupAction::loaded(framed);
    };
    userClick(w->SavedSetupsButton());
    EXPECT_TRUE(w->CheckBoxTop()->Value());
    // The slider does not count in plain degrees: a rotation of 30 stands at 120.
    EXPECT_EQ(w->Slider1()->Value(), 120);
    userClick(w->PushButton5());
    // Controls still holding the old state would bring back false and 0 here.
    EXPECT_TRUE(WaterVars::BorderTop);
    EXPECT_EQ(WaterVars::W1Rotation, 30);
}

TEST_F(SetupsTest, ConfigureKeepsEveryMarkWhereItWas)
{
    WaterVars::W1Custom = true;
    // Chosen because it is not a whole preview pixel. At 0.46875 it falls on 469.08, and going
    // back from pixel 469 would give 1000.53, so a plain round trip would shift the mark with
    // every visit to the editor.
    WaterVars::W1PicX = QStringLiteral("1000.7");
    WaterVars::W1PicY = QStringLiteral("500");
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 2400, 1600));
    const QImage before = WindowState::InterActivePic2Of(w)->image();
    userClick(w->ConfigButton()); // an editor closed without changes
    EXPECT_EQ(calls, QStringList{QStringLiteral("editor")});
    EXPECT_EQ(WaterVars::W1PicX, QStringLiteral("1000.7")); // no drift
    EXPECT_EQ(WaterVars::W1PicY, QStringLiteral("500"));
    EXPECT_EQ(WindowState::InterActivePic2Of(w)->image(), before);

    w->text2Button()->setValue(true);
    WaterVars::W2Text = QStringLiteral("Two");
    userClick(w->LeftButton());
    settle();
    // The second half covers a mark placed in the window itself: its position is noted in preview
    // pixels after the nudge and must survive the way into the setup and back.
    const int x2 = WindowState::fPic2XOf(w), y2 = WindowState::fPic2YOf(w);
    userClick(w->ConfigButton());
    EXPECT_EQ(WindowState::fPic2XOf(w), x2);
    EXPECT_EQ(WindowState::fPic2YOf(w), y2);
    EXPECT_TRUE(WindowState::f2customOf(w));
}

TEST_F(SetupsTest, MetaDataListsThePhotosEntriesAndDrawsAgain)
{
    const QString photo = QStringLiteral(STAMPWELL_FIXTURES) + QStringLiteral("/exif_iptc_icc.jpg");
    // The photo is read here independently of the window, giving the keys, in their order, that
    // the overview's first column must show.
    IPTCpicture reader;
    reader.ProcessHeader(FolderItem(photo));
    ASSERT_TRUE(reader.imgEXIF);
    QStringList expected;
    for (int i = 0; i < reader.imgEXIF->Count(); ++i)
        expected << reader.imgEXIF->keyAt(i);
    InterActiveWin* w = openFor(photo);
    QStringList shown;
    // Runs while the overview is open, in place of the user. It must close the overview itself.
    whileModal = [&] {
        EXIFOverviewWin* overview = EXIFOverviewWin::current();
        ASSERT_NE(overview, nullptr);
        for (int r = 0; r < overview->ListBox1()->ListCount(); ++r)
            shown << overview->ListBox1()->Cell(r, 0);
        WaterVars::W1Text = QStringLiteral("Changed there"); // as "Edit Text 1" would
        overview->close();
    };
    const auto picture = WindowState::InterActivePic2Of(w);
    userClick(w->EXIFBevel());
    EXPECT_EQ(shown, expected);
    // Another picture object means the preview was drawn again after the overview closed.
    EXPECT_NE(WindowState::InterActivePic2Of(w), picture);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(SetupsTest, MetaDataOnAPhotoWithoutEntriesShowsAnEmptyList)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("bare.jpg"), 200, 100));
    // Starts at -1, so a function that never ran cannot pass for an empty list.
    int rows = -1;
    whileModal = [&] {
        EXIFOverviewWin* overview = EXIFOverviewWin::current();
        ASSERT_NE(overview, nullptr);
        rows = overview->ListBox1()->ListCount();
        overview->close();
    };
    userClick(w->EXIFBevel());
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(SetupsTest, TextEditedFromMetaDataIsOnThePreviewOnceTheOverviewCloses)
{
    // The program's own modal runner, and a user who acts on each window as it shows.
    DialogRunners runners = platform::dialogs();
    // The overview and the editor really nest here, each waiting until it is closed, so the user
    // has to act from a timer.
    runners.runModal = [](std::function<void()> show) { showAndWait(std::move(show)); };
    ScopedDialogs userRun(runners);
    InterActiveWin* w = openFor(QStringLiteral(STAMPWELL_FIXTURES) + QStringLiteral("/exif_iptc_icc.jpg"));
    w->show();
    settle();
    const QImage before = WindowState::InterActivePic2Of(w)->image();

    // Both the record of what was done and the guard against doing it twice: the timer fires every
    // millisecond and finds the same window again and again.
    QStringList steps;
    QTimer user;
    user.setInterval(1);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Each press waits for the window it opens: pressed from the loop, not from here.
        const auto press = [&](PushButton* button, const QString& step) {
            // Noted before the click is carried out, so a tick arriving in between does not press
            // the button a second time.
            steps << step;
            QTimer::singleShot(0, button, [button] { userClick(button); });
        };
        if (auto* editor = dynamic_cast<EditTextWin*>(modal); editor && !steps.contains(QStringLiteral("save"))) {
            editor->EditField1()->setText(QStringLiteral("Edited there"));
            press(editor->PushButton1(), QStringLiteral("save")); // "Save & Close"
        } else if (auto* overview = dynamic_cast<EXIFOverviewWin*>(modal)) {
            // The overview is on top twice: before the editor opens, when Edit is pressed, and
            // again after the save, when it is closed.
            if (!steps.contains(QStringLiteral("edit")))
                press(overview->PushButton2(), QStringLiteral("edit")); // "Edit" beside "Edit Text 1"
            else if (steps.contains(QStringLiteral("save")) && !steps.contains(QStringLiteral("close")))
                press(overview->PushButton1(), QStringLiteral("close")); // "Close"
        }
    });
    user.start();
    QEventLoop loop;
    // The click returns only when the overview has closed, so it is made from inside the loop and
    // the loop ends right after it.
    QTimer::singleShot(0, &loop, [&] {
        userClick(w->EXIFBevel());
        loop.quit();
    });
    loop.exec();
    user.stop();

    EXPECT_EQ(steps, QStringList({QStringLiteral("edit"), QStringLiteral("save"), QStringLiteral("close")}));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("Edited there"));
    // Taken before the redraw below, so it shows what closing the overview drew by itself.
    const QImage shown = WindowState::InterActivePic2Of(w)->image();
    EXPECT_NE(shown, before);
    // What any other control's redraw would show.
    w->UpdateScreenInterActive();
    EXPECT_EQ(shown, WindowState::InterActivePic2Of(w)->image());
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
