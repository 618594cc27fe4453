// The form poster against a real HTTP server on 127.0.0.1: only a 2xx status
// within the size and time limits is an answer; every other status, a
// refusal, a time-out, a trickle and a huge answer are failures, each with
// its own message; a dropped or abandoned post raises nothing.
#include "services/form_post.h"
#include "support/local_http_server.h"

#include <QApplication>
#include <QNetworkReply>
#include <gtest/gtest.h>
#include <memory>

using namespace services;
using platform::ui::HTTPSocket;
using testing_support::LocalHttpServer;
using testing_support::waitUntil;

namespace {

// A socket whose events are written down as "page <status> <body>" or "error <code>".
struct RecordingSocket {
    // Binds both events of the socket to handlers that write into this object. They capture its
    // address, so the recorder has to stay where it was built for as long as the socket can raise
    // events.
    RecordingSocket()
    {
        socket.PageReceived.bind(QStringLiteral("Test.PageReceived"),
                                 [this](HTTPSocket*, QString url, int status, QStringList headers, QByteArray body) {
                                     // Status and body go into one string, so that comparing the
                                     // list checks the kind, the number and the order of the
                                     // events at once.
                                     events << QStringLiteral("page %1 %2").arg(status).arg(QString::fromUtf8(body));
                                     lastUrl = url;
                                     lastHeaders = headers;
                                 });
        socket.Error.bind(QStringLiteral("Test.Error"),
                          [this](HTTPSocket*, int code) { events << QStringLiteral("error %1").arg(code); });
    }
    HTTPSocket socket;
    QStringList events;
    QString lastUrl;
    QStringList lastHeaders;
};

// Each test gives a FormPost the recorder's socket, scripts the server and posts. The post ends
// later in a single PageReceived or Error, which the test waits for. An error's code then goes
// with the host through failureMessage() to become the text for the user.
class FormPostTest : public ::testing::Test {
protected:
    // The limits belong to the class, not to one poster, so a test's short ones would reach the
    // tests after it. An empty value brings back the defaults, and TearDown() runs even when an
    // assertion has stopped the test.
    void TearDown() override { FormPost::setLimits({}); }
    QUrl url() const { return QUrl(server.site() + QStringLiteral("/ver/update.php")); }
    LocalHttpServer server;
    RecordingSocket recorder;
};

} // namespace

TEST_F(FormPostTest, SendsTheFormAsAUrlEncodedPost)
{
    FormPost poster(&recorder.socket);
    // A plus sign and spaces in one value and a non-ASCII letter in the other show whether the
    // encoding can be reversed.
    const FormFields fields{{QStringLiteral("a"), QStringLiteral("1 + 1")}, {QStringLiteral("b"), QStringLiteral("ü")}};
    server.answer(200, "<version>2.2.0</version>");
    poster.post(url(), fields);
    // post() returns before there is an answer; the poster stays busy until the event has been
    // raised.
    EXPECT_TRUE(poster.busy());
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_FALSE(poster.busy());

    ASSERT_EQ(server.requests().size(), 1);
    const testing_support::HttpRequest& request = server.requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/ver/update.php"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Compared as a list because the order of the fields has to survive too.
    EXPECT_EQ(testing_support::decodeForm(request.body), (QList<std::pair<QString, QString>>(fields.begin(), fields.end())));

    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("page 200 <version>2.2.0</version>")});
    EXPECT_EQ(recorder.lastUrl, url().toString());
    EXPECT_TRUE(recorder.lastHeaders.contains(QStringLiteral("Content-Type: text/plain; charset=utf-8")));
}

