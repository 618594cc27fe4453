// WaterMark: the placement goes into the setup in full-image pixels, the
// photo is written exactly as the preview showed it, turned or not, and only
// a written photo closes the window.
#include "interactive_fixture.h"

#include "engine/pipeline.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "settings/model.h"
#include "support/orientation_fixtures.h"

#include <QDir>
#include <QPainter>
#include <QProcess>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// Drives the placement window through simulated clicks and compares three things: the WaterVars
// globals that carry the setup, the preview image on screen, and the file that was saved. A test
// fills WaterVars before opening a photo, because the window starts from them, then clicks the
// mark button and reads them back. The fixture answers the save dialog from a member string, so a
// test picks saving or cancelling without a real dialog. A solid blue mark makes the drawn
// position measurable in both preview and file. The helpers find that mark, read the orientation
// tag and put the mark in a known place.
PicturePtr blueMark()
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    return Picture::fromImage(image);
}

// Asks exiftool for the bare tag value (-s3) as a number (-n), so a photo marked for a quarter
// turn gives "6" rather than a phrase. A file without the tag gives an empty string, which callers
// must accept as a separate case from "1".
QString orientationTag(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-n"), QStringLiteral("-Orientation"), path});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The centre of the blue mark; its edges blur in a JPEG's colour, its centre does not move.
QPointF blueCentre(const QImage& image)
{
    // Averages the coordinates of every pixel whose blue exceeds its red by more than 64. Grey and
    // white have a difference near 0 and red a negative one, so they are left out; any other blue
    // in the photo would pull the centre away.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qBlue(c) - qRed(c) > 64) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // With no blue pixel the division would be by zero, so a point outside any image is returned;
    // callers can tell it by its negative coordinates.
    return n ? QPointF(sx / n, sy / n) : QPointF(-100, -100);
}

// Replaces the save dialog for each test. The handler reads answer at the moment it is called, so
// a test may change the reply between two clicks, and an empty answer stands for Cancel.
class WriteTest : public InteractiveTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the paths below are built from its folder.
        InteractiveTest::SetUp();
        output = folder + QStringLiteral("/out/written.jpg");
        QDir().mkpath(folder + QStringLiteral("/out"));
        runners = std::make_unique<ScopedDialogs>([this] {
            // Starts from the runners already in force and changes only saveFile, so the other
            // dialogs keep the behaviour they had. The lambda is called at once, and its result is
            // what ScopedDialogs receives.
            DialogRunners r = platform::dialogs();
            r.saveFile = [this](const SaveFileRequest& request) {
                ++saveDialogs;
                suggested = request.suggestedName;
                return answer;
            };
            return r;
        }());
        answer = output;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the runner that captures this fixture goes before
        // the base class takes down its own part.
        runners.reset();
        InteractiveTest::TearDown();
    }

    QString output;
    QString answer;
    QString suggested;
    int saveDialogs = 0;
    std::unique_ptr<ScopedDialogs> runners;
};

// Turns the photo on screen and moves the picture mark off its top-left
// preset by a nudge right and down.
void turnAndNudgeTheMark(InterActiveWin* w, int turn)
{
    // The turn is made first, then the picture mark is selected, since the preset and arrow
    // buttons act on the selected mark. Preset 0 gives a known start, and the nudges turn it into
    // a custom position, so the test also covers marks that no preset describes.
    userClick(w->ROTBevel(turn));
    w->Image1button()->setValue(true);
    userClick(w->BevelButton1(0));
    userClick(w->RightButton());
    userClick(w->DownButton());
    settle();
}

} // namespace

