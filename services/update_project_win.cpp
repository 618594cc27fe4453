/*
 * Builds a two-tab window, posts the running version and system to the update service and shows
 * what comes back. One reply feeds both tabs: its body is kept in UpdateData, ParseUpdateData
 * splits that into properties, and the labels, note fields and address buttons take their content
 * from those. CreateControls has to run before any request, because it makes the socket, binds its
 * events and creates the FormPost that sends through it. Versions and notes are shortened for
 * display only, while comparisons and addresses use the full values.
 */
#include "services/update_project_win.h"

#include "app/build_settings.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "services/running_system.h"
#include "services/update_reply.h"
#include "settings/app_core.h"

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Both accessors go through this one holder, so they agree on which window is open. It is
// constructed at the first call, not during static initialisation.
SingleInstance<UpdateProjectWin>& openWindow()
{
    static SingleInstance<UpdateProjectWin> window;
    return window;
}

// Describes a control on one page of TabPanel1; page 1 is the release and page 2 the beta.
// Positions are the window's, not the panel's: a button at top 238 and 20 high ends at 258, inside
// a panel that spans 39 to 276.
ControlSet onTab(K kind, const char* name, int tab, int left, int top, int width, int height, int order)
{
    return ControlSet(kind, QString::fromLatin1(name))
        .in(QStringLiteral("TabPanel1"))
        .page(tab)
        .at(left, top, width, height)
        .tab(order);
}

// What the window lays out of a reply: a few screens of notes, a short
// line of version, which its label cuts to its width. The rest is kept in
// the properties, not shown.
constexpr qsizetype kNoteLines = 40;
// Needed beside the line limit, since a single line without a break can be of any length.
constexpr qsizetype kNoteCharacters = 4000;
constexpr qsizetype kVersionCharacters = 40;

// Only an address of our own site is opened; a tampered reply opens nothing.
void openReplyAddress(const QString& address)
{
    // An empty address fails this test too, so a button whose property no reply has filled opens
    // nothing.
    if (isOpenableAddress(address, app::buildSettings().productSite))
        openUrl(address);
}

} // namespace

UpdateProjectWin* UpdateProjectWin::instance() { return openWindow().get(); }

UpdateProjectWin* UpdateProjectWin::current() { return openWindow().current(); }

void UpdateProjectWin::openAndCheck()
{
    UpdateProjectWin* window = instance();
    window->show();
    window->raise();
    window->activateWindow();
    // The button is hidden from the user and serves as the single starting point of a request. A
    // window that was already open therefore asks again.
    window->PushButton1()->Push();
}

void UpdateProjectWin::Layout()
{
    // The size is fixed because the controls stand at fixed positions: the panel's right edge is
    // at 20 + 511 = 531 of 554, its lower edge at 39 + 237 = 276 of 295.
    applyWindowSet(WindowSet{.Width = 554,
                             .Height = 295,
                             .Title = QStringLiteral("Check for updates"),
                             .Resizeable = false,
                             .MaximizeButton = false});
}

