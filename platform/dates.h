#pragma once
// The framework's dates and clock. Reading the clock goes through here so
// tests can fix it.
#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {

// "YYYY-MM-DD HH:MM:SS", local time.
QString sqlDateTime(const QDateTime& when);
// Invalid QDateTime when the text is not in that form.
QDateTime parseSqlDateTime(const QString& text);
// The locale's long date and long time forms.
QString longDate(const QDateTime& when);
QString longTime(const QDateTime& when);

QDateTime now();
void setClock(std::function<QDateTime()> clock); // empty: the real clock

// The framework's tick counter: sixtieths of a second since start.
qint64 ticks();

} // namespace platform
