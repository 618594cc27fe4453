// The date picker: the month grid as a plain function, then the window's
// heading, steps, underlined day and clicks.
#include "../shell_window_support.h"

#include "editor/behaviour/calendar_pop_win.h"
#include "editor/behaviour/month_grid.h"
#include "platform/dates.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <ctime>

using editor::CalendarPopWin;
using editor::MonthGrid;

namespace {

// The time zone of the process while it lives.
class TimeZone {
public:
    // Notes the old value before overwriting it. tzset() is needed after each change, as it makes
    // the C library take up the new TZ.
    explicit TimeZone(const char* zone) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    // Puts the environment back as it was found. A variable that was not set is removed rather
    // than set to an empty text, since the two are different states.
    ~TimeZone()
    {
        if (had_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    QByteArray previous_;
    // Needed beside previous_, because qgetenv() gives an empty array both for a missing variable
    // and for an empty one.
    bool had_;
};

// A place in the grid, counted from 0. The default of -1 and -1 stands for "not found".
struct Cell {
    int row = -1;
    int column = -1;
};

// Searches row by row and gives the first match. A day that is not in the grid gives {-1, -1},
// which the month test uses to show that no day follows the last one.
Cell cellOf(const MonthGrid& grid, int day)
{
    for (int row = 0; row < MonthGrid::kWeeks; ++row)
        for (int column = 0; column < 7; ++column)
            if (grid.days[size_t(row)][size_t(column)] == day)
                return {row, column};
    return {};
}

} // namespace

// Checks each month from both ends, then walks through all cells, so that a shifted start, a
// missing day and a day too many each fail.
TEST(MonthGridTest, EveryMonthSitsWhole)
{
    const struct {
        int year, month;
        int firstColumn; // 0 Sunday .. 6 Saturday
        int length;
        // Rows that hold at least one day: the first column plus the length, divided by 7 and
        // rounded up. June 2024 gives 6 + 30 = 36 and so six rows, February 2015 gives 0 + 28 and
        // so four.
        int weeks;
    } cases[] = {
        {2024, 9, 0, 30, 5},   // starts on a Sunday
        {2024, 6, 6, 30, 6},   // starts on a Saturday: day 30 in a sixth week
        {2024, 3, 5, 31, 6},   // 31 days from a Friday; clocks go forward in Europe
        {2023, 12, 5, 31, 6},
        {2023, 10, 0, 31, 5},  // clocks go back in Europe
        {2024, 2, 4, 29, 5},   // leap year
        {2023, 2, 3, 28, 5},
        {2000, 2, 2, 29, 5},   // every 400 years a leap year
        {1900, 2, 4, 28, 5},   // not in other centuries
        {2015, 2, 0, 28, 4},   // fills four rows exactly
        {2026, 12, 2, 31, 5},
    };
    // Under a zone with daylight saving, a month is as long as its calendar.
    const TimeZone berlin("Europe/Berlin");
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        const MonthGrid grid = editor::monthGrid(c.year, c.month);
        const Cell first = cellOf(grid, 1);
        EXPECT_EQ(first.row, 0);
        EXPECT_EQ(first.column, c.firstColumn);
        // For June 2024, day 30 lies 6 + 29 = 35 cells after the first, which is row 5 and so the
        // sixth week.
        EXPECT_EQ(cellOf(grid, c.length).row, c.weeks - 1);
        EXPECT_EQ(cellOf(grid, c.length + 1).row, -1);
        // Days run on without a gap, and only empty cells are around them.
        int expected = 0;
        for (const auto& week : grid.days)
            for (const int day : week) {
                if (day == 0) {
                    // An empty cell is allowed before day 1, while expected is still 0, or after
                    // the last day, but not between two days.
                    EXPECT_TRUE(expected == 0 || expected == c.length);
                    continue;
                }
                // The macro evaluates its arguments once, so expected goes up by one for each
                // filled cell.
                EXPECT_EQ(day, ++expected);
            }
        // Catches a month that stops early. In a grid with no days the loop alone would find
        // nothing wrong.
        EXPECT_EQ(expected, c.length);
    }
}

TEST(MonthGridTest, NamesAndSteps)
{
    const QStringList names{"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1 and the list from 0, hence the shift by one. The numbers just outside, 0
    // and 13, must give an empty name.
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(editor::monthName(month), names[month - 1]);
    EXPECT_EQ(editor::monthName(0), QString());
    EXPECT_EQ(editor::monthName(13), QString());

    // A step keeps the day where the new month has it and otherwise takes that month's last day:
    // 31 January becomes 28 or 29 February. The end of a month does not stick, so 30 June goes to
    // 30 July and not to the 31st.
    const struct {
        QDate from;
        int months;
        QDate to;
    } steps[] = {
        {{2024, 12, 15}, 1, {2025, 1, 15}},
        {{2025, 1, 15}, -1, {2024, 12, 15}},
        {{2023, 1, 31}, 1, {2023, 2, 28}},
        {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2024, 5, 31}, 1, {2024, 6, 30}},
        {{2024, 6, 30}, 1, {2024, 7, 30}},
    };
    for (const auto& s : steps)
        EXPECT_EQ(editor::stepMonth(s.from, s.months), s.to) << s.from.toString(Qt::ISODate).toStdString();
}

namespace {

class CalendarTest : public ShellWindowTest {
protected:
    // Removes the picker before the base class cleans up. If the test has already deleted it, the
    // pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete picker.data();
        settle();
        ShellWindowTest::TearDown();
    }
    // Keeps just one picker for TearDown(). A test that opens a second one must delete the first
    // itself, or nothing here would remove it.
    CalendarPopWin* open(const QDateTime& date)
    {
        picker = CalendarPopWin::make(date);
        return picker;
    }
    // The list's cells as shown, one text per row with "|" between cells.
    static QStringList rows(const CalendarPopWin* w)
    {
        QStringList out;
        for (int r = 0; r < w->ListBox1()->ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << w->ListBox1()->Cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Collects the texts of all underlined cells instead of looking at one, so that a second
    // underline or none at all shows up in the comparison.
    static QStringList underlined(const CalendarPopWin* w)
    {
        QStringList out;
        for (int r = 0; r < w->ListBox1()->ListCount(); ++r)
            for (int c = 0; c < 7; ++c)
                if (w->ListBox1()->CellUnderline(r, c))
                    out << w->ListBox1()->Cell(r, c);
        return out;
    }
    // Sends a press and a release to the viewport at the middle of the cell. visualRect() answers
    // in viewport coordinates, so the point must not be used with the list itself. Rows count from
    // the heading: row 1 is the first week.
    static void clickCell(CalendarPopWin* w, int row, int column)
    {
        auto* list = w->ListBox1();
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        // The button state is the one after the event, so no button is held any more.
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
    }

    // Becomes null by itself when the window is deleted, which lets a test delete the picker
    // without TearDown() doing it again.
    QPointer<CalendarPopWin> picker;
};

// Not midnight, so that a step or a pick that loses the time of day fails the date comparisons.
const QTime kTime(10, 20, 30);

} // namespace

TEST_F(CalendarTest, ShowsTheMonthWholeWithItsDayUnderlined)
{
    // June 2024 needs six week rows, so it also puts the fixed height of the window to the test.
    CalendarPopWin* w = open(QDateTime(QDate(2024, 6, 15), kTime));
    EXPECT_EQ(w->Title(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->Width(), 230);
    EXPECT_EQ(w->Height(), 255);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->MonthText()->Text(), QStringLiteral("June"));
    EXPECT_EQ(w->YearText()->Text(), QStringLiteral("2024"));
    EXPECT_EQ(rows(w), (QStringList{"Sun|Mon|Tue|Wed|Thu|Fri|Sat", "||||||1", "2|3|4|5|6|7|8", "9|10|11|12|13|14|15",
                                    "16|17|18|19|20|21|22", "23|24|25|26|27|28|29", "30||||||"}));
    for (int c = 0; c < 7; ++c) {
        EXPECT_TRUE(w->ListBox1()->CellBold(0, c));
        EXPECT_FALSE(w->ListBox1()->CellBold(1, c));
    }
    EXPECT_EQ(underlined(w), QStringList{QStringLiteral("15")});

    // All seven rows show, with no scroll bar and nothing cut off.
    auto* list = w->ListBox1();
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The lower edge of the last row, the heading plus six weeks being rows 0 to 6, must lie
    // inside the visible part of the list.
    EXPECT_LE(list->rowViewportPosition(6) + list->rowHeight(6), list->viewport()->height());
    // The close button starts below the list and ends inside the window, so neither covers or cuts
    // off the other.
    EXPECT_GE(w->PushButton3()->Top(), list->Top() + list->Height());
    EXPECT_LE(w->PushButton3()->Top() + w->PushButton3()->Height(), w->Height());
    EXPECT_EQ(clippedCaptions(*w), QStringList());
    saveScreenshot(w, QStringLiteral("calendar_june_2024"));
}

// Goes from 31 December to 31 January and 28 February, then back to 28 January and 28 December.
// The day cut down in February stays cut down, as the picker does not remember the 31st. Steps
// leave the window open and do not count as a pick.
TEST_F(CalendarTest, StepsAcrossYearsAndClampsTheDay)
{
    CalendarPopWin* w = open(QDateTime(QDate(2024, 12, 31), kTime));
    userClick(w->NextButton());
    EXPECT_EQ(w->MonthText()->Text(), QStringLiteral("January"));
    EXPECT_EQ(w->YearText()->Text(), QStringLiteral("2025"));
    EXPECT_EQ(underlined(w), QStringList{QStringLiteral("31")});
    userClick(w->NextButton());
    EXPECT_EQ(w->MonthText()->Text(), QStringLiteral("February"));
    EXPECT_EQ(w->Start_date(), QDateTime(QDate(2025, 2, 28), kTime));
    EXPECT_EQ(underlined(w), QStringList{QStringLiteral("28")});
    userClick(w->PreviousButton());
    userClick(w->PreviousButton());
    EXPECT_EQ(w->MonthText()->Text(), QStringLiteral("December"));
    EXPECT_EQ(w->YearText()->Text(), QStringLiteral("2024"));
    EXPECT_EQ(w->Start_date(), QDateTime(QDate(2024, 12, 28), kTime));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->dayPicked());
}

TEST_F(CalendarTest, OnlyADayPicks)
{
    CalendarPopWin* w = open(QDateTime(QDate(2024, 6, 15), kTime));
    // The header row and the cells around the month's days do nothing.
    for (const Cell cell : {Cell{0, 3}, Cell{1, 0}, Cell{6, 6}}) {
        clickCell(w, cell.row, cell.column);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->dayPicked());
        EXPECT_EQ(w->Start_date(), QDateTime(QDate(2024, 6, 15), kTime));
    }
    userClick(w->NextButton());
    userClick(w->NextButton());
    // 9 August 2024, a Friday, in the second week row.
    EXPECT_EQ(w->ListBox1()->Cell(2, 5), QStringLiteral("9"));
    // Two steps after opening on June, the click must give a date in August: the pick goes by the
    // month on show, with the time of day kept from the opening date.
    clickCell(w, 2, 5);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->dayPicked());
    EXPECT_EQ(w->Start_date(), QDateTime(QDate(2024, 8, 9), kTime));
}

