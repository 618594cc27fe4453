/*
 * Turns the text of a reply into values that can be compared, displayed or opened. The functions
 * are independent of each other's calls and keep no changing state. Input that cannot be read
 * gives an empty text, no version or false, so callers need no error handling.
 */
#include "services/update_reply.h"

#include <QRegularExpression>
#include <QUrl>
#include <limits>

namespace services {

namespace {
qint64 number(const QString& digits)
{
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // The pattern in parseVersion lets only digits through, so a failed conversion means overflow;
    // the number then counts as the largest possible.
    return ok ? value : std::numeric_limits<qint64>::max();
}
} // namespace

QString tagValue(const QString& body, const QString& tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype first = body.indexOf(open, 0, Qt::CaseInsensitive);
    if (first < 0)
        return {};
    const qsizetype start = first + open.size();
    const qsizetype next = body.indexOf(open, start, Qt::CaseInsensitive);
    QString piece = body.mid(start, next < 0 ? -1 : next - start);
    const qsizetype close = piece.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), 0, Qt::CaseInsensitive);
    if (close >= 0)
        piece.truncate(close);
    return piece.trimmed();
}

std::optional<Version> parseVersion(const QString& text)
{
    // The end is not anchored, so text after the version is ignored. "2.10 beta" gives 2, 10, 0,
    // Beta, 0.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d+)(?:\.(\d+))?(?:\.(\d+))?\s*(?:(alpha|beta)\s*(\d+)?)?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Version v;
    v.major = number(m.captured(1));
    v.minor = number(m.captured(2));
    v.fix = number(m.captured(3));
    const QString stage = m.captured(4).toLower();
    v.stage = stage == QLatin1String("alpha") ? Version::Alpha
              : stage == QLatin1String("beta") ? Version::Beta
                                                : Version::Final;
    v.stageNumber = number(m.captured(5));
    return v;
}

bool isNewerVersion(const QString& offered, const QString& running)
{
    const std::optional<Version> offer = parseVersion(offered);
    const std::optional<Version> own = parseVersion(running);
    // Fields compare as numbers in order, so 2.10 is above 2.9, and 2.1.4 is above "2.1.4 beta 2"
    // because Final is the last stage.
    return offer && own && *offer > *own;
}

QString shownPart(const QString& text, qsizetype lines, qsizetype characters)
{
    qsizetype end = 0;
    qsizetype breaks = 0;
    while (end < text.size() && end < characters) {
        const QChar c = text[end];
        if (c == u'\r' || c == u'\n') {
            if (++breaks >= lines)
                break;
            // A CR LF pair counts as one break, not two.
            if (c == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
                ++end;
        }
        ++end;
    }
    if (end >= text.size())
        return text;
    // Steps back rather than cut a surrogate pair in half.
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

bool isOpenableAddress(const QString& address, const QString& productSite)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An unset product site has an empty host, which would otherwise equal that of an address
    // without one.
    const QString host = QUrl(productSite).host();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !host.isEmpty() && url.host().compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace services
