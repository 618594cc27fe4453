// The batch's progress window, built from its sets and driven by a real batch.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/services.h"
#include "engine/ui/cp_win.h"
#include "kit/kit.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "settings/model.h"
#include "shell_window_support.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include "platform/ui/placement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QCloseEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using platform::FolderItem;

namespace {

// Under xvfb-run with STAMPWELL_SCREENSHOT_DIR set: the whole screen, the
// window manager's frame included, once it has drawn it.
void saveScreen(const QString& name)
{
    // Without the variable the function does nothing, so an ordinary test run takes no pictures
    // and loses no time. The offscreen platform is left out as well, because it has no window
    // manager whose frame could be shown.
    const QByteArray dir = qgetenv("STAMPWELL_SCREENSHOT_DIR");
    if (dir.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    // Waits half a second in an event loop instead of sleeping, so the window keeps painting and
    // answering the window manager meanwhile.
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
    // Window id 0 stands for the whole screen. A picture that cannot be saved counts as a test
    // failure.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// The window as built, whatever an earlier test in this process left in it.
CPwin* freshWindow()
{
    // The window is a single shared instance, so it is deleted and asked for again. A pointer
    // taken before this call dangles afterwards; callers use the one returned.
    delete CPwin::instance();
    return CPwin::instance();
}

TEST(CPwin, LayoutAsBuilt)
{
    CPwin* w = freshWindow();
    EXPECT_EQ(CPwin::instance(), w);
    EXPECT_EQ(w->Title(), QStringLiteral("Current Progress"));
    EXPECT_EQ(w->Width(), 471);
    EXPECT_EQ(w->Height(), 152);
    EXPECT_FALSE(w->Resizeable());
    // The window manager is asked for a frame without a close button. A close request can still
    // arrive, which CannotBeClosedWhileABatchRuns covers.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);

    struct Place {
        const char* name;
        QRect bounds;
    };
    // Left, top, width and height of each control. The bar ends at 238 + 216 = 454, which leaves
    // 17 pixels to the window's right edge at 471. ALongNameWidensTheWindowForTheBatch expects the
    // same margin at other widths.
    for (const Place& p : {Place{"StaticText1", {20, 14, 206, 48}}, Place{"StaticText2", {72, 68, 154, 19}},
                           Place{"ProgressBar1", {238, 88, 216, 12}}, Place{"TextMsg1", {238, 14, 213, 20}},
                           Place{"TextMsg2", {238, 38, 213, 20}}, Place{"CountText", {238, 62, 213, 20}}}) {
        const platform::ui::Control* c = w->findControl(QString::fromUtf8(p.name));
        ASSERT_TRUE(c) << p.name;
        EXPECT_EQ(QRect(c->Left(), c->Top(), c->Width(), c->Height()), p.bounds) << p.name;
        // Locked to the left and top, these controls keep their place when the window grows
        // downwards.
        EXPECT_TRUE(c->LockLeft() && c->LockTop()) << p.name;
    }
    // The bottom row: the time left and Stop, which Escape presses.
    EXPECT_EQ(w->StopButton()->Caption(), QStringLiteral("Stop"));
    EXPECT_TRUE(w->StopButton()->Cancel());
    // The bottom row is locked to the lower edge, so it moves down when a long summary makes the
    // window taller.
    EXPECT_TRUE(w->StopButton()->LockBottom() && w->TimeLeftText()->LockBottom());
    EXPECT_EQ(w->StaticText1()->Text(), QStringLiteral("Stampwell"));
    EXPECT_EQ(w->StaticText1()->TextFont(), QStringLiteral("arial"));
    EXPECT_EQ(w->StaticText1()->TextSize(), 24);
    EXPECT_EQ(w->TextMsg1()->Text(), QStringLiteral("Label:"));
    EXPECT_EQ(w->TextMsg2()->TextSize(), 12);
    // The maximum before a batch has begun. begin() replaces it with the number of photos, as the
    // "0/2" in ShowsEachFileOfABatch shows.
    EXPECT_EQ(w->ProgressBar1()->Maximum(), 100);
}

// Forwards to the window and notes what it shows after each call.
class Spy : public engine::BatchProgress {
public:
    void begin(int count) override
    {
        // The call is passed on before the note is taken, here and in the other two methods, so
        // each entry describes the window after the call has taken effect.
        CPwin::instance()->begin(count);
        note();
    }
    void showItem(const QString& name, const QString& typeText, int position) override
    {
        CPwin::instance()->showItem(name, typeText, position);
        note();
    }
    void end(const engine::BatchTally& tally) override
    {
        CPwin::instance()->end(tally);
        note();
    }
    QStringList seen;

private:
    void note()
    {
        const CPwin* w = CPwin::instance();
        // One line per call, such as "harbour.jpg | Type = jpg | 1/2 | shown": both labels, the
        // bar's value and maximum, and whether the window is visible.
        seen << QStringLiteral("%1 | %2 | %3/%4 | %5")
                    .arg(w->TextMsg1()->Text(), w->TextMsg2()->Text())
                    .arg(w->ProgressBar1()->Value())
                    .arg(w->ProgressBar1()->Maximum())
                    .arg(w->isVisible() ? "shown" : "hidden");
    }
};

// While one lives, the clock stands still (or moves as told): what depends
// on the time a batch took is decided by the test, not the machine's load.
class StoppedClock {
public:
    explicit StoppedClock(qint64 stepSeconds = 0)
    {
        platform::setClock([this, stepSeconds] { return QDateTime::fromSecsSinceEpoch(1700000000 + (seconds += stepSeconds)); });
    }
    // The installed function refers to this object, so it has to be withdrawn here. It is replaced
    // by nullptr and not by a clock set earlier, so two of these must not be nested.
    ~StoppedClock() { platform::setClock(nullptr); }
    qint64 seconds = 0;
};

TEST(CPwin, ShowsEachFileOfABatch)
{
    // With time standing still the batch counts as short and ends without a summary. On a slow
    // machine the last entry below might otherwise read "shown".
    const StoppedClock clock;
    settings::resetModel();
    const QString folder = testing_support::freshFolder(QStringLiteral("batch"));
    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    // The two spellings of the extension show that the type text repeats it as written, "jpg" and
    // "JPEG", and that both files count as photos.
    for (const char* name : {"harbour.jpg", "hills.JPEG"}) {
        kit::JpegExportOptions options;
        ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(40, 30), folder + QLatin1Char('/') + name, options));
    }
    testing_support::writeAll(folder + QStringLiteral("/readme"), "text");
    WaterVars::W1Text = QStringLiteral("mark");
    WaterVars::DoNotCopyMetadata = true;
    Prefs::ImageQuality = 85;

    // The first entry expected below still has the labels' initial text "Label:". A window used by
    // an earlier test would show that test's last photo there.
    freshWindow();
    engine::ui::installProgressWindow();
    EXPECT_EQ(engine::services().batchProgress(), CPwin::instance());
    Spy spy;
    // The spy takes the window's place in the services and passes every call on to it, so the real
    // window is still the one being driven.
    engine::services().batchProgress = [&spy]() -> engine::BatchProgress* { return &spy; };
    platform::MsgCapture messages;
    WaterVars::Markfld(FolderItem(folder), FolderItem(out));
    // The installed function refers to the local spy and must not outlive it.
    engine::services().batchProgress = nullptr;
    settings::resetModel();

    EXPECT_TRUE(messages.messages.isEmpty());
    // The text file is no photo: not counted, not shown.
    EXPECT_EQ(spy.seen, QStringList({"Label: | Label: | 0/2 | shown", "harbour.jpg | Type = jpg | 1/2 | shown",
                                     "hills.JPEG | Type = JPEG | 2/2 | shown", "hills.JPEG | Type = JPEG | 2/2 | hidden"}));
    // The text file is not copied along either; the output folder holds the two photos and nothing
    // else.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"harbour.jpg", "hills.JPEG"}));
}

// While a batch runs the window cannot be closed, not even while a message
// of the batch waits; it hides itself at the end and closes as usual then.
// What the window manager's close box sends: a spontaneous close event.
static bool closeBox(QObject* window)
{
    // The event starts out accepted, so a refusal has to come from the window. The spontaneous
    // flag marks it as sent by the window system, which is how the window can tell it from close()
    // called by the program. Handing the event straight to the window returns its verdict without
    // the hiding that QWidget::close() adds.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    window->event(&event);
    return event.isAccepted();
}

TEST(CPwin, CannotBeClosedWhileABatchRuns)
{
    const StoppedClock clock;
    settings::resetModel();
    const QString folder = testing_support::freshFolder(QStringLiteral("batch"));
    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    // The broken photo raises a message while the batch is running, and that gives the test its
    // moment to try closing. Its name sorts before the good one, which must still be written after
    // it.
    testing_support::writeAll(folder + QStringLiteral("/a-broken.jpg"), "not a photo");
    kit::JpegExportOptions options;
    ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(40, 30), folder + QStringLiteral("/b-fine.jpg"), options));
    WaterVars::W1Text = QStringLiteral("mark");
    WaterVars::DoNotCopyMetadata = true;
    Prefs::ImageQuality = 85;

    engine::ui::installProgressWindow();
    // Turns null if the window is destroyed during the batch. The message sink and the checks
    // after the batch both rely on that.
    QPointer<CPwin> window = CPwin::instance();
    QStringList messages;
    QStringList closing;
    // Called from within Markfld. Each message is kept, and with each the close box is tried and
    // the outcome noted together with the window's visibility.
    const platform::MsgSink previous = platform::setMsgSink([&](const QString& text) {
        messages << text;
        if (window) {
            const bool closed = closeBox(window);
            closing << QStringLiteral("%1 %2").arg(closed ? "closed" : "refused", window->isVisible() ? "shown" : "hidden");
        }
        // Carries out deletions that are waiting at this point. A window that had reacted to the
        // close with deleteLater() would go now, in the middle of its batch, and not unnoticed
        // later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    WaterVars::Markfld(FolderItem(folder), FolderItem(out));
    // The sink refers to local variables of this test, so the earlier one is put back as soon as
    // the batch returns.
    platform::setMsgSink(previous);
    engine::services().batchProgress = nullptr;
    settings::resetModel();

    EXPECT_FALSE(messages.isEmpty());
    // One entry per message, every one of them "refused shown". The expected list takes its length
    // from messages, so the test does not fix how many messages a broken photo raises.
    EXPECT_EQ(closing, QStringList(messages.size(), QStringLiteral("refused shown")));
    ASSERT_FALSE(window.isNull());
    // The bar counts the photos looked at, the broken one included, so it reaches 2 although a
    // single file was written.
    EXPECT_EQ(window->ProgressBar1()->Value(), 2);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"b-fine.jpg"}));
    // Its summary names the broken photo; the batch over, a close goes through.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->SummaryText()->Text(),
              QStringLiteral("1 photo written to “%1”; 1 named: a-broken.jpg.").arg(out));
    EXPECT_TRUE(closeBox(window));
    userClick(window->CloseButton());
    EXPECT_FALSE(window->isVisible());

    // Quit closes every window: its close is no close box and goes through.
    window->begin(2);
    // The same window in the same batch gives two answers: the close box is refused here, and the
    // program's own close() two lines below succeeds.
    EXPECT_FALSE(closeBox(window));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->close());
    // Ends the batch begun above, as the window would otherwise still refuse its close box. The
    // empty tally brings up no summary.
    window->end({});

    // Between batches a close only hides it.
    window->show();
    EXPECT_TRUE(window->close());
    // The window is hidden and not destroyed, so the next batch can use the same instance.
    EXPECT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
}

