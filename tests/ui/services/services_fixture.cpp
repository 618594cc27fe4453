/*
 * Gives each service test fixed, local surroundings and removes them afterwards. SetUp runs the
 * base fixture first, then replaces the data folder, settings, locale, clock, screen, address sink
 * and posting limits. TearDown goes the other way: it deletes the windows while the replacements
 * still stand, resets these, and runs the base fixture last. The failure table supplies scripts
 * for the local server, each with the message expected from it.
 */
#include "services_fixture.h"

#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/main_screen.h"
#include "platform/special_folders.h"
#include "services/about.h"
#include "services/check_update_win.h"
#include "services/feedback_win.h"
#include "services/form_post.h"
#include "services/help_win.h"
#include "services/rate_app_window.h"
#include "services/update_project_win.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QString expectedRunningSystem()
{
    // The first file that opens decides, even when it has no PRETTY_NAME; the second is tried only
    // if the first can't be opened.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The multiline option lets ^ and $ match at every line of the file. The quotes are
        // optional and stay outside the capture, so PRETTY_NAME="Some Linux 1" gives "Linux; Some
        // Linux 1".
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^PRETTY_NAME=\"?([^\"\n]*)\"?$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(file.readAll()));
        return m.hasMatch() ? QStringLiteral("Linux; ") + m.captured(1) : QStringLiteral("Linux");
    }
    return QStringLiteral("Linux");
}

const std::vector<ServiceFailure>& serviceFailures()
{
    using testing_support::LocalHttpServer;
    // A body that trickles for far longer than a post may take, each byte well within the byte time-out.
    static const QByteArray trickled(100, 'x');
    // Well formed but over 1 MiB, against a limit of 64 KiB, so size alone makes it fail.
    static const QByteArray huge = "<version>9.0.0</version><changes>" + QByteArray(1024 * 1024, 'x') + "</changes>";
    // Built once and kept until the program ends, so the returned reference stays valid. The
    // lambdas can use the two bodies without a capture because those are static as well. The
    // trickle sends a byte every 1000 / 5 = 200 ms, so 100 bytes take about 20 s against a whole
    // limit of 2 s.
    static const std::vector<ServiceFailure> failures{
        {"server error with tags", [](LocalHttpServer& s) { s.answer(500, "<version>9.0.0</version>"); }, kServerError},
        {"not found", [](LocalHttpServer& s) { s.answer(404, "<html>Not here</html>"); }, kNotFound},
        {"redirect", [](LocalHttpServer& s) { s.answer(301, "", "Location: https://elsewhere.example.org/\r\n"); },
         kMoved},
        {"not HTTP", [](LocalHttpServer& s) { s.answerRaw("SSH-2.0-OpenSSH_9.2\r\n\r\n"); }, kUnreadable},
        {"answer past the size limit", [](LocalHttpServer& s) { s.answer(200, huge); }, kTooLarge},
        {"trickle", [](LocalHttpServer& s) { s.trickle(trickled, kByteTimeout / 5); }, kTooSlow},
        {"no answer", [](LocalHttpServer& s) { s.hang(); }, kTooSlow},
        {"refused", [](LocalHttpServer& s) { s.refuse(); }, kNoConnection},
    };
    return failures;
}

void ServicesTest::SetUp()
{
    ShellWindowTest::SetUp();
    // A data folder of this test's own, where the AutoUpdate file lives.
    qputenv("XDG_DATA_HOME", QFile::encodeName(testing_support::freshFolder(QStringLiteral("home"))));
    // Has to follow the change of XDG_DATA_HOME, so that the path made lies in this test's folder.
    QDir().mkpath(platform::dataFolder());
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES)); // the logo
    runVersion(QStringLiteral("2.1.3 "));
    build([this](app::BuildSettings& s) { s.productSite = server.site(); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    platform::setMainScreenArea([] { return QRect(0, 0, 1280, 1024); });
    // Captures this, so TearDown must replace the sink before the fixture is destroyed.
    platform::setOpenSink([this](const QString& target) { opened << target; });
    services::FormPost::setLimits(
        {.byteTimeoutMs = kByteTimeout, .wholeTimeoutMs = kWholeTimeout, .answerBytes = kAnswerBytes});
}

void ServicesTest::TearDown()
{
    // Windows that a test never opened are null here, and deleting null does nothing.
    delete services::UpdateProjectWin::current();
    delete services::CheckUpdateWin::current();
    delete services::FeedbackWin::current();
    delete services::About::current();
    delete services::HelpWin::current();
    delete services::RateAppWindow::current();
    settle();
    services::FormPost::setLimits({});
    platform::setOpenSink([](const QString&) {});
    platform::setMainScreenArea({});
    platform::setResourceFolder(QString());
    platform::setClock({});
    QLocale::setDefault(savedLocale_);
    // The copy was taken when the fixture was constructed, before SetUp, so this undoes every
    // build() call of the test.
    app::setBuildSettings(savedBuild_);
    ShellWindowTest::TearDown();
}

void ServicesTest::runVersion(const QString& text) { settings::appCore().CurrentVersionQOR = text; }

bool ServicesTest::waitForMessages(int count)
{
    // Messages already shown count too, so it can succeed at once.
    return testing_support::waitUntil([&] { return messages.messages.size() >= count; });
}

void ServicesTest::idle(int milliseconds)
{
    // The condition never holds, so the wait runs its full time while events are still handled.
    testing_support::waitUntil([] { return false; }, milliseconds);
}