TEST_F(CalendarTest, CloseKeepsTheDateAndAnInvalidDateOpensOnNow)
{
    CalendarPopWin* w = open(QDateTime(QDate(2008, 3, 14), QTime(9, 5)));
    userClick(w->PushButton3());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->dayPicked());
    // The picker is hidden but still exists, so its date can be read after closing.
    EXPECT_EQ(w->Start_date(), QDateTime(QDate(2008, 3, 14), QTime(9, 5)));
    // Deleted by hand because open() below replaces the pointer that TearDown() goes by.
    delete w;

    // The clock is fixed just around open(), so the checks below show that the picker took the
    // time while opening.
    platform::setClock([] { return QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)); });
    w = open(QDateTime());
    platform::setClock(nullptr);
    EXPECT_EQ(w->MonthText()->Text(), QStringLiteral("February"));
    EXPECT_EQ(w->Start_date(), QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
}

TEST_F(CalendarTest, AMonthWithAClockChangeShowsAllItsDays)
{
    const TimeZone berlin("Europe/Berlin");
    CalendarPopWin* w = open(QDateTime(QDate(2024, 3, 15), kTime));
    EXPECT_EQ(w->ListBox1()->ListCount(), 7);
    // 1 March 2024 is a Friday, column 5, so the 31st lies 5 + 30 = 35 cells on: sixth week,
    // column 0. Under the heading that is list row 6.
    EXPECT_EQ(w->ListBox1()->Cell(6, 0), QStringLiteral("31"));
    clickCell(w, 6, 0);
    // The 31st is itself the day on which the clocks go forward in this zone; the picked time must
    // still read 10:20:30.
    EXPECT_EQ(platform::sqlDateTime(w->Start_date()), QStringLiteral("2024-03-31 10:20:30"));
}