// Each batch's window opens over the main window, wherever that is now.
TEST(CPwin, OpensOverTheMainWindow)
{
    const StoppedClock clock;
    QWidget main;
    platform::ui::setMainWindowSource([&]() -> QWidget* { return &main; });
    // Declared after main and so destroyed before it: the source is withdrawn while the widget it
    // points to still exists, even if a check ends the test early.
    const auto restore = qScopeGuard([] { platform::ui::setMainWindowSource(nullptr); });
    CPwin* w = CPwin::instance();
    // Two places, with the same progress window in both. A window that kept its position from the
    // first batch would fail the second round.
    for (const QRect place : {QRect(60, 40, 600, 450), QRect(200, 110, 520, 400)}) {
        main.setGeometry(place);
        main.show();
        w->begin(3);
        EXPECT_TRUE(w->isVisible());
        const QRect over = main.geometry();
        EXPECT_EQ(w->geometry().top(), over.top());
        // Centres are whole pixels, so the two can be one apart when one width is odd and the
        // other even.
        EXPECT_LE(std::abs(w->geometry().center().x() - over.center().x()), 1);
        // Ties the position to the shared placement rule, including whatever that rule does at the
        // edges of the screen.
        EXPECT_EQ(w->geometry().topLeft(),
                  platform::ui::sheetPosition(w->size(), over, main.screen()->availableGeometry()));
        // The clock stands still and no photo is named, so the window hides at once and the next
        // begin() has to place it anew.
        w->end({});
        EXPECT_FALSE(w->isVisible());
    }
}

