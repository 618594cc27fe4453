#include "editor/behaviour/month_grid.h"

#include <QStringList>

namespace editor {

MonthGrid monthGrid(int year, int month)
{
    MonthGrid grid;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return grid;
    // Qt counts Monday 1 to Sunday 7; the grid starts on Sunday.
    int cell = first.dayOfWeek() % 7;
    for (int day = 1; day <= first.daysInMonth(); ++day, ++cell)
        grid.days[size_t(cell / 7)][size_t(cell % 7)] = day;
    return grid;
}

QString monthName(int month)
{
    static const QStringList names{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QDate stepMonth(const QDate& date, int months)
{
    // addMonths keeps the day where the new month has it and otherwise
    // takes the month's last day.
    return date.addMonths(months);
}

} // namespace editor
