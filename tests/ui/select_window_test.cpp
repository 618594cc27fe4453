// The selection sheet: its layout, and where a picked image or folder goes.
#include "shell_window_support.h"

#include "app/interface_icons.h"
#include "app/select_window.h"
#include "app/service_hooks.h"
#include "app/sheet_and_options.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <functional>
#include <iterator>
#include <stdexcept>

using namespace platform;
using namespace platform::ui;
using app::SelectWindow;

namespace {

// What reached the pipeline, the batch or the interactive window, with the
// hand-over state at that moment.
struct Handed {
    QString where; // "image", "folder", "interactive"
    QString path;
    // Prefs::MarkSingleImage as it stood during the hand-over; the sheet lowers it afterwards, so
    // it can't be checked later.
    bool markSingleImage = false;
    // Starts as true, the value the tests don't expect, so a record that was never filled in fails
    // the check.
    bool sheetVisible = true;
    // Filled in by the interactive hook only; it stays false for images and folders.
    bool item2Nil = false;
};

// Replaces every way out of the sheet that these tests follow (the setup editor, the interactive
// window, the image work and the folder work) with recorders, so a click can be followed without
// marking a photo. The hooks are shared by the whole process and are therefore saved before the
// change and put back afterwards.
class SheetTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        savedHooks = app::serviceHooks();
        savedWork = app::sheetWork();
        // A text that isn't blank, because the sheet refuses a setup whose texts are all blank.
        WaterVars::W1Text = QStringLiteral("(c) me");
        photo = testing_support::freshFolder(QStringLiteral("pick")) + QStringLiteral("/photo.jpg");
        // The file only has to exist: the recorder that takes the pipeline's place never decodes
        // it.
        testing_support::writeAll(photo, "not really a JPEG");
        app::serviceHooks().showSetupEditor = [this] { ++editorShown; };
        // This hook is given no file. The photo travels through Prefs::interactiveItem1, so the
        // record is made from there.
        app::serviceHooks().showInteractiveWindow = [this](bool modal) {
            EXPECT_FALSE(modal);
            handed.push_back(note("interactive", Prefs::interactiveItem1));
            handed.back().item2Nil = Prefs::interactiveItem2.isNull();
        };
        app::sheetWork().markImage = [this](const FolderItem& f) {
            // Recorded before the throw, so a failing run still leaves its entry in handed.
            handed.push_back(note("image", f));
            if (failInWork)
                throw std::runtime_error("decoder fell over");
        };
        app::sheetWork().markFolder = [this](const FolderItem& f) {
            handed.push_back(note("folder", f));
            if (failInWork)
                throw std::runtime_error("batch fell over");
        };
    }
    void TearDown() override
    {
        // Removes a sheet the test left open; with none open this deletes null, which does
        // nothing. The hooks capture this fixture, so they must be put back before it is
        // destroyed.
        delete SelectWindow::current();
        app::serviceHooks() = savedHooks;
        app::sheetWork() = savedWork;
        ShellWindowTest::TearDown();
    }

    Handed note(const char* where, const FolderItem& item) const
    {
        SelectWindow* sheet = SelectWindow::current();
        // No sheet at all counts as not visible. item2Nil is left at its default for the caller to
        // set.
        return Handed{QString::fromLatin1(where), item.path(), Prefs::MarkSingleImage, sheet && sheet->isVisible()};
    }

    // The dialogs answer as scripted and count how often they were asked.
    DialogRunners answering(const QString& file, const QString& folder)
    {
        DialogRunners r;
        r.openFile = [this, file](const OpenFileRequest& request) {
            ++asked;
            fileTypes = request.fileTypes;
            return file;
        };
        r.selectFolder = [this, folder](const FolderRequest&) {
            ++asked;
            return folder;
        };
        return r;
    }

    SelectWindow* openSheet()
    {
        // Shown without a parent. The pointer returned is the current sheet and is valid only
        // until that sheet closes.
        app::showSelectionSheet(nullptr);
        return SelectWindow::current();
    }
    // Calls settle() before looking, so a sheet that goes away only after the click has returned
    // still counts as closed.
    bool sheetClosed()
    {
        settle();
        return SelectWindow::current() == nullptr;
    }

    app::ServiceHooks savedHooks;
    app::SheetWork savedWork;
    QString photo;
    std::vector<Handed> handed;
    int editorShown = 0;
    int asked = 0;
    QStringList fileTypes;
    bool failInWork = false;
};

} // namespace