// Walks the UTF-16 units. A high half directly followed by a low half is a whole character, and
// both are skipped. Any other half stands alone, including a high half at the very end, where the
// bounds check keeps the next position from being read.
bool hasLoneSurrogate(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (s.at(i).isSurrogate())
            return true;
    }
    return false;
}

TEST(CPwin, ALongNameIsCutWithAnEllipsisBetweenWholeLetters)
{
    const StoppedClock clock;
    CPwin* w = CPwin::instance();
    w->begin(3);
    const auto times = [](const QString& part, int n) { return part.repeated(n); };
    struct Case {
        const char* what;
        QString name;
    };
    // Each too long for the widest window.
    const Case cases[] = {
        {"plain", times(QStringLiteral("Sommerferien am Meer - Strandspaziergang mit der ganzen Familie "), 6) +
                      QStringLiteral("2024-08-17 0001.jpg")},
        {"surrogate pairs", times(QStringLiteral(u"\U0001F600\U0001F30A\U0001F3D6"), 60) + QStringLiteral(".jpg")},
        {"combining marks", times(QStringLiteral(u"e\u0301o\u0308"), 200) + QStringLiteral(".jpg")},
        {"joined emoji", times(QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"), 60) + QStringLiteral(".jpg")},
        {"wide letters", times(QStringLiteral(u"\u590F\u4F11\u307F\u306E\u6D77\u8FBA"), 40) + QStringLiteral(".jpg")},
    };
    const QChar ellipsis(0x2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->showItem(c.name, QStringLiteral("Type = jpg"), 1);
        platform::ui::Label* label = w->TextMsg1();
        // Text() gives the string the label was set to, while QLabel's text() gives what it
        // displays. The test compares the two throughout.
        EXPECT_EQ(label->Text(), c.name); // the whole name is kept
        const QString shown = label->text();
        // None of the names contains an ellipsis, so the one found marks the cut. Without it the
        // position below would be -1 and head and tail would mean nothing, hence the ASSERT.
        ASSERT_EQ(shown.count(ellipsis), 1) << shown.toStdString();
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), label->contentsRect().width());
        const qsizetype cut = shown.indexOf(ellipsis);
        const QString head = shown.left(cut);
        // The ellipsis is a single UTF-16 unit, so the tail starts one position after it.
        const QString tail = shown.mid(cut + 1);
        EXPECT_FALSE(head.isEmpty());
        EXPECT_TRUE(c.name.startsWith(head));
        EXPECT_TRUE(c.name.endsWith(tail));
        // The cut lies in the middle of the name, so the extension stays readable at its end.
        EXPECT_TRUE(tail.endsWith(QStringLiteral(".jpg")));
        // Finds the borders between letters as a reader sees them. In the name with combining
        // marks each letter is a base and its accent, two units, so a cut after an odd number of
        // units would part them.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, c.name);
        letters.setPosition(head.size());
        EXPECT_TRUE(letters.isAtBoundary()) << "cut after " << head.size();
        // The tail's starting point in the full name: its length minus the tail's. With 404 units
        // and a tail of 20, that is position 384.
        letters.setPosition(c.name.size() - tail.size());
        EXPECT_TRUE(letters.isAtBoundary()) << "cut before " << tail.size();
        EXPECT_FALSE(hasLoneSurrogate(shown));
        // Half of a surrogate pair cannot be written in UTF-8 and would come back as a replacement
        // character, so the round trip would change the text.
        EXPECT_EQ(QString::fromUtf8(shown.toUtf8()), shown);
    }
    // A name that fits is shown whole; so is a short type.
    w->showItem(QStringLiteral("b-fine.jpg"), QStringLiteral("Type = jpg"), 2);
    EXPECT_EQ(w->TextMsg1()->text(), QStringLiteral("b-fine.jpg"));
    EXPECT_EQ(w->TextMsg2()->text(), QStringLiteral("Type = jpg"));
    // A long type keeps its start.
    const QString type = QStringLiteral("Type = ") + QString(400, QLatin1Char('x'));
    w->showItem(QStringLiteral("odd.") + QString(400, QLatin1Char('x')), type, 3);
    EXPECT_EQ(w->TextMsg2()->Text(), type);
    // Unlike a file name, the type is cut at its end: the start tells what it is, and the ellipsis
    // comes last.
    EXPECT_TRUE(w->TextMsg2()->text().startsWith(QStringLiteral("Type = x")));
    EXPECT_TRUE(w->TextMsg2()->text().endsWith(ellipsis));
    saveScreenshot(w, QStringLiteral("progress_window_longest_name"));
    w->end({});
}

