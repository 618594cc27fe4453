// Opening the interactive window: the accessor, the two openers, the fit of
// the photo, the decoders, the failed loads and the close step.
#include "interactive_fixture.h"

#include "app/service_hooks.h"
#include "metadata/ui/interactive_window_seam.h"
#include "settings/model.h"
#include "support/phone_pictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// What a test may touch: the data folder and the photos, names and bytes.
QStringList filesUnder(const QString& root)
{
    // One line for each file, made of path, size and time of change. The bytes themselves are not
    // read: a file written again shows by its size or by its time in milliseconds.
    QStringList found;
    QDir dir(root);
    // Hidden files count too, so a stray temporary file is noticed. Leaving out "." and ".." is
    // essential, as the recursion would otherwise never end.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir())
            found += filesUnder(info.filePath());
        else
            found << info.filePath() + QStringLiteral(" ") + QString::number(info.size()) + QStringLiteral(" ")
                         + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return found;
}

} // namespace

// Follows the window from none to one to none and on to a second, to show that current() only
// looks while instance() builds a window when there is none.
TEST_F(InteractiveTest, OneWindowAtATimeAndCurrentNeverBuildsOne)
{
    EXPECT_EQ(InterActiveWin::current(), nullptr);
    // Asked twice on purpose: had the first call built a window, the second would return it.
    EXPECT_EQ(InterActiveWin::current(), nullptr);
    InterActiveWin* first = openFor(writePhoto(QStringLiteral("a.jpg"), 120, 80));
    EXPECT_EQ(InterActiveWin::current(), first);
    Prefs::interactiveItem1 = FolderItem(writePhoto(QStringLiteral("b.jpg"), 120, 80));
    // Naming another photo in interactiveItem1 does not disturb an open window: instance() returns
    // the one that exists, still showing a.jpg.
    EXPECT_EQ(InterActiveWin::instance(), first); // the photo it already shows
    EXPECT_TRUE(first->FilePath.Name() == QStringLiteral("a.jpg"));

    first->close(); // the close box
    settle();
    EXPECT_EQ(InterActiveWin::current(), nullptr);
    // With no window left, instance() builds one for the photo interactiveItem1 names at that
    // moment, which is the b.jpg set above.
    InterActiveWin* second = InterActiveWin::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->FilePath.Name(), QStringLiteral("b.jpg"));
    EXPECT_EQ(WindowState::PathToWatermarkOf(second).isNull(), true);
}

// Each call with true has to last until its window is closed. Otherwise the second photo would
// find the first window still open and get none of its own.
TEST_F(InteractiveTest, ADropOpensTheWindowModallyAndTheNextPhotoWaitsForIt)
{
    interactive::installInteractiveWindow();
    QStringList shown;
    // Runs while the window is up modally and plays the user. Closing the window here is what lets
    // the waiting call return.
    whileModal = [&] {
        InterActiveWin* w = InterActiveWin::current();
        ASSERT_NE(w, nullptr);
        shown << w->FilePath.Name() + (w->isModal() ? QStringLiteral(" modal") : QString());
        w->close();
        settle();
    };
    for (const char* name : {"first.jpg", "second.jpg"}) {
        Prefs::interactiveItem1 = FolderItem(writePhoto(QLatin1String(name), 90, 60));
        app::serviceHooks().showInteractiveWindow(true);
        EXPECT_EQ(InterActiveWin::current(), nullptr); // returned once closed
    }
    // The order and the " modal" marks together show that both photos had their turn, each in its
    // own modal window.
    EXPECT_EQ(shown, QStringList({QStringLiteral("first.jpg modal"), QStringLiteral("second.jpg modal")}));
}

// The same hook opens the window in two ways: with false the call returns while the window stays
// up, with true the window is shown modally. The second half shows that a window already open is
// used again and not replaced.
TEST_F(InteractiveTest, TheSheetOpensItWithoutWaitingAndADropShowsThatWindowModally)
{
    interactive::installInteractiveWindow();
    Prefs::interactiveItem1 = FolderItem(writePhoto(QStringLiteral("sheet.jpg"), 90, 60));
    app::serviceHooks().showInteractiveWindow(false);
    InterActiveWin* w = InterActiveWin::current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(modalShows, 0);

    QStringList seen;
    whileModal = [&] {
        InterActiveWin* now = InterActiveWin::current();
        // Packs three answers into one string: whether it is the same window, the photo it shows,
        // and whether it is modal. "1sheet.jpg1" means the old window, with its old photo, now
        // modal.
        seen << QString::number(now == w) + now->FilePath.Name() + QString::number(now->isModal());
    };
    // This photo is only named, not loaded: the open window keeps sheet.jpg.
    Prefs::interactiveItem1 = FolderItem(writePhoto(QStringLiteral("dropped.jpg"), 90, 60));
    app::serviceHooks().showInteractiveWindow(true);
    EXPECT_EQ(seen, QStringList{QStringLiteral("1sheet.jpg1")});
}

