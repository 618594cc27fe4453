#pragma once
// The calendar's month: which day sits in which cell, the month's name, and
// the step to the month before or after. Plain dates, no clock and no time
// zone: a month in which the clocks change is as long as any other.
#include <QDate>
#include <QString>
#include <array>

namespace editor {

// Six week rows, Sunday first; 0 is a cell without a day. Six rows hold
// every month, also a 31-day month that starts on a Friday or Saturday.
struct MonthGrid {
    static constexpr int kWeeks = 6;
    std::array<std::array<int, 7>, kWeeks> days{};
};

MonthGrid monthGrid(int year, int month);

// "January" to "December"; empty for any other number.
QString monthName(int month);

// The same day `months` months later (earlier when negative); a day the
// new month lacks becomes its last day (31 January, one on: 29 February in
// a leap year, else the 28th).
QDate stepMonth(const QDate& date, int months);

} // namespace editor
