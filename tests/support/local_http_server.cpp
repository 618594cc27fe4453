/*
 * Serves scripted HTTP answers through Qt's event loop, so requests are read and answered only
 * while the test spins it. Bytes from a connection gather in pending_ until readFrom has a whole
 * request; that goes into requests_ and is answered by whatever mode_ holds at that moment. The
 * scripting calls share body_ and mode_, so the last one before a request arrives decides its
 * answer. The TLS server only listens with a fresh certificate and keeps no record of requests.
 */
#include "support/local_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTimer>

namespace testing_support {

LocalHttpServer::LocalHttpServer()
{
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen");
    port_ = server_.serverPort();
    // One signal can stand for several waiting connections, hence the loop until none is left.
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            pending_.insert(socket, {});
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                // Taken out of pending_ before deleteLater, so the destructor cannot delete the
                // same socket again.
                pending_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer()
{
    for (QTcpSocket* socket : pending_.keys()) {
        // abort() can emit disconnected, whose handler would change pending_ and schedule a second
        // deletion, so the handlers are detached first.
        socket->disconnect();
        socket->abort();
        delete socket;
    }
}

QString LocalHttpServer::site() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void LocalHttpServer::answer(int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    status_ = status;
    body_ = body;
    extraHeaders_ = extraHeaders;
    mode_ = Mode::Answer;
}

void LocalHttpServer::trickle(const QByteArray& body, int millisecondsPerByte)
{
    // answer() sets Mode::Answer and clears the extra headers, so the mode must be changed after
    // it.
    answer(200, body);
    mode_ = Mode::Trickle;
    trickleInterval_ = millisecondsPerByte;
}

void LocalHttpServer::answerRaw(const QByteArray& bytes)
{
    body_ = bytes;
    mode_ = Mode::Raw;
}

void LocalHttpServer::hang() { mode_ = Mode::Hang; }

// Connections already accepted go on being served, and site() still names the old port because
// port_ was saved at the start.
void LocalHttpServer::refuse() { server_.close(); }

void LocalHttpServer::readFrom(QTcpSocket* socket)
{
    // This refers into pending_, so no entry may be added or removed while buffer is in use.
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    // The head is not complete yet; the bytes stay in pending_ for the next readyRead.
    if (headEnd < 0)
        return;
    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with headEnd 120 and a length of 10, the request is
    // whole at 134 bytes.
    if (buffer.size() - headEnd - 4 < length)
        return; // the body is still on its way
    request.body = buffer.mid(headEnd + 4, length);
    buffer.clear();
    requests_.append(request);
    // The request is already recorded, so waitForRequests still counts one that gets no answer.
    if (mode_ == Mode::Hang)
        return;
    if (mode_ == Mode::Raw) {
        socket->write(body_);
        // Qt sends what is still waiting to be written before it closes the connection.
        socket->disconnectFromHost();
        return;
    }
    // Each line in extraHeaders_ must bring its own "\r\n", since only the blank line that ends
    // the head is added after it.
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) + (status_ == 200 ? " OK" : " Scripted") +
                            "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                            QByteArray::number(body_.size()) + "\r\nConnection: close\r\n" + extraHeaders_ + "\r\n";
    if (mode_ == Mode::Answer) {
        socket->write(head + body_);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // The timer belongs to the socket, so it ends with the connection.
    auto* drip = new QTimer(socket);
    // The lambda holds its own body and position, so a later answer() does not alter a trickle
    // under way.
    QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, body = body_, sent = qsizetype(0)]() mutable {
        if (sent < body.size())
            socket->write(body.mid(sent++, 1));
        // Checked after the write, so three bytes close on the third tick; an empty body closes on
        // the first.
        if (sent >= body.size()) {
            drip->stop();
            socket->disconnectFromHost();
        }
    });
    drip->start(trickleInterval_);
}

bool LocalHttpServer::waitForRequests(int count, int milliseconds)
{
    // Counts all requests since the server was made, not since the last wait.
    return waitUntil([&] { return requests_.size() >= count; }, milliseconds);
}

LocalTlsServer::LocalTlsServer()
{
    // The folder goes when the constructor returns, so key and certificate are read into memory
    // before that.
    QTemporaryDir folder;
    const QString key = folder.filePath(QStringLiteral("key.pem"));
    const QString certificate = folder.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
    // Each early return leaves server_ null, which is what available() reports.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0 ||
        !QSslSocket::supportsSsl())
        return;
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    if (!server->listen(QHostAddress::LocalHost, 0))
        return;
    // Handed over only once it listens, so a non-null server_ has a port for site().
    server_ = std::move(server);
}

LocalTlsServer::~LocalTlsServer() = default;

QString LocalTlsServer::site() const
{
    return server_ ? QStringLiteral("https://127.0.0.1:%1").arg(server_->serverPort()) : QString();
}

QString closedSite()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QList<std::pair<QString, QString>> decodeForm(const QByteArray& body)
{
    const auto decode = [](QByteArray part) {
        // Blanks come first, so an escaped plus survives: "a+b%2Bc" becomes "a b+c".
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    QList<std::pair<QString, QString>> pairs;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // "a=b=c" gives "a" and "b=c"; a part without "=" is a name with an empty value.
        const qsizetype eq = pair.indexOf('=');
        pairs.append({decode(eq < 0 ? pair : pair.left(eq)), decode(eq < 0 ? QByteArray() : pair.mid(eq + 1))});
    }
    return pairs;
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // spinning, even with no time allowed.
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace testing_support
