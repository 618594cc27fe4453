#include "services/form_post.h"

#include "app/build_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace services {

namespace {
FormPost::Limits& limitSettings()
{
    static FormPost::Limits limits;
    return limits;
}

QString withCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// A request that got no status line; the codes are Qt's network errors, negated.
int transportCode(const QNetworkReply& reply)
{
    const int error = int(reply.error());
    return error > 0 ? -error : -int(QNetworkReply::UnknownNetworkError);
}
} // namespace

QByteArray encodeForm(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(withCrLf(name)) + '=' + QUrl::toPercentEncoding(withCrLf(value));
    }
    return body;
}

QUrl serviceUrl(const QString& path) { return QUrl(app::buildSettings().productSite + path); }

FormPost::FormPost(platform::ui::HTTPSocket* socket)
    : socket_(socket), network_(std::make_unique<QNetworkAccessManager>())
{
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, network_.get(), [this] { fail(AnswerTooSlow); });
}

FormPost::~FormPost() { abort(); }

const FormPost::Limits& FormPost::limits() { return limitSettings(); }

void FormPost::setLimits(const Limits& limits) { limitSettings() = limits; }

void FormPost::post(const QUrl& url, const FormFields& fields)
{
    abort();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect is an answer outside 2xx, never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const Limits& limits = limitSettings();
    request.setTransferTimeout(limits.byteTimeoutMs);
    url_ = url;
    QNetworkReply* reply = network_->post(request, encodeForm(fields));
    reply_ = reply;
    // Qt holds no more than this much unread, so a huge answer never fills the memory.
    reply->setReadBufferSize(limits.answerBytes + 1);
    // The byte time-out restarts with every byte: a server that trickles is ended by the deadline.
    deadline_.start(limits.wholeTimeoutMs);
    const qint64 most = limits.answerBytes;
    QObject::connect(reply, &QNetworkReply::finished, network_.get(), [this, reply] { finished(reply); });
    // An answer past the size limit is not read further; for a status outside
    // 2xx the status is the whole outcome, whatever its page holds.
    const auto tooLarge = [this, reply, most](qint64 size) {
        if (size <= most)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(status >= 300 ? status : int(AnswerTooLarge));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, network_.get(),
                     [reply, tooLarge] { tooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    QObject::connect(reply, &QNetworkReply::readyRead, network_.get(),
                     [reply, tooLarge] { tooLarge(reply->bytesAvailable()); });
}

void FormPost::abort()
{
    deadline_.stop();
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(network_.get());
        reply->abort();
        reply->deleteLater();
    }
}

void FormPost::fail(int code)
{
    if (reply_.isNull())
        return;
    abort();
    socket_->Error.raise(socket_, code);
}

void FormPost::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != reply_.data())
        return;
    reply_ = nullptr;
    deadline_.stop();
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool twoHundreds = code >= 200 && code <= 299;
    if (code > 0 && !twoHundreds) {
        socket_->Error.raise(socket_, code);
        return;
    }
    // No status line, or a 2xx whose body was cut short or timed out.
    if (!twoHundreds || reply->error() != QNetworkReply::NoError) {
        socket_->Error.raise(socket_, transportCode(*reply));
        return;
    }
    if (reply->bytesAvailable() > limitSettings().answerBytes) {
        socket_->Error.raise(socket_, int(AnswerTooLarge));
        return;
    }
    QStringList headers;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        headers << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    socket_->PageReceived.raise(socket_, reply->url().toString(), code, headers, reply->readAll());
}

} // namespace services
