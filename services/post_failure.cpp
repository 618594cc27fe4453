/*
 * Turns the number a failed post ends with into a sentence for the user. The sign decides the
 * path: a positive number is an HTTP status and is quoted with its phrase, anything else is first
 * sorted into a kind of failure, and the kind picks the sentence. The functions keep no state and
 * can be called in any order.
 */
#include "services/post_failure.h"

#include <QNetworkReply>

namespace services {

namespace {

enum class Kind { Connection, Certificate, TimedOut, Unreadable, TooLarge };

// The program's own codes are tested before the rest is negated back into a Qt error. So -6
// becomes SslHandshakeFailedError and gives Certificate, while -3, host not found, reaches the
// default and gives Connection. A code of 0 also ends there.
Kind kindOf(int code)
{
    if (code == AnswerTooLarge)
        return Kind::TooLarge;
    if (code == AnswerTooSlow)
        return Kind::TimedOut;
    switch (QNetworkReply::NetworkError(-code)) {
    case QNetworkReply::SslHandshakeFailedError:
        return Kind::Certificate;
    // Qt's byte time-out ends a post as cancelled; our own aborts raise nothing.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyTimeoutError:
        return Kind::TimedOut;
    // What Qt gives for bytes that are not HTTP, and for an answer broken off.
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return Kind::Unreadable;
    default:
        return Kind::Connection;
    }
}

} // namespace

QString statusText(int status)
{
    static const struct {
        int status;
        const char* phrase;
    } phrases[] = {
        {300, "Multiple Choices"},    {301, "Moved Permanently"},     {302, "Found"},
        {303, "See Other"},           {304, "Not Modified"},          {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},  {400, "Bad Request"},           {401, "Unauthorized"},
        {403, "Forbidden"},           {404, "Not Found"},             {405, "Method Not Allowed"},
        {408, "Request Timeout"},     {410, "Gone"},                  {413, "Content Too Large"},
        {429, "Too Many Requests"},   {500, "Internal Server Error"}, {501, "Not Implemented"},
        {502, "Bad Gateway"},         {503, "Service Unavailable"},   {504, "Gateway Timeout"},
    };
    // A status missing from the table, such as 418, comes back as its bare number.
    for (const auto& p : phrases)
        if (p.status == status)
            return QString::number(status) + QLatin1Char(' ') + QLatin1String(p.phrase);
    return QString::number(status);
}

QString notAnUpdateReplyMessage(const QString& host)
{
    return QStringLiteral("The answer from %1 is not an update reply").arg(host);
}

QString failureMessage(int errorCode, const QString& host)
{
    // For 503 the quoted part is "503 Service Unavailable". Both values go into one arg call, so a
    // percent sign in the first is not taken for a place marker.
    if (errorCode > 0)
        return QStringLiteral("The server %1 answered \"%2\"").arg(host, statusText(errorCode));
    // There is no default, so that compilers can warn when a new kind has no sentence.
    switch (kindOf(errorCode)) {
    case Kind::Certificate:
        return QStringLiteral("The certificate of %1 was refused, so nothing was sent").arg(host);
    case Kind::TimedOut:
        return QStringLiteral("The server %1 did not answer in time. Please try again later.").arg(host);
    case Kind::Unreadable:
        return QStringLiteral("The answer from %1 could not be read").arg(host);
    case Kind::TooLarge:
        return QStringLiteral("The answer from %1 is too large and was not read").arg(host);
    case Kind::Connection:
        break;
    }
    // The machine may be online and only the server down: name the server,
    // and still point at the connection.
    return QStringLiteral("Unable to connect to %1. Please check your connection to the internet.").arg(host);
}

} // namespace services