TEST_F(FormPostTest, OnlyATwoHundredStatusIsAnAnswer)
{
    // Short limits keep the cases quick, and the trickle needs both times: its pace of 200 stays
    // below the 1000 of the byte time-out, so the 2000 for the whole post is what ends it.
    FormPost::setLimits({.byteTimeoutMs = 1000, .wholeTimeoutMs = 2000, .answerBytes = 1000});
    // One byte past the limit. The case with exactly 1000 bytes is still an answer, so the limit
    // itself is allowed.
    const QByteArray big(1001, 'x');
    // The status is judged before the size: the 500 with 1001 bytes gives "error 500", not the
    // code for too much. A 404 stays a failure even with a well-formed version in its body.
    // Without a stated length, the excess can be found just by counting the bytes as they come in.
    const struct {
        const char* name;
        std::function<void(LocalHttpServer&)> script;
        const char* event; // "error -" for any failure without a status
        const char* message;
    } cases[] = {
        {"200", [](LocalHttpServer& s) { s.answer(200, "ok"); }, "page 200 ok", ""},
        {"204", [](LocalHttpServer& s) { s.answer(204, ""); }, "page 204 ", ""},
        {"at the size limit", [](LocalHttpServer& s) { s.answer(200, QByteArray(1000, 'x')); }, "page 200 xxx", ""},
        {"redirect", [](LocalHttpServer& s) { s.answer(302, "", "Location: http://127.0.0.1:1/elsewhere\r\n"); },
         "error 302", "The server 127.0.0.1 answered \"302 Found\""},
        {"404", [](LocalHttpServer& s) { s.answer(404, "<version>9.0.0</version>"); }, "error 404",
         "The server 127.0.0.1 answered \"404 Not Found\""},
        {"500 with a large page", [&](LocalHttpServer& s) { s.answer(500, big); }, "error 500",
         "The server 127.0.0.1 answered \"500 Internal Server Error\""},
        {"past the size limit", [&](LocalHttpServer& s) { s.answer(200, big); }, "error -1001",
         "The answer from 127.0.0.1 is too large and was not read"},
        {"past the size limit, no length given",
         [&](LocalHttpServer& s) { s.answerRaw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big); }, "error -1001",
         "The answer from 127.0.0.1 is too large and was not read"},
        {"not HTTP", [](LocalHttpServer& s) { s.answerRaw("SSH-2.0-OpenSSH_9.2\r\n\r\n"); }, "error -",
         "The answer from 127.0.0.1 could not be read"},
        {"trickle", [](LocalHttpServer& s) { s.trickle(QByteArray(100, 'x'), 200); }, "error -1002",
         "The server 127.0.0.1 did not answer in time. Please try again later."},
        {"no answer", [](LocalHttpServer& s) { s.hang(); }, "error -",
         "The server 127.0.0.1 did not answer in time. Please try again later."},
        {"refused", [](LocalHttpServer& s) { s.refuse(); }, "error -",
         "Unable to connect to 127.0.0.1. Please check your connection to the internet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        FormPost poster(&recorder.socket);
        c.script(server);
        poster.post(url(), {{QStringLiteral("x"), QStringLiteral("1")}});
        ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
        // A failure must not be reported twice, for instance once for the cut-off and again for
        // the end of the connection.
        ASSERT_EQ(recorder.events.size(), 1);
        // A prefix is enough: it covers the start of the 1000-byte body and, with "error -", every
        // negative code.
        EXPECT_TRUE(recorder.events[0].startsWith(QLatin1String(c.event))) << recorder.events[0].toStdString();
        // The host must still be known after the post has ended, since the message is made then.
        EXPECT_EQ(poster.host(), QStringLiteral("127.0.0.1"));
        if (recorder.events[0].startsWith(QLatin1String("error"))) {
            // The second word of the event is the code: "error -1002" gives -1002.
            EXPECT_EQ(failureMessage(recorder.events[0].section(u' ', 1, 1).toInt(), poster.host()),
                      QString::fromUtf8(c.message));
        }
    }
}

TEST_F(FormPostTest, AHugeAnswerIsCutOffAtTheDefaultLimit)
{
    // The size of release notes that froze every window for minutes.
    server.answer(200, "<version>9.0.0</version><changes>" + QByteArray(20 * 1024 * 1024, 'x') + "</changes>");
    // The limits are the defaults here, as no test leaves its own behind. The body holds 20 * 1024
    // * 1024 = 20,971,520 filler bytes, and the single event below shows that none of it is handed
    // on as a page.
    FormPost poster(&recorder.socket);
    poster.post(url(), {});
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("error %1").arg(int(AnswerTooLarge))});
}