// A long name widens the window, up to the screen, and is shown whole when
// it fits there: the photos of one series are told apart at a glance. The
// next batch starts at the window's own width again.
TEST(CPwin, ALongNameWidensTheWindowForTheBatch)
{
    const StoppedClock clock;
    QWidget main;
    platform::ui::setMainWindowSource([&]() -> QWidget* { return &main; });
    const auto restore = qScopeGuard([] { platform::ui::setMainWindowSource(nullptr); });
    main.setGeometry(60, 40, 600, 450);
    main.show();
    // The checks on the exact width of 471 need a window that no earlier long name has widened.
    CPwin* w = freshWindow();
    // The names of this series differ only in the number near their end. They have to fit whole
    // for the two photos to be told apart.
    const QString series = QStringLiteral("Sommerferien am Meer - Strandspaziergang 2024-08-17 %1.jpg");

    w->begin(3);
    w->showItem(QStringLiteral("b-fine.jpg"), QStringLiteral("Type = jpg"), 1);
    EXPECT_EQ(w->Width(), 471);
    EXPECT_EQ(w->TextMsg1()->text(), QStringLiteral("b-fine.jpg"));
    saveScreenshot(w, QStringLiteral("progress_window"));
    saveScreen(QStringLiteral("progress_window_screen"));

    QStringList shown;
    for (int i = 1; i <= 2; ++i) {
        // The number is padded with zeros to four digits, so i = 1 gives 0001. The position is i +
        // 1 because b-fine.jpg was the first of the three.
        w->showItem(series.arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Type = jpg"), i + 1);
        shown << w->TextMsg1()->text();
    }
    EXPECT_EQ(shown, QStringList({series.arg(QStringLiteral("0001")), series.arg(QStringLiteral("0002"))}));
    EXPECT_GT(w->Width(), 471);
    const platform::ui::Label* label = w->TextMsg1();
    // Measures the text as well as comparing it: a label that showed the whole string but clipped
    // it at its edge would pass the comparison above.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown.last()), label->contentsRect().width());
    // The rest of the column follows, and the window stays on the screen.
    EXPECT_EQ(w->ProgressBar1()->Left() + w->ProgressBar1()->Width(), w->Width() - 17);
    // Uses the geometry with the window's frame, since the frame has to stay on the screen too.
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry())) << w->Width();
    saveScreenshot(w, QStringLiteral("progress_window_long_name"));
    saveScreen(QStringLiteral("progress_window_long_name_screen"));

    // A shorter name keeps the width for the rest of the batch.
    w->showItem(QStringLiteral("b-fine.jpg"), QStringLiteral("Type = jpg"), 3);
    EXPECT_GT(w->Width(), 471);
    w->end({});
    // begin() is what brings the width back. end() alone does not have to, as the window is hidden
    // by then.
    w->begin(1);
    EXPECT_EQ(w->Width(), 471);
    // 238 + 216 = 454, the bar's right end in the layout as built, so the controls have shrunk
    // back together with the window.
    EXPECT_EQ(w->ProgressBar1()->Left() + w->ProgressBar1()->Width(), 454);
    w->end({});
}

