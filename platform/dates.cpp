/*
 * Formats and parses local dates and times, and supplies a replaceable clock and a tick counter.
 */
#include "platform/dates.h"

#include <QElapsedTimer>
#include <QLocale>

namespace platform {

namespace {
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QString sqlDateTime(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime parseSqlDateTime(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A date alone is accepted too; its time is then midnight.
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return dt;
}

QString longDate(const QDateTime& when)
{
    return QLocale().toString(when.toLocalTime().date(), QLocale::LongFormat);
}

QString longTime(const QDateTime& when)
{
    return QLocale().toString(when.toLocalTime().time(), QLocale::LongFormat);
}

QDateTime now()
{
    // The override is read on each call, and an empty one falls through to the system clock.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

qint64 ticks()
{
    // Starts at the first call, which returns about 0; 250 ms later the result is 250 * 60 / 1000
    // = 15.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed() * 60 / 1000;
}

} // namespace platform