TEST_F(FormPostTest, AnUntrustedCertificateIsRefused)
{
    testing_support::LocalTlsServer tls;
    // The server needs a certificate made on the spot, so without openssl the test is skipped, not
    // failed.
    if (!tls.available())
        GTEST_SKIP() << "no openssl to make a certificate with";
    FormPost poster(&recorder.socket);
    poster.post(QUrl(tls.site() + QStringLiteral("/ver/update.php")), {});
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    // Qt's network errors are passed on with their sign turned, which keeps them apart from HTTP
    // statuses: SslHandshakeFailedError is 6 and arrives as -6.
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("error %1").arg(-int(QNetworkReply::SslHandshakeFailedError))});
    EXPECT_EQ(failureMessage(recorder.events[0].section(u' ', 1, 1).toInt(), poster.host()),
              QStringLiteral("The certificate of 127.0.0.1 was refused, so nothing was sent"));
}

// Needs no server, as the text depends on the code and the host alone.
TEST(PostFailure, EachFailureHasItsOwnMessageNamingTheHost)
{
    const QString host = QStringLiteral("stampwell.example.org");
    const QString offline =
        QStringLiteral("Unable to connect to stampwell.example.org. Please check your connection to the internet.");
    const QString certificate = QStringLiteral("The certificate of stampwell.example.org was refused, so nothing was sent");
    const QString slow =
        QStringLiteral("The server stampwell.example.org did not answer in time. Please try again later.");
    const QString unreadable = QStringLiteral("The answer from stampwell.example.org could not be read");
    // Negative codes are Qt's errors with the sign turned, or the poster's own -1001 and -1002,
    // which lie beyond Qt's range. Positive ones are HTTP statuses, shown with their standard
    // phrase; 599 has none, so the number stands alone. A connection closed by the server counts
    // as unreadable, not offline, because the server had been reached.
    const struct {
        int code;
        QString message;
    } cases[] = {
        {-int(QNetworkReply::ConnectionRefusedError), offline},
        {-int(QNetworkReply::HostNotFoundError), offline},
        {-int(QNetworkReply::RemoteHostClosedError), unreadable},
        {-int(QNetworkReply::TemporaryNetworkFailureError), offline},
        {-int(QNetworkReply::NetworkSessionFailedError), offline},
        {-int(QNetworkReply::ProxyConnectionRefusedError), offline},
        {-int(QNetworkReply::UnknownNetworkError), offline},
        {-int(QNetworkReply::SslHandshakeFailedError), certificate},
        {-int(QNetworkReply::TimeoutError), slow},
        {-int(QNetworkReply::OperationCanceledError), slow}, // how Qt ends a post at its byte time-out
        {-int(QNetworkReply::ProxyTimeoutError), slow},
        {AnswerTooSlow, slow},
        {-int(QNetworkReply::ProtocolFailure), unreadable},
        {-int(QNetworkReply::ProtocolUnknownError), unreadable},
        {AnswerTooLarge, QStringLiteral("The answer from stampwell.example.org is too large and was not read")},
        {404, QStringLiteral("The server stampwell.example.org answered \"404 Not Found\"")},
        {503, QStringLiteral("The server stampwell.example.org answered \"503 Service Unavailable\"")},
        {308, QStringLiteral("The server stampwell.example.org answered \"308 Permanent Redirect\"")},
        {599, QStringLiteral("The server stampwell.example.org answered \"599\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureMessage(c.code, host), c.message) << c.code;
}

TEST_F(FormPostTest, ADroppedOrAbandonedPostRaisesNothing)
{
    // Names one limit; the others keep their default values.
    FormPost::setLimits({.byteTimeoutMs = 1000});
    server.hang();
    {
        FormPost poster(&recorder.socket);
        poster.post(url(), {});
        // The request has to be at the server before the scope ends, so that the destructor meets
        // a post that is really under way.
        ASSERT_TRUE(server.waitForRequests(1));
    } // the window that owned it went away
    auto poster = std::make_unique<FormPost>(&recorder.socket);
    poster->post(url(), {});
    // The server counts on from the first poster, so this post is the second request.
    ASSERT_TRUE(server.waitForRequests(2));
    server.answer(200, "second");
    // The server now answers, but the hanging request is still open. Only this last post may raise
    // an event; the one it replaces has to end in silence.
    poster->post(url(), {}); // replaces the one under way
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    // The condition never holds, so this is a pause of 1300 ms against a time-out of 1000, with
    // the event loop running and any late error free to be recorded.
    waitUntil([] { return false; }, 1300); // longer than the time-out of the dropped posts
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("page 200 second")});
}