TEST_F(WriteTest, ThePlacementGoesIntoTheSetupInFullImagePixels)
{
    // Text 1 starts from a stored custom position, text 2 from a preset and the picture from
    // neither, so one click on the mark button has to store all three kinds correctly.
    WaterVars::W1Text = QStringLiteral("One");
    WaterVars::W2Text = QStringLiteral("Two");
    WaterVars::W1Position = 2;
    WaterVars::W2Position = 7;
    WaterVars::W1Custom = true;
    WaterVars::W1PicX = QStringLiteral("468");
    WaterVars::W1PicY = QStringLiteral("168");
    WaterVars::W2Custom = false;
    WaterVars::WIpicture = blueMark();
    WaterVars::WiPath = QStringLiteral("blue.png");
    // 1200 x 3000 in a 750-pixel room: the preview is 0.25 of the photo.
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 1200, 3000));
    // The photo's height decides the scale: 3000 * 0.25 = 750. Every later conversion depends on
    // this value, so a different scale stops the test here.
    ASSERT_DOUBLE_EQ(WindowState::CurrentScaleOf(w), 0.25);
    // The stored 468 is in photo pixels, and 468 * 0.25 = 117 in the preview.
    ASSERT_EQ(WindowState::fPic1XOf(w), 117);
    userClick(w->RightButton());
    userClick(w->DownButton());
    settle();
    // One click moves the mark 3 preview pixels: 117 to 120 across, and 168 * 0.25 = 42 to 45
    // down.
    ASSERT_EQ(WindowState::fPic1XOf(w), 120);
    ASSERT_EQ(WindowState::fPic1YOf(w), 45);
    // Selecting the mark comes before its preset, or the click would move text 1 instead.
    w->text2Button()->setValue(true);
    userClick(w->BevelButton1(5)); // text 2 on a preset: no flag
    w->Image1button()->setValue(true);
    userClick(w->BevelButton1(4));
    userClick(w->UpButton()); // the picture mark nudged: its flag is set
    settle();
    // The positions of the other two marks depend on their size, so they are read from the window
    // rather than written here as numbers.
    const int x2 = WindowState::fPic2XOf(w), y2 = WindowState::fPic2YOf(w);
    const int x3 = WindowState::fPic3XOf(w), y3 = WindowState::fPic3YOf(w);
    answer.clear(); // the dialog cancelled: nothing written, no message
    userClick(w->MarkButton());
    settle();
    EXPECT_EQ(InterActiveWin::current(), w);
    // One dialog proves the click got as far as asking for a name; without this, a button that did
    // nothing would also leave no file.
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();

    // Back to photo pixels by dividing by the scale: 120 / 0.25 = 480 and 45 / 0.25 = 180. The
    // setup is updated even though the save was cancelled.
    EXPECT_EQ(WaterVars::W1PicX, QStringLiteral("480"));
    EXPECT_EQ(WaterVars::W1PicY, QStringLiteral("180"));
    EXPECT_TRUE(WaterVars::W1Custom);
    EXPECT_EQ(WaterVars::W1Position, 2);
    EXPECT_EQ(WaterVars::W2Position, 5);
    EXPECT_FALSE(WaterVars::W2Custom);
    // A preset mark has its pixel position stored as well, while its custom flag stays false. The
    // factor 4 is 1 / 0.25.
    EXPECT_EQ(WaterVars::W2PicX, QString::number(x2 * 4));
    EXPECT_EQ(WaterVars::W2PicY, QString::number(y2 * 4));
    EXPECT_EQ(WaterVars::WIposition, 4);
    EXPECT_TRUE(WaterVars::WICustom);
    EXPECT_EQ(WaterVars::WIPicX, QString::number(x3 * 4));
    EXPECT_EQ(WaterVars::WIPicY, QString::number(y3 * 4));
    // The pipeline's render drew them there on the full photo.
    EXPECT_EQ(WaterVars::PicX, 480);
    EXPECT_EQ(WaterVars::PicY, 180);
    EXPECT_EQ(WaterVars::PicX2, x2 * 4);
    EXPECT_EQ(WaterVars::PicY3, y3 * 4);
    EXPECT_EQ(WaterVars::WRotation, 0);
}

