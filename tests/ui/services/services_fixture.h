#pragma once
// What the tests of the help, update, feedback and about windows share: the
// web service is a local HTTP server, the clock, the main screen and the
// locale are fixed, every message and every opened address is recorded, and
// each test ends with every one of these windows gone.
#include "../shell_window_support.h"
#include "app/build_settings.h"
#include "platform/msgbox.h"
#include "support/local_http_server.h"

#include <QLocale>
#include <QStringList>

#include <functional>
#include <vector>

// The failure messages, the same in both windows that post; the service is on 127.0.0.1.
inline const QString kNoConnection =
    QStringLiteral("Unable to connect to 127.0.0.1. Please check your connection to the internet.");
inline const QString kNotFound = QStringLiteral("The server 127.0.0.1 answered \"404 Not Found\"");
inline const QString kServerError = QStringLiteral("The server 127.0.0.1 answered \"500 Internal Server Error\"");
inline const QString kMoved = QStringLiteral("The server 127.0.0.1 answered \"301 Moved Permanently\"");
inline const QString kTooSlow = QStringLiteral("The server 127.0.0.1 did not answer in time. Please try again later.");
// What the program tells the service about the system, read here from the
// distribution's own os-release file: "Linux; " and its PRETTY_NAME.
QString expectedRunningSystem();
inline const QString kUnreadable = QStringLiteral("The answer from 127.0.0.1 could not be read");
inline const QString kTooLarge = QStringLiteral("The answer from 127.0.0.1 is too large and was not read");
inline const QString kNotAnUpdateReply = QStringLiteral("The answer from 127.0.0.1 is not an update reply");
// The limits the tests post under: short time-outs, a small answer.
inline constexpr int kByteTimeout = 1000;
inline constexpr int kWholeTimeout = 2000;
inline constexpr qint64 kAnswerBytes = 64 * 1024;

// The ways the web service fails, each with the message the user gets.
struct ServiceFailure {
    const char* name;
    std::function<void(testing_support::LocalHttpServer&)> script;
    QString message;
};
const std::vector<ServiceFailure>& serviceFailures();

class ServicesTest : public ShellWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The running version, as start-up would have made it.
    static void runVersion(const QString& text);
    // Changes one build setting for this test.
    template <class F>
    void build(F&& change)
    {
        app::BuildSettings s = app::buildSettings();
        change(s);
        app::setBuildSettings(s);
    }
    // Spins the event loop until that many messages have been shown.
    bool waitForMessages(int count = 1);
    // Spins the event loop for a while, for checking that nothing more happens.
    static void idle(int milliseconds = 300);

    testing_support::LocalHttpServer server;
    platform::MsgCapture messages;
    QStringList opened; // addresses handed to the open-URL sink

private:
    app::BuildSettings savedBuild_ = app::buildSettings();
    QLocale savedLocale_;
};
