#pragma once
// A real HTTP server on 127.0.0.1 for the tests that post forms. It listens
// on a free port, records every request and answers as the test scripted:
// a status and a body, the body a byte at a time, bytes that are not HTTP,
// no answer at all, or no listening (a refusal). It is served by the event
// loop the test spins (waitForRequests, waitUntil).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <utility>

class QTcpSocket;

namespace testing_support {

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>", the site to point the program at.
    QString site() const;

    // How later requests are answered (at first: 200 with an empty body).
    void answer(int status, const QByteArray& body, const QByteArray& extraHeaders = {});
    // Answers 200 with the head at once and then one byte of the body every so often.
    void trickle(const QByteArray& body, int millisecondsPerByte);
    // Answers with these bytes as they stand, then closes.
    void answerRaw(const QByteArray& bytes);
    // Accepts and reads requests but never answers them.
    void hang();
    // Stops listening: later connections are refused.
    void refuse();

    const QList<HttpRequest>& requests() const { return requests_; }
    // Spins the event loop until that many requests have arrived.
    bool waitForRequests(int count, int milliseconds = 5000);

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer server_;
    quint16 port_ = 0;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<HttpRequest> requests_;
    int status_ = 200;
    QByteArray body_;
    QByteArray extraHeaders_;
    enum class Mode { Answer, Trickle, Raw, Hang } mode_ = Mode::Answer;
    int trickleInterval_ = 0;
};

// A TLS server on 127.0.0.1 with a self-signed certificate made for it: a
// client that checks certificates refuses it during the handshake. Its
// certificate is made with the openssl program; without it, available() is false.
class LocalTlsServer {
public:
    LocalTlsServer();
    ~LocalTlsServer();
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    bool available() const { return server_ != nullptr; }
    // "https://127.0.0.1:<port>".
    QString site() const;

private:
    std::unique_ptr<QTcpServer> server_;
};

// A site on 127.0.0.1 where nothing listens: every connection is refused.
QString closedSite();

// Decodes an application/x-www-form-urlencoded body the way form decoders
// do: pairs split at "&", name and value at the first "=", "+" read as a
// blank, %XX as a byte, the bytes as UTF-8.
QList<std::pair<QString, QString>> decodeForm(const QByteArray& body);

// Spins the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

} // namespace testing_support
