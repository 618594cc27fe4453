#include "services/form_post.h"

#include "app/build_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace services {

namespace {
int& timeoutSetting()
{
    static int milliseconds = 20000;
    return milliseconds;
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
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QUrl serviceUrl(const QString& path) { return QUrl(app::buildSettings().productSite + path); }

QString connectionFailureMessage()
{
    return QStringLiteral("Unable to connect to the internet. Please connect to the internet first");
}

QString serverFailureMessage() { return QStringLiteral("The server could not answer the request. Please try again later"); }

QString failureMessage(int errorCode) { return errorCode > 0 ? serverFailureMessage() : connectionFailureMessage(); }

FormPost::FormPost(platform::ui::HTTPSocket* socket)
    : socket_(socket), network_(std::make_unique<QNetworkAccessManager>())
{
}

FormPost::~FormPost() { abort(); }

int FormPost::transferTimeout() { return timeoutSetting(); }

void FormPost::setTransferTimeout(int milliseconds) { timeoutSetting() = milliseconds; }

void FormPost::post(const QUrl& url, const FormFields& fields)
{
    abort();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect is an answer outside 2xx, never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutSetting());
    QNetworkReply* reply = network_->post(request, encodeForm(fields));
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::finished, network_.get(), [this, reply] { finished(reply); });
}

void FormPost::abort()
{
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(network_.get());
        reply->abort();
        reply->deleteLater();
    }
}

void FormPost::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != reply_.data())
        return;
    reply_ = nullptr;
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
    QStringList headers;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        headers << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    socket_->PageReceived.raise(socket_, reply->url().toString(), code, headers, reply->readAll());
}

} // namespace services