TEST_F(WriteTest, UnturnedTheWrittenPhotoIsThePipelinesOwn)
{
    WaterVars::W1Text = QStringLiteral("Evening");
    WaterVars::W1Position = 8;
    WaterVars::WIpicture = blueMark();
    WaterVars::WiPath = QStringLiteral("blue.png");
    // Orientation 1 is stored upright and 6 needs a quarter turn to be shown upright, so both a
    // plain photo and one with a turning tag are compared.
    for (int orientation : {1, 6}) {
        SCOPED_TRACE(orientation);
        const QString photo = writePhoto(QStringLiteral("p%1.jpg").arg(orientation), 600, 400, orientation);
        InterActiveWin* w = openFor(photo);
        w->Image1button()->setValue(true);
        userClick(w->LeftButton()); // a custom mark, in full-image pixels
        settle();
        userClick(w->MarkButton());
        settle();
        ASSERT_TRUE(QFileInfo::exists(output));
        // The same file through the pipeline alone, with the setup WaterMark left.
        const QString direct = folder + QStringLiteral("/out/direct.jpg");
        // Reads the same WaterVars the window has just filled in, so it must run before anything
        // changes them; that makes the two files comparable pixel by pixel.
        WaterVars::MarkImg(FolderItem(photo), FolderItem(direct));
        EXPECT_EQ(engine::decodeSource(FolderItem(output))->image(), engine::decodeSource(FolderItem(direct))->image());
        // The decoded pictures could match while the tags differ, so the tag is compared
        // separately.
        EXPECT_EQ(orientationTag(output), orientationTag(direct));
        // Both files go before the next pass; a leftover output would satisfy the existence check
        // without a new write.
        QFile::remove(output);
        QFile::remove(direct);
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(WriteTest, TurnedTheWrittenPhotoShowsWhatThePreviewShowed)
{
    // No text is drawn, so the blue mark is the only thing placed on the photo.
    WaterVars::W1Text.clear();
    WaterVars::W2Text.clear();
    WaterVars::WIpicture = blueMark();
    WaterVars::WiPath = QStringLiteral("blue.png");
    // Pairs a stored orientation with the user's quarter turns. Values 5 and 7 are the mirrored
    // ones, where doing the turn and the mirroring in the wrong order gives a different picture.
    const struct {
        int orientation;
        int turn;
    } cases[] = {{1, 1}, {1, 2}, {1, 3}, {6, 1}, {5, 1}, {7, 3}};
    for (const auto& c : cases)
        for (bool copy : {true, false}) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " turn " << c.turn << " copy " << copy);
            WaterVars::DoNotCopyMetadata = !copy;
            const QString photo = writePhoto(QStringLiteral("t.jpg"), 900, 600, c.orientation);
            InterActiveWin* w = openFor(photo);
            turnAndNudgeTheMark(w, c.turn);
            // Kept as a QImage of its own, because a successful write closes the window that
            // showed it.
            const QImage preview = WindowState::InterActivePic2Of(w)->image();
            const QPointF drawn = blueCentre(preview);
            // Rejects the "no blue found" point, which would otherwise be compared as if it were a
            // position.
            ASSERT_GE(drawn.x(), 0);
            userClick(w->MarkButton());
            settle();
            ASSERT_TRUE(QFileInfo::exists(output)) << messages->messages.join(u'|').toStdString();
            const QImage shown = testing_support::shownUpright(output);
            // The preview's proportions, and the mark where the preview drew it.
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(preview.width()) / preview.height(), 0.01);
            // Brings the photo to the preview's size so both centres are in preview pixels. The
            // scaling ignores the aspect ratio and would hide a wrong shape, hence the check of
            // proportions before it.
            const QImage scaled = shown.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QPointF found = blueCentre(scaled);
            // Allows 2 preview pixels for rounding and for blur from JPEG and scaling.
            EXPECT_LE(std::abs(found.x() - drawn.x()), 2) << found.x() << " vs " << drawn.x();
            EXPECT_LE(std::abs(found.y() - drawn.y()), 2) << found.y() << " vs " << drawn.y();
            // The upright photo turned by the user, its red top-left corner where the turn took it.
            EXPECT_EQ(shown.size(), c.turn % 2 ? QSize(600, 900) : QSize(900, 600));
            // Indexed by the number of turns: the top-left corner goes to the bottom left, then
            // the bottom right, then the top right, so each turn is counter-clockwise.
            const QPoint corners[] = {{0, 0}, {0, shown.height() - 1}, {shown.width() - 1, shown.height() - 1},
                                      {shown.width() - 1, 0}};
            const QPoint corner = corners[c.turn];
            // Samples 8 pixels inside the corner, away from the edge. After one turn the photo is
            // 600 x 900, the corner is (0, 899) and the sample is (8, 891).
            const QRgb red = shown.pixel(corner.x() ? corner.x() - 8 : 8, corner.y() ? corner.y() - 8 : 8);
            EXPECT_TRUE(qRed(red) > 200 && qGreen(red) < 60) << std::hex << red;
            const QString tag = orientationTag(output);
            // The turn is already in the pixels, so the tag must be absent or 1; any other value
            // would make a viewer turn the photo again.
            EXPECT_TRUE(tag.isEmpty() || tag == u"1") << tag.toStdString();
            QFile::remove(output);
        }
    // A global that outlives the test, so it is put back for those that follow.
    WaterVars::DoNotCopyMetadata = false;
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(WriteTest, APipelineFailureShowsItsMessageAndTheWindowStays)
{
    const QString photo = writePhoto(QStringLiteral("gone.jpg"), 300, 200);
    InterActiveWin* w = openFor(photo);
    // Removed after opening, so the window has its preview but the write no longer finds the
    // source.
    QFile::remove(photo);
    userClick(w->MarkButton());
    settle();
    EXPECT_EQ(InterActiveWin::current(), w);
    EXPECT_FALSE(messages->messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(output));
}