// The seam's file is that of the open window if there is one, and the waiting photo otherwise.
// Both cases are asked here, and the first must not bring up a window.
TEST_F(InteractiveTest, TheTextEditorsSeamReadsTheFileWithoutOpeningAWindow)
{
    interactive::installInteractiveWindow();
    const QString waiting = writePhoto(QStringLiteral("waiting.jpg"), 40, 30);
    Prefs::interactiveItem1 = FolderItem(waiting);
    EXPECT_EQ(metadata::ui::interactiveWindowFile().path(), waiting);
    EXPECT_EQ(InterActiveWin::current(), nullptr);

    openFor(writePhoto(QStringLiteral("shown.jpg"), 40, 30));
    // Set again after openFor, so that the waiting photo and the shown one differ and the next
    // check can tell which of them was answered.
    Prefs::interactiveItem1 = FolderItem(waiting);
    EXPECT_EQ(metadata::ui::interactiveWindowFile().Name(), QStringLiteral("shown.jpg"));
    // The seam can also close the window, with the same result as its close box: current() is null
    // again.
    metadata::ui::closeInteractiveWindow();
    settle();
    EXPECT_EQ(InterActiveWin::current(), nullptr);
}

TEST_F(InteractiveTest, ThePhotoIsFittedBelowTheTopBand)
{
    // A window 900 pixels high leaves 750 for the canvas.
    const struct {
        const char* name;
        QSize stored;
        int orientation;
        QSize full;
        QSize preview;
        QSize canvas; // never wider than the room, 1280 - 38 - 16
        // Preview height divided by full height, never above 1. For large.jpg that is 750 / 1600 =
        // 0.46875, read out as "47%"; small.jpg is only 600 high and is not enlarged. The panorama
        // at 0.75 is 4500 wide, more than the canvas can hold.
        double scale;
        const char* readout;
    } cases[] = {
        {"large.jpg", {2400, 1600}, 1, {2400, 1600}, {1125, 750}, {1125, 750}, 0.46875, "47%"},
        {"small.jpg", {800, 600}, 1, {800, 600}, {800, 600}, {800, 600}, 1.0, "100%"},
        {"exact.jpg", {800, 750}, 1, {800, 750}, {800, 750}, {800, 750}, 1.0, "100%"},
        {"panorama.jpg", {6000, 1000}, 1, {6000, 1000}, {4500, 750}, {1226, 750}, 0.75, "75%"},
        {"turned6.jpg", {3000, 2000}, 6, {2000, 3000}, {500, 750}, {500, 750}, 0.25, "25%"},
        {"turned8.jpg", {3000, 2000}, 8, {2000, 3000}, {500, 750}, {500, 750}, 0.25, "25%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writePhoto takes the size as seen, whereas the table gives the size as stored, so a
        // turned photo has its sides swapped: 3000 x 2000 stored becomes 2000 x 3000.
        const QSize upright = c.orientation == 1 ? c.stored : c.stored.transposed();
        InterActiveWin* w = openFor(writePhoto(QLatin1String(c.name), upright.width(), upright.height(), c.orientation));
        EXPECT_EQ(QRect(w->pos(), QSize(w->Width(), w->Height())), QRect(0, 0, 1280, 900));
        // Built for 1020 x 550: the bottom bar and the right-hand buttons followed their edges.
        EXPECT_EQ(w->PushButton5()->bounds(), QRect(934 + 260, 526 + 350, 69, 18));
        // Locked to the left and the bottom, so only its top moves, by 900 - 550 = 350. MarkButton
        // below is locked to the top and the right and moves only across, by 1280 - 1020 = 260.
        EXPECT_EQ(w->StaticText2()->bounds(), QRect(1, 527 + 350, 68, 19));
        EXPECT_EQ(w->MarkButton()->bounds(), QRect(906 + 260, 7, 100, 20));
        ASSERT_NE(w->FullPic, nullptr);
        EXPECT_EQ(QSize(w->FullPic->Width(), w->FullPic->Height()), c.full);
        // Upright: the red corner is at the top left.
        EXPECT_GT(qRed(w->FullPic->image().pixel(2, 2)), 200);
        // The size alone cannot tell a quarter turn one way from the other, as both give 2000 x
        // 3000. The red corner can: turned the wrong way, it would end up here at the lower right.
        EXPECT_LT(qRed(w->FullPic->image().pixel(c.full.width() - 3, c.full.height() - 3)), 160);
        EXPECT_EQ(WaterVars::WRotation != 0, c.orientation != 1);
        EXPECT_EQ(w->Canvas1()->bounds(), QRect(QPoint(38, 107), c.canvas));
        EXPECT_EQ(QSize(w->InterActivePic->Width(), w->InterActivePic->Height()), c.preview);
        // Only the panorama needs it, with a preview of 4500 on a canvas of 1226. The vertical bar
        // stays hidden in all cases, since no preview is higher than 750.
        EXPECT_EQ(w->ScrollBar2()->isVisibleTo(w), c.preview.width() > c.canvas.width());
        EXPECT_FALSE(w->ScrollBar1()->isVisibleTo(w));
        EXPECT_DOUBLE_EQ(WindowState::CurrentScaleOf(w), c.scale);
        EXPECT_EQ(w->ScaleText()->Text(), QLatin1String(c.readout));
        EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
        w->PushButton5()->Push();
        settle();
        // The turn is kept in a shared setting, so it must be back at 0 before the next case opens
        // its photo.
        EXPECT_EQ(WaterVars::WRotation, 0);
    }
}

// Copies each picture under a name that may not fit its content, and checks which decoder gets it
// by whether it opens and at what size.
TEST_F(InteractiveTest, DecodersInThePipelinesOrderWithRawToldByTheLastExtension)
{
    const QString jpeg = writePhoto(QStringLiteral("photo.jpg"), 60, 40);
    const QString folderPath = folder + QLatin1Char('/');
    struct Case {
        QString source;
        const char* name;
        // Has three meanings. {} is Qt's invalid size of -1 x -1, which is empty but not null:
        // decoding must fail. {0, 0} is null: decoding must work, but the size is not checked.
        // Anything else is the exact size expected.
        QSize size; // empty: not decoded
    };
    std::vector<Case> cases = {
        {jpeg, "plain.jpg", {60, 40}},
        {jpeg, "noextension", {60, 40}},
        {testing_support::fixture(QStringLiteral("plain.png")), "picture.png", {0, 0}},
        // 32 x 24 stored, "Rotate 90 CW": shown upright.
        {testing_support::fixture(QStringLiteral("tiny.dng")), "camera.nef", {24, 32}},
        {testing_support::fixture(QStringLiteral("tiny.dng")), "photo.2008.NEF", {24, 32}},
        {testing_support::fixture(QStringLiteral("tiny.dng")), "photo.dng", {24, 32}},
        // A raw name goes to the raw decoder only, as in the pipeline.
        {jpeg, "photo.jpg.cr2", {}},
    };
    // Phone and web pictures; a HEIC stored turned is shown upright by its boxes alone.
    if (testing_support::heifEncoderMissing(testing_support::HeifCoding::Hevc).isEmpty()) {
        const QString made = testing_support::freshFolder(QStringLiteral("made"));
        // Stored upright, 40 x 60, and marked as turned by a quarter, so it should be seen as 60 x
        // 40.
        QImage stored(40, 60, QImage::Format_RGB32);
        stored.fill(Qt::darkCyan);
        ASSERT_TRUE(testing_support::writeHeif(stored, made + QStringLiteral("/turned.heic"),
                                               testing_support::HeifPicture().turned(6)));
        ASSERT_TRUE(testing_support::writeWebP(stored, made + QStringLiteral("/web.webp")));
        // Its EXIF says what the boxes do, as a phone's does.
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                    QStringLiteral("-Orientation#=6"), made + QStringLiteral("/turned.heic")});
        ASSERT_TRUE(exiftool.waitForFinished(60000) && exiftool.exitCode() == 0);
        // The turn is now stated twice, by the boxes and by the EXIF. If both were applied, the
        // picture would come out 40 x 60 again instead of 60 x 40.
        cases.push_back({made + QStringLiteral("/turned.heic"), "IMG_0001.HEIC", {60, 40}});
        cases.push_back({made + QStringLiteral("/web.webp"), "web.webp", {40, 60}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folderPath + QLatin1String(c.name);
        // QFile::copy does not replace an existing file but fails, so an earlier one of that name
        // has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(c.source, path));
        messages->messages.clear();
        InterActiveWin* w = openFor(path);
        // True only for the invalid size {}; {0, 0} is empty as well but also null, and goes to
        // the other branch.
        if (c.size.isEmpty() && !c.size.isNull()) {
            EXPECT_EQ(w->FullPic, nullptr);
            EXPECT_EQ(messages->messages, QStringList{QStringLiteral("unable to open picture")});
        } else {
            ASSERT_NE(w->FullPic, nullptr);
            if (!c.size.isNull()) {
                EXPECT_EQ(QSize(w->FullPic->Width(), w->FullPic->Height()), c.size);
            }
            EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
        }
        if (QLatin1String(c.name) == QLatin1String("IMG_0001.HEIC")) {
            EXPECT_EQ(WaterVars::WRotation, 0); // never turned twice
        }
        delete w;
        settle();
    }
}

// Three ways for the opening to fail, each followed by clicks and keys on all that can be seen.
// Settings and files must be the same afterwards as before the window was opened.
TEST_F(InteractiveTest, AFailedLoadLeavesOnlyCancelAndTouchesNothing)
{
    const QString junk = folder + QStringLiteral("/junk.jpg");
    testing_support::writeAll(junk, "not a picture at all");
    const QString photo = writePhoto(QStringLiteral("turned.jpg"), 200, 300, 6);
    const struct {
        const char* what;
        QString file;
        int32_t position;
        const char* message;
        bool preview; // the unmarked photo is shown
    } cases[] = {
        {"missing", folder + QStringLiteral("/missing.jpg"), 0, "error opening interactive mode", false},
        {"undecodable", junk, 0, "unable to open picture", false},
        {"no preset for text 1", photo, 12, "Error in InterActiveWin.open)", true},
    };
    WaterVars::W1Text = QStringLiteral("(c) <!--BriskoFileName-->");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the settings are recorded below, so that the case's own position is part of
        // the state compared later.
        WaterVars::W1Position = c.position;
        messages->messages.clear();
        const QString setupBefore = WaterVars::CreateSaveSettingXML();
        // Taken before the window opens, so anything written by the opening itself would be found
        // too, not only what the clicks cause.
        const QStringList filesBefore = filesUnder(dataFolder) + filesUnder(folder);
        InterActiveWin* w = openFor(c.file);
        EXPECT_EQ(messages->messages, QStringList{QLatin1String(c.message)});
        EXPECT_FALSE(WindowState::WindowNotOpeningOf(w));
        // Only the third case gets as far as a preview: its photo can be read, and the failure
        // comes later, with the text's position.
        EXPECT_EQ(WindowState::InterActivePic2Of(w) != nullptr, c.preview);
        EXPECT_EQ(w->FilePath.path(), c.file);
        for (Control* control : w->controls())
            if (control->widget() && control->widget()->isVisible()) {
                // An equality for each control on screen: Cancel must be enabled, and everything
                // else must not be.
                EXPECT_EQ(control->widget()->isEnabled(), control == w->PushButton5()) << control->Name().toStdString();
            }

        // Pressing and typing everywhere writes nothing.
        for (Control* control : w->controls())
            if (control->widget() && control->widget()->isVisible() && control != w->PushButton5())
                userClick(control->widget());
        // Sent to the window itself. Escape is among them, and the window must still be open
        // afterwards.
        for (int key : {Qt::Key_Return, Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape})
            userKey(w, key);
        userKey(w, Qt::Key_A, QStringLiteral("a"));
        settle();
        // Ends the test if the window has gone, because w is used again below.
        ASSERT_EQ(InterActiveWin::current(), w);
        EXPECT_EQ(WaterVars::CreateSaveSettingXML(), setupBefore);
        EXPECT_EQ(filesUnder(dataFolder) + filesUnder(folder), filesBefore);
        userClick(w->PushButton5());
        settle();
        EXPECT_EQ(InterActiveWin::current(), nullptr);
        EXPECT_EQ(WaterVars::WRotation, 0);
    }
}

// The turn read from the photo's EXIF is kept in the shared WaterVars::WRotation. It has to be
// cleared however the window is closed, or the next photo would be turned as well; Cancel and the
// close box are each tried.
TEST_F(InteractiveTest, TheTurnOfAnExifPhotoEndsWithTheWindow)
{
    const QString photo = writePhoto(QStringLiteral("turned.jpg"), 200, 300, 8);
    InterActiveWin* w = openFor(photo);
    EXPECT_NE(WaterVars::WRotation, 0);
    userClick(w->PushButton5()); // Cancel
    settle();
    EXPECT_EQ(WaterVars::WRotation, 0);

    // The same photo is opened again so that the turn is set anew; otherwise the check after the
    // close box would pass on the 0 that Cancel left behind.
    w = openFor(photo);
    EXPECT_NE(WaterVars::WRotation, 0);
    w->close(); // the close box
    settle();
    EXPECT_EQ(WaterVars::WRotation, 0);
    EXPECT_EQ(InterActiveWin::current(), nullptr);
}