// "Photo 38 of 100" for each photo, and the time left once a few photos
// have set the pace: here ten seconds a photo.
TEST(CPwin, SaysWhichPhotoOfHowManyAndTheTimeLeft)
{
    StoppedClock clock;
    CPwin* w = freshWindow();
    w->begin(10);
    QStringList seen;
    for (int position = 1; position <= 10; ++position) {
        // Photo n is shown when n - 1 photos are done, at ten seconds each. At photo 4, three
        // photos took 30 seconds and seven remain, 70 seconds, given as "About a minute". At photo
        // 6 five remain, which gives 50 seconds.
        clock.seconds = 10 * (position - 1);
        w->showItem(QStringLiteral("p%1.jpg").arg(position), QStringLiteral("Type = jpg"), position);
        seen << w->CountText()->Text() + QStringLiteral(" | ") + w->TimeLeftText()->Text();
        if (position == 7)
            saveScreenshot(w, QStringLiteral("progress_window_time_left"));
    }
    // The first three photos show no time, as the pace is not yet known. From the fourth on each
    // line has one, down to the last photo, which is itself still to be done.
    EXPECT_EQ(seen.join(QLatin1Char('\n')).toStdString(), "Photo 1 of 10 | \n"
                                                           "Photo 2 of 10 | \n"
                                                           "Photo 3 of 10 | \n"
                                                           "Photo 4 of 10 | About a minute left\n"
                                                           "Photo 5 of 10 | About a minute left\n"
                                                           "Photo 6 of 10 | About 50 seconds left\n"
                                                           "Photo 7 of 10 | About 40 seconds left\n"
                                                           "Photo 8 of 10 | About 30 seconds left\n"
                                                           "Photo 9 of 10 | About 20 seconds left\n"
                                                           "Photo 10 of 10 | About 10 seconds left");
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(QLatin1Char(' ')).toStdString();
    w->end({});
}