TEST_F(SheetTest, BuiltFromItsSets)
{
    SelectWindow* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Title(), QStringLiteral("Select the Image or Folder"));
    EXPECT_EQ(QSize(sheet->Width(), sheet->Height()), QSize(488, 127));
    EXPECT_EQ(sheet->minimumContentSize(), QSize(64, 64));
    EXPECT_EQ(std::get<qint32>(*sheet->layoutValue("MacProcID")), 1044);

    // The order matters: a row's position is also the expected position in controls() and the
    // expected tab index.
    const struct {
        const char* name;
        ControlKind kind;
        QRect place;
        const char* text;
    } table[] = {
        {"ImageButton", ControlKind::PushButton, {351, 91, 120, 20}, "Single Image"},
        {"FolderButton", ControlKind::PushButton, {216, 91, 120, 20}, "Folder of Images"},
        {"CancelButton", ControlKind::PushButton, {20, 91, 106, 20}, "Cancel"},
        {"StaticText1", ControlKind::Label, {139, 32, 329, 32}, "Select the Image or Folder of Images to Watermark."},
        {"Canvas1", ControlKind::Canvas, {20, 15, 64, 64}, ""},
    };
    // Fatal, because the loop below indexes controls() by the table's length.
    ASSERT_EQ(sheet->controls().size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        Control* c = sheet->controls()[i];
        EXPECT_EQ(c->Name(), QString::fromLatin1(table[i].name));
        EXPECT_EQ(c->kind(), table[i].kind) << table[i].name;
        EXPECT_EQ(c->bounds(), table[i].place) << table[i].name;
        EXPECT_EQ(c->TabIndex(), int(i)) << table[i].name;
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            EXPECT_EQ(b->Caption(), QString::fromLatin1(table[i].text));
            // The first row, ImageButton, is the default button; this is what lets Return choose
            // Single Image.
            EXPECT_EQ(b->Default(), i == 0) << table[i].name;
            // Not even CancelButton is marked as the cancel button, which agrees with Escape doing
            // nothing on this sheet.
            EXPECT_FALSE(b->Cancel()) << table[i].name;
        }
    }
    // Only push buttons have their text compared in the loop, so the label is compared here, with
    // its own row of the table.
    EXPECT_EQ(sheet->StaticText1()->Text(), QString::fromLatin1(table[3].text));
    EXPECT_TRUE(sheet->StaticText1()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(sheet->StaticText1()->wordWrap());
    EXPECT_TRUE(clippedCaptions(*sheet).isEmpty()) << clippedCaptions(*sheet).join(u' ').toStdString();
    saveScreenshot(sheet, QStringLiteral("select_window"));
}

// Two ways of being unconfigured times two buttons make four rounds, each with a new sheet. Every
// round expects the message and the setup editor, with the sheet still open behind them.
TEST_F(SheetTest, UnconfiguredSetupRefusesAndKeepsTheSheet)
{
    // Never configured, or configured with texts of blanks only (the factory
    // second text is one blank) and no picture mark.
    const std::function<void()> unconfigured[] = {
        [] { WaterVars::WMNotEmpty = false; },
        [] {
            WaterVars::W1Text = QStringLiteral("   ");
            WaterVars::W2Text = QStringLiteral(" ");
        },
    };
    for (size_t way = 0; way < std::size(unconfigured); ++way) {
        for (const char* button : {"ImageButton", "FolderButton"}) {
            SCOPED_TRACE(button);
            SCOPED_TRACE(way);
            // Back to a configured setup before each way is applied. Otherwise the false left by
            // the first way would also explain the refusal in the second, and the blank texts
            // would go untested.
            WaterVars::WMNotEmpty = true;
            WaterVars::W1Text = QStringLiteral("(c) me");
            unconfigured[way]();
            // Raised first, so that the check below shows the refusal lowering it.
            WaterVars::smartWatermark = true;
            editorShown = 0;
            ScopedDialogs dialogs(answering(photo, dataFolder));
            MsgCapture messages;
            SelectWindow* sheet = openSheet();
            userClick(sheet->control<PushButton>(QString::fromLatin1(button)));
            EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Please setup your watermark")});
            EXPECT_EQ(editorShown, 1);
            // The refusal comes before the file or folder dialog, although the scripted answers
            // would have been usable.
            EXPECT_EQ(asked, 0);
            EXPECT_FALSE(WaterVars::smartWatermark);
            settle();
            EXPECT_EQ(SelectWindow::current(), sheet);
            EXPECT_TRUE(sheet->isVisible());
            // The refusal leaves the sheet open, so it is removed by hand before the next round
            // opens another.
            delete sheet;
        }
    }
    EXPECT_TRUE(handed.empty());
}

