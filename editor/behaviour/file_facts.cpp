// The Nonvisual tab: the date fields' checks and their calendar buttons.
// The dates are read with the pipeline's own parser, so a date accepted here
// is one the pipeline can set.
#include "editor/behaviour/calendar_pop_win.h"
#include "editor/layout/watermark.h"
#include "platform/dates.h"
#include "platform/msgbox.h"

#include <QPointer>

namespace editor {

namespace {

const QString kCreatedRefusal =
    QStringLiteral("The created date needs to be a correct date. Please try again using the calendar");
const QString kModifiedRefusal =
    QStringLiteral("The modified date needs to be a correct date. Please try again using the calendar");

constexpr int kNonvisualTab = 5; // the sixth tab, "Nonvisual"

bool readable(const platform::ui::TextField* field) { return platform::parseSqlDateTime(field->Text()).isValid(); }

} // namespace

// The text stays as typed, readable or not.
void watermark::checkDateField(TextField* field, const QString& refusal)
{
    if (WindowOpening || readable(field))
        return;
    platform::MsgBox(refusal);
    field->setFocus();
}

void watermark::fNonvisual_created_LostFocus(TextField* field) { checkDateField(field, kCreatedRefusal); }

void watermark::fNonvisual_modified_LostFocus(TextField* field) { checkDateField(field, kModifiedRefusal); }

bool watermark::fileFactDatesReadable()
{
    const struct {
        CheckBox* box;
        TextField* field;
        const QString& refusal;
    } dates[] = {{fNonvisual_createdbox(), fNonvisual_created(), kCreatedRefusal},
                 {fNonvisual_modifiedbox(), fNonvisual_modified(), kModifiedRefusal}};
    // An unticked date is saved as it stands: nothing reads it.
    for (const auto& d : dates) {
        if (!d.box->Value() || readable(d.field))
            continue;
        platform::MsgBox(d.refusal);
        TabPanel1()->setValue(kNonvisualTab);
        d.field->setFocus();
        return false;
    }
    return true;
}

// The picker opens on the field's date (now when it holds none); a picked
// day keeps that date's time of day, and "close" leaves the field as it was.
void watermark::pickDate(TextField* field)
{
    QPointer<CalendarPopWin> picker = CalendarPopWin::make(platform::parseSqlDateTime(field->Text()));
    picker->ShowModal();
    if (picker && picker->dayPicked())
        field->setText(platform::sqlDateTime(picker->Start_date()));
    if (picker)
        picker->close();
}

void watermark::fNonvisual_createdbutton_Action(PushButton*) { pickDate(fNonvisual_created()); }

void watermark::fNonvisual_modifiedbutton_Action(PushButton*) { pickDate(fNonvisual_modified()); }

} // namespace editor
