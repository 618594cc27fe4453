#pragma once
// The date picker of the Nonvisual tab: one month as a grid of day numbers
// under its name and year, "<<" and ">>" to step a month, a click on a day
// to pick it, "close" to leave. It only hides itself; the opener reads the
// date and closes it. A new picker is made for every use.
#include "platform/ui/controls.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace editor {

class CalendarPopWin : public platform::ui::Window {
public:
    using Label = platform::ui::Label;
    using Listbox = platform::ui::Listbox;
    using PushButton = platform::ui::PushButton;

    // Opens on the date's month with its day underlined (on now when the
    // date is not valid). Built, shown and modal to the whole program.
    static CalendarPopWin* make(const QDateTime& date);

    Label* MonthText() const { return control<Label>(QStringLiteral("MonthText")); }
    PushButton* PreviousButton() const { return control<PushButton>(QStringLiteral("PreviousButton")); }
    PushButton* NextButton() const { return control<PushButton>(QStringLiteral("NextButton")); }
    Label* YearText() const { return control<Label>(QStringLiteral("YearText")); }
    PushButton* PushButton3() const { return control<PushButton>(QStringLiteral("PushButton3")); }
    Listbox* ListBox1() const { return control<Listbox>(QStringLiteral("ListBox1")); }

    // The date on show and picked, at the time of day it opened with.
    QDateTime Start_date() const { return QDateTime(day_, time_); }
    // True once a day was clicked; "close" leaves it false.
    bool dayPicked() const { return picked_; }

    // Shows the month of Start_date.
    void Load_month();
    static QString GetMonth(const QDateTime& date) { return monthNameOf(date.date()); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    explicit CalendarPopWin(const QDateTime& date);
    static QString monthNameOf(const QDate& date);

    void PreviousButton_Action();
    void NextButton_Action();
    void PushButton3_Action();
    bool ListBox1_CellClick(int row, int column, int x, int y);

    QDate day_;
    QTime time_;
    bool picked_ = false;
};

} // namespace editor