// The flag has to be up exactly while the pipeline works: the record made inside the hook shows
// true, and the look after the click shows false.
TEST_F(SheetTest, SingleImageGoesToThePipelineWhileTheFlagIsUp)
{
    WaterVars::smartWatermark = true;
    ScopedDialogs dialogs(answering(photo, {}));
    userClick(openSheet()->ImageButton());
    EXPECT_EQ(fileTypes, QStringList{QStringLiteral("anytype")});
    // Fatal, because handed[0] is read next.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].where, QStringLiteral("image"));
    EXPECT_EQ(handed[0].path, photo);
    EXPECT_TRUE(handed[0].markSingleImage);
    EXPECT_FALSE(handed[0].sheetVisible); // hidden while the pipeline works
    EXPECT_FALSE(Prefs::MarkSingleImage);
    EXPECT_FALSE(WaterVars::smartWatermark);
    EXPECT_TRUE(sheetClosed());
}

TEST_F(SheetTest, InteractiveModeHandsTheImageToTheInteractiveWindow)
{
    Prefs::InteractiveMode = true;
    // A second item left over from earlier work; it must be cleared before the interactive window
    // opens, or that window would find a photo that was not picked.
    Prefs::interactiveItem2 = FolderItem(QStringLiteral("/tmp/left-over.jpeg"));
    ScopedDialogs dialogs(answering(photo, {}));
    userClick(openSheet()->ImageButton());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].where, QStringLiteral("interactive"));
    EXPECT_EQ(handed[0].path, photo);
    EXPECT_TRUE(handed[0].item2Nil);
    EXPECT_FALSE(handed[0].sheetVisible);
    // The first item must outlive the sheet, because the interactive window takes its photo from
    // there.
    EXPECT_EQ(Prefs::interactiveItem1.path(), photo);
    // The interactive window works on after the flag is down again.
    EXPECT_FALSE(Prefs::MarkSingleImage);
    EXPECT_TRUE(sheetClosed());
}

// Interactive mode changes the way of a single image only; a folder still goes to the batch, and
// without the single-image flag.
TEST_F(SheetTest, FolderGoesToTheBatchEvenInInteractiveMode)
{
    Prefs::InteractiveMode = true;
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    // The file answer is empty, so a click that opened the wrong dialog would hand over nothing.
    ScopedDialogs dialogs(answering({}, folder));
    userClick(openSheet()->FolderButton());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].where, QStringLiteral("folder"));
    EXPECT_EQ(handed[0].path, folder);
    EXPECT_FALSE(handed[0].markSingleImage);
    EXPECT_FALSE(handed[0].sheetVisible);
    EXPECT_TRUE(sheetClosed());
}

