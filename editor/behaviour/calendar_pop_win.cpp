/*
 * Shows one month as a clickable grid in a modal window and records the day that was clicked. day_
 * is the shared state: Load_month draws the month it lies in, the two arrow buttons move it by a
 * month and draw again, and a click on a day replaces it. make builds the window and opening it
 * fills the grid. Both a pick and the close button only hide the window, so the object and its
 * result outlast it; picked_ tells the two apart.
 */
#include "editor/behaviour/calendar_pop_win.h"

#include "editor/behaviour/month_grid.h"
#include "platform/dates.h"

namespace editor {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {
// These stand above the columns of the month grid, so their order has to match it, with Sunday
// first.
const QStringList kWeekdays{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
// The window height, the list height and the place of the close button are all worked out from
// this. The list shows a heading and up to six weeks, 7 rows of 20 or 140 pixels, within its
// height of 143.
constexpr int kRowHeight = 20;
} // namespace

CalendarPopWin::CalendarPopWin(const QDateTime& date)
{
    // An invalid date opens the calendar on the current day. The time is kept apart from the day,
    // so browsing and picking leave it alone.
    const QDateTime start = date.isValid() ? date : now();
    day_ = start.date();
    time_ = start.time();
    // Modal from its first showing: Qt makes a shown window modal only when
    // it is shown again.
    setWindowModality(Qt::ApplicationModal);
}

CalendarPopWin* CalendarPopWin::make(const QDateTime& date)
{
    // The caller gets a plain pointer to a fully built window. If build throws, the unfinished
    // window is deleted before the exception goes on, since nobody else holds it yet.
    auto* picker = new CalendarPopWin(date);
    try {
        picker->build();
    } catch (...) {
        delete picker;
        throw;
    }
    return picker;
}

void CalendarPopWin::Layout()
{
    // One row taller than five weeks need: every month has room for six.
    applyWindowSet(WindowSet{.Width = 230,
                             .Height = 235 + kRowHeight,
                             .MinWidth = 230,
                             .MinHeight = 64,
                             .Frame = 4,
                             .Title = QStringLiteral("Untitled"),
                             .CloseButton = false,
                             .Resizeable = false,
                             .MaximizeButton = false,
                             .MinimizeButton = false});
}

void CalendarPopWin::CreateControls()
{
    const auto button = [](const char* name, int left, int top, int width, int height, const char* caption, int tab) {
        return ControlSet(K::PushButton, QString::fromLatin1(name))
            .at(left, top, width, height)
            .tab(tab)
            .caption(QString::fromLatin1(caption))
            .size(12);
    };
    // The texts of this label and of YearText are placeholders, which Load_month replaces when the
    // window opens.
    create(ControlSet(K::Label, QStringLiteral("MonthText"))
               .at(20, 14, 174, 28)
               .tab(0)
               .text(QStringLiteral("kMonth"))
               .with("TextAlign", 1)
               .with("Bold", true)
               .size(22));
    bind(create<PushButton>(button("PreviousButton", 11, 49, 39, 22, "<<", 1))->Action, &CalendarPopWin::PreviousButton_Action);
    bind(create<PushButton>(button("NextButton", 180, 49, 39, 22, ">>", 2))->Action, &CalendarPopWin::NextButton_Action);
    create(ControlSet(K::Label, QStringLiteral("YearText"))
               .at(52, 53, 126, 14)
               .tab(3)
               .text(QStringLiteral("kYear"))
               .with("TextAlign", 1)
               .size(11));
    // The list ends at 79 + 143 = 222 and this button starts at 228 and ends at 249, inside the
    // window height of 255.
    bind(create<PushButton>(button("PushButton3", 159, 208 + kRowHeight, 60, 21, "close", 4))->Action,
         &CalendarPopWin::PushButton3_Action);
    bind(create<Listbox>(ControlSet(K::Listbox, QStringLiteral("ListBox1"))
                             .at(7, 79, 215, 123 + kRowHeight)
                             .tab(5)
                             .with("ColumnCount", 7)
                             .with("InitialValue", kWeekdays.join(QLatin1Char('\t')))
                             .with("ScrollbarHorizontal", false)
                             .with("ScrollBarVertical", false)
                             .with("GridLinesHorizontal", 3)
                             .with("GridLinesVertical", 3)
                             .with("DefaultRowHeight", kRowHeight)
                             .size(11))
             ->CellClick,
         &CalendarPopWin::ListBox1_CellClick);
}

// The month is on show before the window is.
void CalendarPopWin::Event_Open() { Load_month(); }

QString CalendarPopWin::monthNameOf(const QDate& date) { return monthName(date.month()); }

void CalendarPopWin::Load_month()
{
    MonthText()->setText(monthNameOf(day_));
    YearText()->setText(QString::number(day_.year()));
    Listbox* list = ListBox1();
    // The old rows have to go first, or the new month would be added below the last one. This also
    // removes the heading row given as InitialValue, so it is added again as row 0.
    list->DeleteAllRows();
    list->AddRow(kWeekdays);
    for (int column = 0; column < 7; ++column)
        list->setCellBold(0, column, true);
    const MonthGrid grid = monthGrid(day_.year(), day_.month());
    for (const auto& week : grid.days) {
        QStringList cells;
        // A 0 in the grid stands for a cell outside the month and becomes an empty text, which
        // ListBox1_CellClick reads back as no day.
        for (const int day : week)
            cells << (day ? QString::number(day) : QString());
        list->AddRow(cells);
        // The week just added is the last row; the first week is row 1, below the heading.
        const int row = list->ListCount() - 1;
        for (int column = 0; column < 7; ++column)
            if (week[size_t(column)] == day_.day())
                list->setCellUnderline(row, column, true);
    }
}

void CalendarPopWin::PreviousButton_Action()
{
    // This moves day_ itself, not just the view, so after browsing it differs from the starting
    // date even if nothing was picked. picked_ stays as it was.
    day_ = stepMonth(day_, -1);
    Load_month();
}

void CalendarPopWin::NextButton_Action()
{
    day_ = stepMonth(day_, 1);
    Load_month();
}

// Leaves picked_ untouched, so closing does not count as a choice.
void CalendarPopWin::PushButton3_Action() { hide(); }

// Only a cell with a day picks; the header and the empty cells do nothing.
bool CalendarPopWin::ListBox1_CellClick(int row, int column, int, int)
{
    // Row 0 holds the weekday names. An empty cell turns into 0, so both cases end at the test
    // below.
    const int day = row > 0 ? ListBox1()->Cell(row, column).toInt() : 0;
    if (day < 1)
        return true;
    // Year and month come from the month on show: with 15 March 2024 in day_, a click on 8 gives 8
    // March 2024. Both fields are set before hide, so whatever reacts to the hiding finds the
    // finished result.
    day_ = QDate(day_.year(), day_.month(), day);
    picked_ = true;
    hide();
    return true;
}

} // namespace editor
