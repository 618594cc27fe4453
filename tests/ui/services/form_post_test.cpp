// The form poster against a real HTTP server on 127.0.0.1: only a 2xx status
// is an answer; every other status, a refusal and a time-out are failures;
// a dropped or abandoned post raises nothing.
#include "services/form_post.h"
#include "support/local_http_server.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace services;
using platform::ui::HTTPSocket;
using testing_support::LocalHttpServer;
using testing_support::waitUntil;

namespace {

// A socket whose events are written down as "page <status> <body>" or "error <code>".
struct RecordingSocket {
    RecordingSocket()
    {
        socket.PageReceived.bind(QStringLiteral("Test.PageReceived"),
                                 [this](HTTPSocket*, QString url, int status, QStringList headers, QByteArray body) {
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

class FormPostTest : public ::testing::Test {
protected:
    void TearDown() override { FormPost::setTransferTimeout(20000); }
    QUrl url() const { return QUrl(server.site() + QStringLiteral("/ver/update.php")); }
    LocalHttpServer server;
    RecordingSocket recorder;
};

} // namespace

TEST_F(FormPostTest, SendsTheFormAsAUrlEncodedPost)
{
    FormPost poster(&recorder.socket);
    const FormFields fields{{QStringLiteral("a"), QStringLiteral("1 + 1")}, {QStringLiteral("b"), QStringLiteral("ü")}};
    server.answer(200, "<version>2.2.0</version>");
    poster.post(url(), fields);
    EXPECT_TRUE(poster.busy());
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_FALSE(poster.busy());

    ASSERT_EQ(server.requests().size(), 1);
    const testing_support::HttpRequest& request = server.requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/ver/update.php"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(testing_support::decodeForm(request.body), (QList<std::pair<QString, QString>>(fields.begin(), fields.end())));

    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("page 200 <version>2.2.0</version>")});
    EXPECT_EQ(recorder.lastUrl, url().toString());
    EXPECT_TRUE(recorder.lastHeaders.contains(QStringLiteral("Content-Type: text/plain; charset=utf-8")));
}

TEST_F(FormPostTest, OnlyATwoHundredStatusIsAnAnswer)
{
    FormPost::setTransferTimeout(1000);
    const struct {
        const char* name;
        std::function<void(LocalHttpServer&)> script;
        const char* event; // "error -" for any failure without a status
    } cases[] = {
        {"200", [](LocalHttpServer& s) { s.answer(200, "ok"); }, "page 200 ok"},
        {"204", [](LocalHttpServer& s) { s.answer(204, ""); }, "page 204 "},
        {"redirect", [](LocalHttpServer& s) { s.answer(302, "", "Location: http://127.0.0.1:1/elsewhere\r\n"); }, "error 302"},
        {"404", [](LocalHttpServer& s) { s.answer(404, "<version>9.0.0</version>"); }, "error 404"},
        {"500", [](LocalHttpServer& s) { s.answer(500, "<version>9.0.0</version>"); }, "error 500"},
        {"no answer", [](LocalHttpServer& s) { s.hang(); }, "error -"},
        {"refused", [](LocalHttpServer& s) { s.refuse(); }, "error -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        FormPost poster(&recorder.socket);
        c.script(server);
        poster.post(url(), {{QStringLiteral("x"), QStringLiteral("1")}});
        ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
        ASSERT_EQ(recorder.events.size(), 1);
        EXPECT_TRUE(recorder.events[0].startsWith(QLatin1String(c.event))) << recorder.events[0].toStdString();
        if (recorder.events[0].startsWith(QLatin1String("error"))) {
            EXPECT_EQ(failureMessage(recorder.events[0].section(u' ', 1, 1).toInt()),
                      recorder.events[0].startsWith(QLatin1String("error -"))
                          ? QStringLiteral("Unable to connect to the internet. Please connect to the internet first")
                          : QStringLiteral("The server could not answer the request. Please try again later"));
        }
    }
}

TEST_F(FormPostTest, ADroppedOrAbandonedPostRaisesNothing)
{
    FormPost::setTransferTimeout(1000);
    server.hang();
    {
        FormPost poster(&recorder.socket);
        poster.post(url(), {});
        ASSERT_TRUE(server.waitForRequests(1));
    } // the window that owned it went away
    auto poster = std::make_unique<FormPost>(&recorder.socket);
    poster->post(url(), {});
    ASSERT_TRUE(server.waitForRequests(2));
    server.answer(200, "second");
    poster->post(url(), {}); // replaces the one under way
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    waitUntil([] { return false; }, 1300); // longer than the time-out of the dropped posts
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("page 200 second")});
}