// Single Image and Folder of Images start where the user last chose a photo
// or a folder, in this sheet or a later one; the home folder before any
// choice, and the nearest folder left once the chosen one has gone.
TEST_F(SheetTest, EachDialogStartsWhereTheUserLastChose)
{
    const QString photos = testing_support::freshFolder(QStringLiteral("photos")) + QStringLiteral("/2024");
    QDir().mkpath(photos);
    const QString single = photos + QStringLiteral("/single.jpg");
    testing_support::writeAll(single, "jpeg");
    QStringList starts;
    QString answer;
    DialogRunners r;
    // The lambdas hold answer and starts by reference, so one set of runners serves the whole test
    // while pick changes the answer each time.
    r.openFile = [&](const OpenFileRequest& request) {
        starts << request.initialFolder;
        return answer;
    };
    r.selectFolder = [&](const FolderRequest& request) {
        starts << request.initialFolder;
        return answer;
    };
    const ScopedDialogs dialogs(r);
    // Takes the button as a pointer to a member function, because every pick opens a new sheet and
    // needs the button of that one. What was remembered must therefore live outside the sheet.
    const auto pick = [&](PushButton* (SelectWindow::*button)() const, const QString& chosen) {
        answer = chosen;
        userClick((openSheet()->*button)());
        settle();
        delete SelectWindow::current();
    };
    for (auto button : {&SelectWindow::ImageButton, &SelectWindow::FolderButton}) {
        // For the photo the folder remembered is the one holding it; for the folder it is the
        // chosen folder itself. Both are photos, so one expectation fits both buttons.
        const QString chosen = button == &SelectWindow::ImageButton ? single : photos;
        starts.clear();
        pick(button, QString()); // cancelled
        pick(button, chosen);
        pick(button, QString());
        // The cancelled first dialog stores nothing, so the second starts at home again; only the
        // third starts at the choice. The folder button also begins at home although the image
        // button has already chosen, so each button remembers its own place.
        EXPECT_EQ(starts, (QStringList{QDir::homePath(), QDir::homePath(), photos}));
    }
    // With .../photos/2024 gone, both dialogs are to fall back to .../photos, the nearest folder
    // that still exists.
    QDir(photos).removeRecursively();
    starts.clear();
    pick(&SelectWindow::ImageButton, QString());
    pick(&SelectWindow::FolderButton, QString());
    EXPECT_EQ(starts, QStringList(2, QFileInfo(photos).absolutePath()));
}

// A cancelled dialog and a path that doesn't exist are treated alike: no message, no work, and the
// sheet closes. Two buttons with two answers each make four rounds.
TEST_F(SheetTest, NothingPickedClosesTheSheet)
{
    const QString missing = dataFolder + QStringLiteral("/gone.jpg");
    for (const char* button : {"ImageButton", "FolderButton"})
        for (const QString& answer : {QString(), missing}) {
            SCOPED_TRACE(std::string(button) + " " + answer.toStdString());
            ScopedDialogs dialogs(answering(answer, answer));
            MsgCapture messages;
            userClick(openSheet()->control<PushButton>(QString::fromLatin1(button)));
            EXPECT_TRUE(messages.messages.isEmpty());
            EXPECT_FALSE(Prefs::MarkSingleImage);
            EXPECT_TRUE(sheetClosed());
        }
    EXPECT_TRUE(handed.empty());
}

// An exception from the work must not leave the sheet hidden but alive, or the flag up for the
// next job. The user gets one fixed message for either button, not the exception's own text.
TEST_F(SheetTest, AFailureClosesTheSheetAndLowersTheFlag)
{
    failInWork = true;
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    for (const char* button : {"ImageButton", "FolderButton"}) {
        SCOPED_TRACE(button);
        ScopedDialogs dialogs(answering(photo, folder));
        MsgCapture messages;
        userClick(openSheet()->control<PushButton>(QString::fromLatin1(button)));
        EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in Replace image button")});
        EXPECT_FALSE(Prefs::MarkSingleImage);
        EXPECT_TRUE(sheetClosed());
    }
    // One entry for each button shows that the failures came from the work itself and not from an
    // earlier refusal.
    EXPECT_EQ(handed.size(), 2u);
}