// The summary comes when it tells the user something: a photo named, or a
// batch long enough to have been left alone; a short batch that went well
// just ends. Its button opens the output folder in the file manager.
TEST(CPwin, AtTheEndASummarySaysWhatTheBatchDidWhenItMatters)
{
    settings::resetModel();
    WaterVars::W1Text = QStringLiteral("mark");
    WaterVars::DoNotCopyMetadata = true;
    Prefs::ImageQuality = 85;
    const QString clean = testing_support::freshFolder(QStringLiteral("clean"));
    const QString broken = testing_support::freshFolder(QStringLiteral("broken"));
    // Both folders get the same two good photos, so the broken one added below is the only
    // difference between them.
    for (const QString& folder : {clean, broken}) {
        kit::JpegExportOptions options;
        for (const char* name : {"b-fine.jpg", "c-fine.jpg"})
            ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(40, 30), folder + QLatin1Char('/') + name, options));
    }
    testing_support::writeAll(broken + QStringLiteral("/a-broken.jpg"), "not a photo");
    engine::ui::installProgressWindow();
    CPwin* w = freshWindow();
    QStringList opened;
    platform::setOpenSink([&opened](const QString& target) { opened << target; });
    // Runs however the test ends, also after a failed ASSERT. The open sink refers to the local
    // list opened and is replaced by one that ignores its argument.
    const auto restore = qScopeGuard([] {
        platform::setOpenSink([](const QString&) {});
        engine::services().batchProgress = nullptr;
        settings::resetModel();
    });

    struct Case {
        const char* what;
        QString folder;
        qint64 secondsPerLook; // how far the clock moves each time the window reads it
        const char* summary;   // nothing: no summary, the window hidden
    };
    const Case cases[] = {
        {"short and clean", clean, 0, nullptr},
        {"long and clean", clean, 3, "2 photos written to “%1”."},
        {"a photo named", broken, 0, "2 photos written to “%1”; 1 named: a-broken.jpg."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = testing_support::freshFolder(QStringLiteral("out"));
        platform::MsgCapture messages;
        {
            // At three seconds per reading, two tiny photos make a batch long enough for a
            // summary. The inner block ends the clock's life before the window is examined.
            const StoppedClock clock(c.secondsPerLook);
            WaterVars::Markfld(FolderItem(c.folder), FolderItem(out));
        }
        // For the short batch without a named photo, being hidden is the whole expectation; the
        // texts and buttons below belong to a summary.
        if (!c.summary) {
            EXPECT_FALSE(w->isVisible());
            continue;
        }
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->SummaryText()->Text(), QString::fromUtf8(c.summary).arg(out));
        EXPECT_EQ(w->TextMsg1()->Text(), QStringLiteral("Batch finished"));
        // The summary shares the window with the progress display: its text and two buttons
        // appear, while Stop, the bar and the time left go.
        for (QWidget* shown : std::initializer_list<QWidget*>{w->SummaryText(), w->OpenFolderButton(), w->CloseButton()})
            EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
        for (QWidget* hidden : std::initializer_list<QWidget*>{w->StopButton(), w->ProgressBar1(), w->TimeLeftText()})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(QLatin1Char(' ')).toStdString();
        saveScreenshot(w, QStringLiteral("progress_window_summary"));
        // The list is emptied for each case, so the comparison after the click sees just the
        // folder opened by it.
        opened.clear();
        userClick(w->OpenFolderButton());
        EXPECT_EQ(opened, QStringList{out});
        // Opening the folder closes the summary too, so no second click is needed.
        EXPECT_FALSE(w->isVisible());
    }
    // A long summary makes the window taller, never cut.
    {
        const StoppedClock clock;
        QStringList named;
        for (int i = 1; i <= 7; ++i)
            named << QStringLiteral("/photos/Sommerferien am Meer - Strandspaziergang %1.jpg").arg(i);
        // Calls the window directly with an invented tally, because a batch of a hundred real
        // photos would be slow. The seven names are what 93 leaves of 100.
        w->begin(100);
        w->end({QStringLiteral("/home/photographer/Pictures/2024 Summer Holiday in Brittany/watermarked for the web"),
                100, 100, 93, named, false});
        // The height as built is 152, and a summary of this length does not fit into it.
        EXPECT_GT(w->Height(), 152);
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
        saveScreenshot(w, QStringLiteral("progress_window_long_summary"));
        userClick(w->CloseButton());
    }
    // Escape closes a summary as Close does.
    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    platform::MsgCapture messages;
    // The broken photo makes sure a summary comes up, however little time the batch takes on the
    // real clock.
    WaterVars::Markfld(FolderItem(broken), FolderItem(out));
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