// Cancel in the save dialog (Escape there is its Cancel) or at the question
// before an existing file is replaced goes back to the window as it was;
// only a written photo closes it.
TEST_F(WriteTest, ACancelledSaveGoesBackToTheWindowAsItWas)
{
    WaterVars::W1Text = QStringLiteral("Evening");
    WaterVars::W1Position = 8;
    WaterVars::WIpicture = blueMark();
    WaterVars::WiPath = QStringLiteral("blue.png");
    const QString existing = folder + QStringLiteral("/out/existing.jpg");
    // Known content lets the test see whether a cancelled replacement touched the file.
    testing_support::writeAll(existing, "kept");
    int questions = 0;
    // Laid over the fixture's runners and built from them, so the save dialog is still answered by
    // answer while the replace question now gets Cancel.
    const ScopedDialogs asking([&] {
        DialogRunners r = platform::dialogs();
        r.ask = [&](const Question& q) {
            ++questions;
            EXPECT_EQ(q.message, QStringLiteral("\"existing.jpg\" already exists. Do you want to replace it?"));
            return Answer::Cancel;
        };
        return r;
    }());
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 900, 600));
    turnAndNudgeTheMark(w, 1);
    const QImage preview = WindowState::InterActivePic2Of(w)->image();
    // Collects text 1's position and the picture mark's position, preset and custom flag, so one
    // comparison shows whether a cancel moved anything.
    const auto marks = [w] {
        return std::vector<int32_t>{WindowState::fPic1XOf(w), WindowState::fPic1YOf(w), WindowState::fPic3XOf(w),
                                    WindowState::fPic3YOf(w), WindowState::f3POSOf(w), WindowState::f3customOf(w)};
    };
    const std::vector<int32_t> placed = marks();

    const struct {
        const char* name;
        QString answer;
        // An empty name ends the save before any file is looked at, so no question is expected;
        // the existing name expects exactly one.
        int questions;
    } cancels[] = {{"the save dialog", QString(), 0}, {"the question before replacing", existing, 1}};
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        questions = 0;
        userClick(w->MarkButton());
        settle();
        ASSERT_EQ(InterActiveWin::current(), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(marks(), placed);
        EXPECT_TRUE(w->ROTBevel(1)->Value());
        EXPECT_EQ(WindowState::InterActivePic2Of(w)->image(), preview);
        // The controls must also be back at rest: no progress bar, and a mark button that can be
        // clicked again, which the next pass relies on.
        EXPECT_FALSE(w->ProgressBar1()->Visible());
        EXPECT_TRUE(w->MarkButton()->widget()->isEnabled());
        EXPECT_EQ(testing_support::readAll(existing), QByteArray("kept"));
        EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
    }
    // Another name: written, and the window closes.
    answer = output;
    // This name does not exist yet, so the replace question, which would answer Cancel, does not
    // come up.
    userClick(w->MarkButton());
    settle();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(InterActiveWin::current(), nullptr);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