TEST_F(SheetTest, ReturnPressesSingleImageAndEscapeNothing)
{
    ScopedDialogs dialogs(answering({}, {}));
    SelectWindow* sheet = openSheet();
    activate(sheet);
    // The focus is put on Cancel so that Return has to reach the default button and not simply the
    // focused one.
    sheet->CancelButton()->setFocus();
    // Escape is tried first, because Return ends with the sheet closed.
    userKey(sheet->CancelButton(), Qt::Key_Escape);
    EXPECT_EQ(asked, 0);
    settle();
    // Fatal, because the sheet's pointer is used again below and must still be the open one.
    ASSERT_EQ(SelectWindow::current(), sheet);
    userKey(sheet->CancelButton(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(asked, 1);
    // The file types are filled in by the file dialog only, so this shows that Return pressed
    // Single Image and not Folder of Images.
    EXPECT_EQ(fileTypes, QStringList{QStringLiteral("anytype")});
    EXPECT_TRUE(sheetClosed());
}

TEST_F(SheetTest, CancelClosesTheSheet)
{
    // Both dialogs would answer with something usable, so nothing handed over means that Cancel
    // asked for nothing.
    ScopedDialogs dialogs(answering(photo, dataFolder));
    userClick(openSheet()->CancelButton());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(sheetClosed());
    EXPECT_TRUE(handed.empty());
}

TEST_F(SheetTest, TheIconShowsTheProgramOverTheCautionSign)
{
    SelectWindow* sheet = openSheet();
    // Scaled to 64 by 64 because a grab on a high-density screen has more pixels, and the points
    // below count in the canvas's own size. Both sides are ARGB32 so that pixel values can be
    // compared directly.
    const QImage drawn = sheet->Canvas1()->grab().toImage().scaled(64, 64).convertToFormat(QImage::Format_ARGB32);
    const QImage empty = [&] {
        QImage plain(64, 64, QImage::Format_ARGB32);
        plain.fill(sheet->palette().color(QPalette::Window));
        return plain;
    }();
    // The caution sign covers the upper left, where the program's icon is not.
    int marked = 0;
    // Counts the pixels of the upper-left quarter that differ from the bare window colour: more
    // than 100 of its 1024 must have been drawn on.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            marked += drawn.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(marked, 100);
    // Exact pixels are compared only when the icon theme has no warning sign of its own, since a
    // theme's picture can look like anything.
    if (QIcon::fromTheme(QStringLiteral("dialog-warning")).isNull()) {
        const QImage sign = app::cautionSign(64).convertToFormat(QImage::Format_ARGB32);
        for (const QPoint at : {QPoint(32, 12), QPoint(32, 30), QPoint(12, 50)})
            EXPECT_EQ(drawn.pixel(at), sign.pixel(at)) << at.x() << "," << at.y();
    }
    // The program's icon, at half size, over the lower-right quarter.
    const QImage icon = app::programIcon(32).convertToFormat(QImage::Format_ARGB32);
    // The small icon's corner lies at (32, 32) of the canvas, so its point (13, 24) is looked up
    // at (45, 56).
    for (const QPoint at : {QPoint(13, 24), QPoint(16, 16), QPoint(25, 25)})
        EXPECT_EQ(drawn.pixel(at + QPoint(32, 32)), icon.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(SheetTest, HooksShowTheSheetWindowModalOverTheActiveWindow)
{
    int modalRuns = 0;
    DialogRunners runners;
    // Runs the show function at once and returns, so the test goes on with the sheet open and can
    // count how often it was shown through this runner.
    runners.runModal = [&](std::function<void()> show) {
        ++modalRuns;
        show();
    };
    ScopedDialogs dialogs(std::move(runners));
    // Overwrites hooks that SetUp has already changed; TearDown puts back the ones saved before
    // either.
    app::installSheetAndOptions();
    ASSERT_TRUE(app::serviceHooks().showSelectionSheet);
    ASSERT_TRUE(app::serviceHooks().showOptionsDialog);

    QWidget mainWindow;
    mainWindow.resize(440, 300);
    // The hook is given no parent, so the window made active here is the one the sheet has to find
    // for itself.
    activate(&mainWindow);
    app::serviceHooks().showSelectionSheet();
    SelectWindow* sheet = SelectWindow::current();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(sheet->parentWidget(), &mainWindow);
    EXPECT_TRUE(sheet->isWindow());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // The sheet is a child of mainWindow; it is removed here so that the next call has to build a
    // new one.
    delete sheet;

    app::showSelectionSheet(nullptr);
    // Called directly without a parent, the sheet blocks the whole application, even though
    // mainWindow is still there. This sheet is left for TearDown to delete.
    EXPECT_EQ(SelectWindow::current()->windowModality(), Qt::ApplicationModal);
}