namespace {
QStringList entriesOf(const QString& folder)
{
    // Hidden entries are listed as well, so a temporary file left under a dotted name would show
    // up in the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

// Stop, or Escape, ends the batch at the photo it waits for: the photos
// before it stay, whole and with their metadata, nothing half-made or hidden
// is left, no exiftool runs on, the summary says where it stopped, and the
// next batch runs to its end.
TEST(CPwin, StopOrEscapeEndsTheBatchAndKeepsWhatItWrote)
{
    const StoppedClock clock;
    settings::resetModel();
    WaterVars::W1Text = QStringLiteral("mark");
    // Metadata is copied in this test, so exiftool is at work when the batch is stopped and the
    // copied tag can be checked afterwards.
    WaterVars::DoNotCopyMetadata = false;
    Prefs::ImageQuality = 85;
    const QString folder = testing_support::freshFolder(QStringLiteral("batch"));
    const QString first = folder + QStringLiteral("/p00.jpg");
    kit::JpegExportOptions options;
    ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(640, 480), first, options));
    // Writes a tag that can be recognised in the output. -overwrite_original keeps exiftool from
    // leaving a backup copy in the source folder. The test needs exiftool installed and ends here
    // without it.
    ASSERT_EQ(platform::runProcessDirect(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                                      QStringLiteral("-Make=StampwellTest"), first})
                  .exitCode,
              0);
    // Copies of the tagged first photo make twelve in all, p00.jpg to p11.jpg.
    for (int i = 1; i < 12; ++i)
        ASSERT_TRUE(QFile::copy(first, folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
    engine::ui::installProgressWindow();
    CPwin* w = freshWindow();
    const auto restore = qScopeGuard([] {
        engine::services().batchProgress = nullptr;
        settings::resetModel();
    });
    // Lets two files be in progress at once for as long as it lives. A stop can then catch a photo
    // beyond the one shown, of which nothing may remain.
    const engine::FilesInFlightLimit twoAtATime(2);
    platform::MsgCapture messages;

    for (const char* way : {"Stop", "Escape"}) {
        SCOPED_TRACE(way);
        const QString out = testing_support::freshFolder(QStringLiteral("out"));
        int stoppedAt = 0;
        QTimer timer;
        timer.setInterval(1);
        // Markfld does not return until the batch is over, so the press has to come from a timer
        // that fires while the batch handles events. It waits until the bar stands at 4 or more,
        // and stoppedAt keeps it from pressing twice.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (stoppedAt != 0 || !w->isVisible() || w->ProgressBar1()->Value() < 4)
                return;
            // Noted before the press, as the expected files and the summary are both worked out
            // from the position at that moment.
            stoppedAt = w->ProgressBar1()->Value();
            // Comparing through a view compares the characters; two plain char pointers would be
            // compared by address.
            if (QByteArrayView(way) == "Stop")
                userClick(w->StopButton());
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        timer.start();
        WaterVars::Markfld(FolderItem(folder), FolderItem(out));
        timer.stop();

        // If the batch ran through without the timer getting its chance, stoppedAt is still 0 and
        // the checks below would have nothing to go by.
        ASSERT_GE(stoppedAt, 4);
        QStringList expected;
        // The photo shown at the stop is not finished, so the ones before it remain: stopped at 4,
        // the folder holds p00.jpg, p01.jpg and p02.jpg.
        for (int i = 0; i < stoppedAt - 1; ++i)
            expected << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(entriesOf(out).join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        for (const QString& name : expected) {
            const QString file = out + QLatin1Char('/') + name;
            // FF D9 is the marker that ends a JPEG stream; a file broken off while being written
            // would lack it.
            EXPECT_TRUE(testing_support::readAll(file).endsWith("\xFF\xD9")) << name.toStdString() << " is cut short";
            // Reads the tag back from the output. -s3 prints the bare value, and trimming removes
            // the line end. A photo kept without its metadata would give an empty result.
            EXPECT_EQ(platform::runProcessDirect(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-Make"), file})
                          .standardOutput.trimmed(),
                      QByteArray("StampwellTest"))
                << name.toStdString();
        }
        // Looks through all processes started by this one, directly or through another, for an
        // exiftool that outlived the stop.
        for (const testing_support::ProcessEntry& p : testing_support::descendantsOf(QCoreApplication::applicationPid()))
            EXPECT_FALSE(p.commandLine.contains(QStringLiteral("exiftool"))) << p.commandLine.toStdString();
        // Stopping is the user's own wish, so it must not be reported as an error.
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->TextMsg1()->Text(), QStringLiteral("Batch stopped"));
        // Names both numbers: stopped at photo 4 of 12 means 3 photos written.
        EXPECT_EQ(w->SummaryText()->Text(), QStringLiteral("Stopped at photo %1 of 12: %2 photos written to “%3”.")
                                                .arg(stoppedAt)
                                                .arg(stoppedAt - 1)
                                                .arg(out));
        userClick(w->CloseButton());
        EXPECT_FALSE(w->isVisible());
    }

    const QString out = testing_support::freshFolder(QStringLiteral("out"));
    // The same folder once more, without a press. A stop request left over from the rounds above
    // would cut this batch short of its twelve files.
    WaterVars::Markfld(FolderItem(folder), FolderItem(out));
    EXPECT_EQ(entriesOf(out).size(), 12);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