void UpdateProjectWin::CreateControls()
{
    const QString versionCaption = QStringLiteral("Current Downloadable Version:");
    const int versionWidth = 180;
    // The panel comes before the controls that name it as their parent. The carriage return in
    // TabDefinition separates the two tab titles.
    create(ControlSet(K::TabPanel, QStringLiteral("TabPanel1"))
               .at(20, 39, 511, 237)
               .tab(0)
               .with("TabDefinition", "Release Version\rBeta Version")
               .size(12));
    // One tab's controls: the version, the changes and the two buttons.
    const auto notes = [](const char* name, int tab, int order) {
        return onTab(K::TextArea, name, tab, 30, 145, 481, 72, order)
            .with("ScrollbarHorizontal", false)
            .with("ScrollbarVertical", true)
            .with("Styled", false)
            .with("TextFont", "SmallSystem");
    };
    create(onTab(K::Label, "StaticText1", 1, 25, 84, 210, 20, 0).text(versionCaption).size(12));
    bind(create<PushButton>(onTab(K::PushButton, "PushButton1", 1, 274, 238, 112, 20, 1)
                                .caption(QStringLiteral("Check for updates"))
                                .hidden()
                                .size(12))
             ->Action,
         &UpdateProjectWin::PushButton1_Action);
    // Wide enough for a beta's version text ("2.10.12 beta 10"), which 53 pixels cut short;
    // a longer one ends in "…" where the label ends.
    create<Label>(onTab(K::Label, "VersionText", 1, 236, 84, versionWidth, 20, 2).text(QStringLiteral("NA")).size(12))
        ->setElideMode(Qt::ElideRight);
    create(onTab(K::Label, "StaticText3", 1, 25, 110, 100, 20, 3).text(QStringLiteral("Changes:")).size(12));
    create(notes("ChangeField", 1, 4));
    // Starts disabled; ParseUpdateData enables it once a reply offers a release newer than the
    // running version.
    bind(create<PushButton>(onTab(K::PushButton, "DownloadButton", 1, 430, 238, 81, 20, 5)
                                .caption(QStringLiteral("Download"))
                                .disabled()
                                .size(12))
             ->Action,
         &UpdateProjectWin::DownloadButton_Action);
    bind(create<PushButton>(onTab(K::PushButton, "GoButton", 1, 30, 238, 126, 20, 6)
                                .caption(QStringLiteral("Go to website"))
                                .size(12))
             ->Action,
         &UpdateProjectWin::GoButton_Action);
    create(onTab(K::Label, "StaticText2", 2, 25, 84, 210, 20, 7).text(versionCaption).size(12));
    create<Label>(onTab(K::Label, "bVersionText", 2, 236, 84, versionWidth, 20, 8).text(QStringLiteral("NA")).size(12))
        ->setElideMode(Qt::ElideRight);
    create(onTab(K::Label, "StaticText6", 2, 25, 110, 100, 20, 9).text(QStringLiteral("Changes:")).size(12));
    create(notes("bChangeField", 2, 10));
    // Enabled apart from the release button, so a reply can open the way to one download and not
    // the other.
    bind(create<PushButton>(onTab(K::PushButton, "bDownloadButton", 2, 430, 238, 81, 20, 11)
                                .caption(QStringLiteral("Download"))
                                .disabled()
                                .size(12))
             ->Action,
         &UpdateProjectWin::bDownloadButton_Action);
    bind(create<PushButton>(onTab(K::PushButton, "bGoButton", 2, 30, 238, 126, 20, 12)
                                .caption(QStringLiteral("Go to website"))
                                .size(12))
             ->Action,
         &UpdateProjectWin::bGoButton_Action);
    create(ControlSet(K::Label, QStringLiteral("StaticText4"))
               .at(20, 5, 526, 31)
               .tab(1)
               .text(QStringLiteral("Stampwell asks for the newest versions as this window opens. Where one is "
                                    "newer than yours, Download fetches it."))
               .with("Multiline", true)
               .size(12));
    auto* socket = create<HTTPSocket>(ControlSet(K::HTTPSocket, QStringLiteral("TCPSocket1")));
    bind(socket->Error, &UpdateProjectWin::TCPSocket1_Error);
    bind(socket->PageReceived, &UpdateProjectWin::TCPSocket1_PageReceived);
    // post_ sends through the socket made above, so its answers reach the two handlers already
    // bound to it.
    post_ = std::make_unique<FormPost>(socket);
}

// post_ is null until CreateControls has run, and a close before then has no request to abort.
void UpdateProjectWin::Event_Close()
{
    // A reply after the window has gone would speak for a window that is not there.
    if (post_)
        post_->abort();
}

bool UpdateProjectWin::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape. The whole key text has to match, and any other key returns false
    // without effect here.
    if (key != QString(QChar(27)))
        return false;
    close();
    return true;
}

// The request -------------------------------------------------------------------

void UpdateProjectWin::PushButton1_Action()
{
    // Date and time are both formatted from this one instant. Two readings of the clock around
    // midnight could pair the old date with the new time.
    const QDateTime when = platform::now();
    const settings::AppCore& core = settings::appCore();
    // The outcome arrives later, in TCPSocket1_PageReceived or TCPSocket1_Error, which is why
    // Event_Close may meet a request still under way.
    post_->post(serviceUrl(QStringLiteral("/ver/update.php")),
                {{QStringLiteral("sProNum"), QStringLiteral("6")},
                 {QStringLiteral("sUTime"), longDate(when) + QLatin1Char(' ') + longTime(when)},
                 {QStringLiteral("sUMs1"), runningSystem()},
                 {QStringLiteral("sUMs2"), core.CurrentVersionQOR},
                 {QStringLiteral("sUMs3"), QStringLiteral("empty")}});
}

