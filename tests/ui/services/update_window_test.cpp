// "Check for updates": its layout, the request on the wire, the evaluation of
// replies from a real local server, the address rule of its buttons, long
// notes cut to what the window shows, what each kind of failure says (a
// refusal, a time-out, a trickle, an error status, a huge or unreadable
// answer, a refused certificate), a second check and closing mid-request.
#include "services_fixture.h"

#include "platform/ui/controls.h"
#include "services/form_post.h"
#include "services/update_project_win.h"

#include "platform/ui/message_box.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace platform;
using namespace platform::ui;
using services::UpdateProjectWin;
using testing_support::decodeForm;

namespace {

// Compared whole against the collected messages, so a change in wording fails the tests. When both
// kinds are newer, the expected text is kNewRelease plus a carriage return and a second phrase;
// kNewBeta is for a newer beta alone.
const QString kUpToDate = QStringLiteral("You are up to date");
const QString kNewRelease = QStringLiteral("A new released version is available");
const QString kNewBeta = QStringLiteral("A new beta version is available");

// One expected control. BuiltFromItsSets compares each field with the live control at the same
// index, and page decides the expected parent as well as the expected tab number.
struct Row {
    const char* name;
    ControlKind kind;
    int page; // 0: the window; 1, 2: the tabs
    QRect place;
    const char* text;
    bool small; // SmallSystem at its own size; otherwise System at 12
};

// Order matters: row i is compared with controls()[i]. Places on the tabs are window coordinates,
// not offsets into the panel: a button ending at 238 + 20 = 258 would overrun the panel's height
// of 237, but lies within its bottom edge at 39 + 237 = 276. The socket has no row and is checked
// separately.
const Row kLayout[] = {
    {"TabPanel1", ControlKind::TabPanel, 0, {20, 39, 511, 237}, "", false},
    {"StaticText1", ControlKind::Label, 1, {25, 84, 210, 20}, "Current Downloadable Version:", false},
    {"PushButton1", ControlKind::PushButton, 1, {274, 238, 112, 20}, "Check for updates", false},
    {"VersionText", ControlKind::Label, 1, {236, 84, 180, 20}, "NA", false},
    {"StaticText3", ControlKind::Label, 1, {25, 110, 100, 20}, "Changes:", false},
    {"ChangeField", ControlKind::TextArea, 1, {30, 145, 481, 72}, "", true},
    {"DownloadButton", ControlKind::PushButton, 1, {430, 238, 81, 20}, "Download", false},
    {"GoButton", ControlKind::PushButton, 1, {30, 238, 126, 20}, "Go to website", false},
    {"StaticText2", ControlKind::Label, 2, {25, 84, 210, 20}, "Current Downloadable Version:", false},
    {"bVersionText", ControlKind::Label, 2, {236, 84, 180, 20}, "NA", false},
    {"StaticText6", ControlKind::Label, 2, {25, 110, 100, 20}, "Changes:", false},
    {"bChangeField", ControlKind::TextArea, 2, {30, 145, 481, 72}, "", true},
    {"bDownloadButton", ControlKind::PushButton, 2, {430, 238, 81, 20}, "Download", false},
    {"bGoButton", ControlKind::PushButton, 2, {30, 238, 126, 20}, "Go to website", false},
    {"StaticText4", ControlKind::Label, 0, {20, 5, 526, 31},
     "Stampwell asks for the newest versions as this window opens. Where one is newer than yours, Download fetches it.",
     false},
};

// Reads the caption through the concrete control type, since buttons name the property differently
// from labels and text areas.
QString shownText(Control* c)
{
    if (auto* b = dynamic_cast<PushButton*>(c))
        return b->Caption();
    if (auto* l = dynamic_cast<Label*>(c))
        return l->Text();
    if (auto* t = dynamic_cast<TextArea*>(c))
        return t->Text();
    // The tab panel ends up here, which is why its row in kLayout expects an empty text.
    return {};
}

// What the window showed when its message came up (it may close right after).
struct Seen {
    // Filled inside the message callback. If no message arrives, the defaults stay: empty texts
    // and both buttons disabled.
    QString message;
    QString version, beta;
    bool download = false, betaDownload = false;
};

// With STAMPWELL_SCREENSHOT_DIR set, the window as the user sees it with its message over it.
void screenshotWithMessage(QWidget* window, const QString& text, const QString& name)
{
    // An unset variable reads as empty too, so an ordinary run returns here without opening the
    // box or waiting.
    const QByteArray folder = qgetenv("STAMPWELL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Shown without its own blocking loop, so this function goes on and can take the picture; the
    // box disappears when it goes out of scope.
    platform::ui::MessageBox box(text, window);
    box.show();
    // The condition is never true, so this always uses up its whole limit, giving the box time to
    // be drawn before the screen is read.
    testing_support::waitUntil([] { return false; }, 400);
    // The box may reach past the window's edges, so the picture covers the rectangle around both
    // frames. It is taken from the screen because grabbing the window alone would miss the box on
    // top.
    const QRect area = window->frameGeometry().united(box.frameGeometry());
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png"))));
}

// Adds to the shared fixture a check that records the window's state at the moment of the message.
// Tests that only need the final state call openAndCheck themselves.
class UpdateWindowTest : public ServicesTest {
protected:
    // Opens the window as the menu does and waits for the one message of the reply.
    Seen checkWithReply(int status, const QByteArray& body)
    {
        // The reply must be scripted before the window opens, because opening it sends the
        // request.
        server.answer(status, body);
        // Without this, a message left from an earlier round would satisfy the wait below at once.
        messages.messages.clear();
        Seen seen;
        // This sink takes the place of the fixture's, so it must add the text to messages itself
        // or waitForMessages would see nothing. It holds a reference to the local seen, so it must
        // not stay installed after this method returns.
        const platform::MsgSink previous = platform::setMsgSink([&](const QString& text) {
            const UpdateProjectWin* w = UpdateProjectWin::current();
            seen = {text, w->VersionText()->Text(), w->bVersionText()->Text(), w->DownloadButton()->isEnabled(),
                    w->bDownloadButton()->isEnabled()};
            messages.messages << text;
        });
        UpdateProjectWin::openAndCheck();
        // A failed expectation lets the method continue, so the previous sink is put back even
        // when no message came.
        EXPECT_TRUE(waitForMessages(1));
        platform::setMsgSink(previous);
        return seen;
    }
};

} // namespace

// Checks the window as built, before any reply. instance() creates it without sending anything,
// which the request count of 0 at the end confirms.
TEST_F(UpdateWindowTest, BuiltFromItsSets)
{
    server.hang();
    UpdateProjectWin* w = UpdateProjectWin::instance();
    EXPECT_EQ(w->Title(), QStringLiteral("Check for updates"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(554, 295));
    EXPECT_FALSE(w->Resizeable());
    // Compared after masking rather than tested as a bit, because other window types such as
    // Qt::Dialog contain the Qt::Window bit as well.
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->isVisible());

    // Stops the test on a mismatch, since the loop indexes controls() by row. The one extra
    // control is the socket, expected last.
    ASSERT_EQ(w->controls().size(), std::size(kLayout) + 1);
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const Row& row = kLayout[i];
        Control* c = w->controls()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Name(), QLatin1String(row.name));
        EXPECT_EQ(c->kind(), row.kind);
        EXPECT_EQ(c->bounds(), row.place);
        EXPECT_EQ(c->parentControl(), row.page ? static_cast<Control*>(w->TabPanel1()) : nullptr);
        EXPECT_EQ(c->TabPanelIndex(), row.page);
        EXPECT_EQ(shownText(c), QString::fromUtf8(row.text));
        EXPECT_EQ(c->TextFont(), row.small ? QStringLiteral("SmallSystem") : QStringLiteral("System"));
        // Small text areas must have no size set at all, which is an empty optional and not a
        // zero.
        EXPECT_EQ(c->TextSize(), row.small ? std::nullopt : std::optional<double>(12));
        if (auto* b = dynamic_cast<PushButton*>(c)) {
            EXPECT_FALSE(b->Default() || b->Cancel());
        }
    }
    EXPECT_EQ(w->controls().back()->kind(), ControlKind::HTTPSocket);
    EXPECT_EQ(w->TCPSocket1()->Name(), QStringLiteral("TCPSocket1"));

    EXPECT_EQ(w->TabPanel1()->tabCount(), 2);
    EXPECT_EQ(w->TabPanel1()->tabCaption(0), QStringLiteral("Release Version"));
    EXPECT_EQ(w->TabPanel1()->tabCaption(1), QStringLiteral("Beta Version"));
    // The panel's value counts from 0 while TabPanelIndex counts from 1: value 0 shows the
    // controls of page 1, and setValue(1) shows the beta controls of page 2.
    EXPECT_EQ(w->TabPanel1()->Value(), 0);
    // Present in the layout but hidden; the request test still triggers it through Push().
    EXPECT_FALSE(w->PushButton1()->Visible());
    EXPECT_FALSE(w->DownloadButton()->isEnabled());
    EXPECT_FALSE(w->bDownloadButton()->isEnabled());
    EXPECT_TRUE(w->GoButton()->isEnabled() && w->bGoButton()->isEnabled());
    EXPECT_EQ(w->ChangeField()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(w->ChangeField()->isReadOnly());
    EXPECT_TRUE(w->StaticText4()->wordWrap());
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();

    // No button is the default: Return presses nothing, here on the focused Go button.
    w->GoButton()->setFocus();
    // Return goes once to the focused button and once to the window itself, covering both a button
    // reacting to its own key press and a default button being found by the window.
    QTest::keyClick(w->GoButton(), Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(server.requests().size(), 0);
    EXPECT_TRUE(opened.isEmpty());
}

// Sends two requests, by opening the window and by its hidden button, and holds both to the same
// form. The fields are also compared in order.
TEST_F(UpdateWindowTest, TheRequestCarriesExactlyTheFiveFields)
{
    server.hang();
    // Set before opening, because the running version is part of the request.
    runVersion(QStringLiteral("2.1.4  Beta 1"));
    UpdateProjectWin::openAndCheck();
    ASSERT_TRUE(server.waitForRequests(1));
    // Changed between the two requests, so that the loop can show the system field stays the same
    // with the flag on or off.
    settings::appCore().XAvailable = false;
    UpdateProjectWin::current()->PushButton1()->Push(); // a second check, from the older desktop
    ASSERT_TRUE(server.waitForRequests(2));

    for (int i = 0; i < 2; ++i) {
        const testing_support::HttpRequest& r = server.requests()[i];
        EXPECT_EQ(r.method, QByteArray("POST"));
        EXPECT_EQ(r.path, QByteArray("/ver/update.php"));
        EXPECT_EQ(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        const auto form = decodeForm(r.body);
        // Must stop here on a wrong count, since the next lines index five entries.
        ASSERT_EQ(form.size(), 5);
        const QStringList names{form[0].first, form[1].first, form[2].first, form[3].first, form[4].first};
        EXPECT_EQ(names, QStringList({"sProNum", "sUTime", "sUMs1", "sUMs2", "sUMs3"}));
        EXPECT_EQ(form[0].second, QStringLiteral("6"));
        // The long date, one blank, the long time (its zone depends on the machine).
        EXPECT_TRUE(form[1].second.startsWith(QStringLiteral("Tuesday, March 5, 2024 2:07:09")))
            << form[1].second.toStdString();
        EXPECT_EQ(form[2].second, expectedRunningSystem()); // whatever the desktop flag says
        EXPECT_EQ(form[3].second, QStringLiteral("2.1.4  Beta 1")); // byte for byte, both blanks kept
        EXPECT_EQ(form[4].second, QStringLiteral("empty"));
    }
}

// Each case runs a full check against one reply. The window is expected to close itself after "up
// to date" and to stay when something is newer or the reply can't be read as an update.
TEST_F(UpdateWindowTest, RepliesAreEvaluatedByVersionNumbers)
{
    // Fields compare as numbers: 2.1.10 beats 2.1.3 although "10" sorts before "3" as text, and
    // 3.0.0 wins on its first field despite the lower second one. A beta ranks below its own
    // release, so 2.1.4 is newer than 2.1.4 Beta 1. A missing beta tag empties the beta label, but
    // a reply without a version tag leaves both labels at "NA", even if it carries a beta.
    const struct {
        const char* name;
        const char* running;
        const char* body;
        QString message;
        bool download, betaDownload, stays;
        const char* shownVersion;
        const char* shownBeta;
    } cases[] = {
        {"same release", "2.1.3 ", "<version>2.1.3</version>", kUpToDate, false, false, false, "2.1.3", ""},
        {"older release", "2.1.3 ", "<version>2.1.2</version>", kUpToDate, false, false, false, "2.1.2", ""},
        {"newer release", "2.1.3 ", "<version>2.2.3</version>", kNewRelease, true, false, true, "2.2.3", ""},
        {"multi-digit field", "2.1.3 ", "<version>2.1.10</version>", kNewRelease, true, false, true, "2.1.10", ""},
        {"higher major, lower minor", "2.1.3 ", "<version>3.0.0</version>", kNewRelease, true, false, true, "3.0.0", ""},
        {"newer beta", "2.1.3 ", "<version>2.1.3</version><beta version>2.1.4 beta 2</beta version>", kNewBeta,
         false, true, true, "2.1.3", "2.1.4 beta 2"},
        {"both newer", "2.1.3 ", "<version>2.2.3</version><beta version>2.2.4 beta 1</beta version>",
         kNewRelease + QStringLiteral("\rand a new beta version is available"), true, true, true, "2.2.3", "2.2.4 beta 1"},
        {"beta before its release", "2.1.3 ", "<version>2.1.3</version><beta version>2.1.3 beta 5</beta version>",
         kUpToDate, false, false, false, "2.1.3", "2.1.3 beta 5"},
        {"release after the running beta", "2.1.4  Beta 1", "<version>2.1.4</version>", kNewRelease, true, false,
         true, "2.1.4", ""},
        {"beta numbers as numbers", "2.1.4  Beta 9", "<version>2.1.3</version><beta version>2.1.4 beta 10</beta version>",
         kNewBeta, false, true, true, "2.1.3", "2.1.4 beta 10"},
        {"stage word in capitals", "2.1.4  Beta 2", "<version>2.1.3</version><beta version>2.1.4 BETA 2</beta version>",
         kUpToDate, false, false, false, "2.1.3", "2.1.4 BETA 2"},
        {"no closing tag", "2.1.3 ", "<changes>Faster.</changes><version> 2.2.0 \r\n", kNewRelease, true, false, true,
         "2.2.0", ""},
        {"not a version", "2.1.3 ", "<version>soon</version>", kUpToDate, false, false, false, "soon", ""},
        {"no version tag", "2.1.3 ", "<html>Not found</html><beta version>2.2.0 beta 1</beta version>",
         kNotAnUpdateReply, false, false, true, "NA", "NA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runVersion(QString::fromUtf8(c.running));
        const Seen seen = checkWithReply(200, c.body);
        EXPECT_EQ(messages.messages, QStringList{c.message});
        // These come from the snapshot, because in the up-to-date cases the window is about to go
        // away.
        EXPECT_EQ(seen.download, c.download);
        EXPECT_EQ(seen.betaDownload, c.betaDownload);
        EXPECT_EQ(seen.version, QString::fromUtf8(c.shownVersion));
        EXPECT_EQ(seen.beta, QString::fromUtf8(c.shownBeta));
        // Lets a closing window finish its deletion, so that current() gives the final answer.
        settle();
        EXPECT_EQ(UpdateProjectWin::current() != nullptr, c.stays);
        // Cases that leave the window open must not hand their labels and buttons to the next one;
        // where it has already closed, this deletes null, which does nothing.
        delete UpdateProjectWin::current();
        settle();
    }
}

// Four buttons get four addresses, two on the product site and two with other schemes. Both
// versions are newer, so both Download buttons are enabled and their clicks count.
TEST_F(UpdateWindowTest, ButtonsOpenOnlyAddressesOfTheProductSite)
{
    const QString site = server.site();
    // The upper-case site checks that letter case does not make the address foreign, and the
    // expected list shows it is opened with its spelling unchanged.
    const QByteArray body = ("<version>2.2.0</version>"
                             "<changes>Faster folders.\nSharper text.</changes>"
                             "<OSX>" + site + "/download/stampwell-2.2.0.tar.gz</OSX>"
                             "<URL>file:///home/someone/.ssh/id_rsa</URL>"
                             "<beta version>2.3.0 beta 1</beta version>"
                             "<beta changes>Try the new frame styles.</beta changes>"
                             "<beta OSX>stampwell-update://install</beta OSX>"
                             "<beta URL>" + site.toUpper() + "/beta.html</beta URL>").toUtf8();
    checkWithReply(200, body);
    UpdateProjectWin* w = UpdateProjectWin::current();
    EXPECT_EQ(messages.messages, QStringList{kNewRelease + QStringLiteral("\rand a new beta version is available")});
    // The line feed in the reply appears as a carriage return in the field.
    EXPECT_EQ(w->ChangeField()->Text(), QStringLiteral("Faster folders.\rSharper text."));
    EXPECT_EQ(w->bChangeField()->Text(), QStringLiteral("Try the new frame styles."));
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
    saveScreenshot(w, QStringLiteral("update_release_tab"));
    w->TabPanel1()->setValue(1);
    saveScreenshot(w, QStringLiteral("update_beta_tab"));

    for (PushButton* b : {w->DownloadButton(), w->GoButton(), w->bDownloadButton(), w->bGoButton()})
        b->click();
    // Refused addresses leave no entry, so four clicks give two, in click order: the release
    // download, then the beta page.
    EXPECT_EQ(opened, QStringList({site + QStringLiteral("/download/stampwell-2.2.0.tar.gz"),
                                   site.toUpper() + QStringLiteral("/beta.html")}));
}

// The window is not deleted between failures, so the "NA" checks also cover repeated failures on
// one window.
TEST_F(UpdateWindowTest, FailuresSayWhyAndLeaveTheWindowAsItWas)
{
    for (const ServiceFailure& c : serviceFailures()) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // Sets up the server's behaviour for this failure, so it has to run before the request is
        // sent.
        c.script(server);
        UpdateProjectWin::openAndCheck();
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_EQ(messages.messages, QStringList{c.message});
        UpdateProjectWin* w = UpdateProjectWin::current();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->VersionText()->Text(), QStringLiteral("NA"));
        EXPECT_EQ(w->bVersionText()->Text(), QStringLiteral("NA"));
        EXPECT_FALSE(w->DownloadButton()->isEnabled());
        screenshotWithMessage(w, messages.messages.value(0), QStringLiteral("update_failure_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
    }
}

TEST_F(UpdateWindowTest, ARefusedCertificateIsNamed)
{
    testing_support::LocalTlsServer tls;
    if (!tls.available())
        GTEST_SKIP() << "no openssl to make a certificate with";
    // Points the program at the TLS server; this must happen before the window opens and sends its
    // request.
    build([&](app::BuildSettings& s) { s.productSite = tls.site(); });
    UpdateProjectWin::openAndCheck();
    ASSERT_TRUE(waitForMessages(1));
    const QString refused = QStringLiteral("The certificate of 127.0.0.1 was refused, so nothing was sent");
    EXPECT_EQ(messages.messages, QStringList{refused});
    EXPECT_EQ(UpdateProjectWin::current()->VersionText()->Text(), QStringLiteral("NA"));
    screenshotWithMessage(UpdateProjectWin::current(), refused, QStringLiteral("update_failure_certificate"));
}

TEST_F(UpdateWindowTest, LongNotesAreCutToWhatTheWindowShows)
{
    // As long as an answer may be: the release's notes one line, the beta's many short ones.
    QByteArray lines;
    // Whole lines of 16 bytes are added, so this passes a third of the limit by at most 15 bytes.
    // With a third for the release notes and a quarter for the beta version, about a twelfth is
    // left for the tags.
    while (lines.size() < kAnswerBytes / 3)
        lines += "- fixed a thing\n";
    // The zeros extend the beta number itself, giving a run of digits a quarter of the limit long
    // that must still be read as a newer beta.
    const QByteArray longVersion = "2.3.0 beta 1" + QByteArray(kAnswerBytes / 4, '0');
    // Under the character limit, but wider than its label.
    const QByteArray wideVersion = "2.2.0 release candidate 20240305";
    const QByteArray body = "<version>" + wideVersion + "</version><changes>" + QByteArray(kAnswerBytes / 3, 'x') +
                            "</changes><beta version>" + longVersion + "</beta version><beta changes>" + lines +
                            "</beta changes>";
    // Guards the test's own input: a larger body would bring up the failure for huge answers
    // instead of the cutting checked here.
    ASSERT_LE(body.size(), kAnswerBytes);
    const Seen seen = checkWithReply(200, body);
    EXPECT_EQ(messages.messages, QStringList{kNewRelease + QStringLiteral("\rand a new beta version is available")});
    UpdateProjectWin* w = UpdateProjectWin::current();
    ASSERT_NE(w, nullptr);
    // The properties keep the reply; the controls hold only what they can show, marked as cut.
    EXPECT_EQ(w->ChangesData.size(), kAnswerBytes / 3);
    EXPECT_EQ(w->bVersionData, QString::fromLatin1(longVersion));
    const QString ellipsis(QChar(0x2026));
    const QString notes = w->ChangeField()->Text();
    // 4000 characters of notes plus the ellipsis.
    EXPECT_LE(notes.size(), 4001);
    EXPECT_TRUE(notes.endsWith(ellipsis));
    const QString betaNotes = w->bChangeField()->Text();
    // Short lines reach the line limit long before the character limit, so this field is cut by
    // its number of lines.
    EXPECT_LE(betaNotes.count(u'\r'), 40);
    EXPECT_TRUE(betaNotes.startsWith(QStringLiteral("- fixed a thing\r- fixed a thing\r")));
    EXPECT_TRUE(betaNotes.endsWith(ellipsis));
    // 40 characters plus the ellipsis. The release version has 32, so it passes this limit whole
    // and is shortened only by the width of its label.
    EXPECT_LE(seen.beta.size(), 41);
    EXPECT_TRUE(seen.beta.startsWith(QStringLiteral("2.3.0 beta 1")));
    EXPECT_EQ(seen.version, QString::fromLatin1(wideVersion));
    // Each version label shows the whole letters that fit its width, then "…".
    for (Label* label : {w->VersionText(), w->bVersionText()}) {
        SCOPED_TRACE(label->Name().toStdString());
        // text() is what the label draws, while Text(), used for the snapshot, still gave the full
        // wide version.
        const QString shown = label->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("2."))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    }
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
    saveScreenshot(w, QStringLiteral("update_long_notes"));
    w->TabPanel1()->setValue(1);
    saveScreenshot(w, QStringLiteral("update_long_notes_beta"));
}

// Covers the two ways a pending request is abandoned. In both, its later time-out must not produce
// a message.
TEST_F(UpdateWindowTest, ASecondCheckReplacesTheFirstAndClosingDropsTheRequest)
{
    server.hang();
    UpdateProjectWin::openAndCheck();
    ASSERT_TRUE(server.waitForRequests(1));
    // Applies to the next request; the first has already arrived and stays unanswered.
    server.answer(200, "<version>2.2.0</version>");
    UpdateProjectWin::openAndCheck(); // the same window, a new request
    ASSERT_TRUE(waitForMessages(1));
    // If the first request were still alive, its time-out would add a second message during this
    // wait.
    idle(1300); // past the first request's time-out
    EXPECT_EQ(messages.messages, QStringList{kNewRelease});
    EXPECT_EQ(server.requests().size(), 2);

    server.hang();
    UpdateProjectWin::openAndCheck();
    // The server's count runs on through the test, so the request of this third check is number 3.
    ASSERT_TRUE(server.waitForRequests(3));
    UpdateProjectWin::current()->close();
    idle(1300);
    settle();
    EXPECT_EQ(UpdateProjectWin::current(), nullptr);
    // The list was not cleared, so the single entry is still the one from the second check and
    // closing added nothing.
    EXPECT_EQ(messages.messages, QStringList{kNewRelease});
}