// Only reports the failure: the values of an earlier reply stay in the properties and on the tabs.
void UpdateProjectWin::TCPSocket1_Error(int code) { MsgBox(failureMessage(code, post_->host())); }

void UpdateProjectWin::TCPSocket1_PageReceived(const QString&, int, const QStringList&, const QByteArray& body)
{
    // Has to be stored before parsing, because StripTags reads UpdateData and takes no body of its
    // own. The status is not consulted; the tags in the body decide whether this is an answer.
    UpdateData = QString::fromUtf8(body);
    ParseUpdateData();
}

// The reply --------------------------------------------------------------------

QString UpdateProjectWin::StripTags(const QString& tag) const { return tagValue(UpdateData, tag); }

void UpdateProjectWin::ParseUpdateData()
{
    // Without a release version the body is not the service's answer (an
    // error page, a portal's page): say so and keep what the window shows.
    const QString version = StripTags(QStringLiteral("version"));
    // This test stands before the assignments below, so after a rejected body the buttons still
    // use the earlier reply's addresses. UpdateData itself already holds the new body.
    if (version.isEmpty()) {
        MsgBox(notAnUpdateReplyMessage(post_->host()));
        return;
    }
    VersionData = version;
    DownloadURL = StripTags(QStringLiteral("OSX"));
    httpURL = StripTags(QStringLiteral("URL"));
    ChangesData = StripTags(QStringLiteral("changes"));
    // A search for "<version>" cannot stop at "<beta version>", since the bracket is part of the
    // match. A reply without beta tags leaves these four empty: the beta label goes blank and the
    // comparison below finds nothing newer.
    bVersionData = StripTags(QStringLiteral("beta version"));
    bhttpURL = StripTags(QStringLiteral("beta URL"));
    bDownloadURL = StripTags(QStringLiteral("beta OSX"));
    bChangesData = StripTags(QStringLiteral("beta changes"));

    // With a limit of one line, a version text is cut at its first line break: "2.1" followed by a
    // break and more text shows as "2.1…".
    VersionText()->setText(shownPart(VersionData, 1, kVersionCharacters));
    ChangeField()->setText(shownPart(ChangesData, kNoteLines, kNoteCharacters));
    bVersionText()->setText(shownPart(bVersionData, 1, kVersionCharacters));
    bChangeField()->setText(shownPart(bChangesData, kNoteLines, kNoteCharacters));

    const QString running = settings::appCore().CurrentVersionQOR;
    QString message;
    // Release and beta are each compared with the running version, not with each other. Running
    // 2.1.3 and offered 2.1.4 and "2.2 beta 1", both buttons are enabled and the message has two
    // lines.
    if (isNewerVersion(VersionData, running)) {
        DownloadButton()->setEnabled(true);
        message = QStringLiteral("A new released version is available");
    }
    if (isNewerVersion(bVersionData, running)) {
        bDownloadButton()->setEnabled(true);
        message += message.isEmpty() ? QStringLiteral("A new beta version is available")
                                     : QStringLiteral("\rand a new beta version is available");
    }
    // The return is needed after close(), or the empty message would be shown as well. When
    // something is newer the window stays open for its buttons.
    if (message.isEmpty()) {
        MsgBox(QStringLiteral("You are up to date"));
        close();
        return;
    }
    MsgBox(message);
}

// Buttons ------------------------------------------------------------------------

void UpdateProjectWin::DownloadButton_Action() { openReplyAddress(DownloadURL); }

// This button is enabled from the start; until a good reply has come httpURL is empty and a click
// does nothing.
void UpdateProjectWin::GoButton_Action() { openReplyAddress(httpURL); }

void UpdateProjectWin::bDownloadButton_Action() { openReplyAddress(bDownloadURL); }

void UpdateProjectWin::bGoButton_Action() { openReplyAddress(bhttpURL); }

} // namespace services
