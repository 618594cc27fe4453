/*
 * Turns tables of named fields into tagged text and puts read values back into those fields.
 * Writing goes through writeRows, which converts each field with fieldText; reading gives applyRow
 * one name and value at a time. Rows hold raw pointers, so the fields must outlive the table and
 * be non-null.
 */
#include "settings/tagged_rows.h"

#include "platform/numbers.h"
#include "settings/closing_tags.h"
#include "settings/prefs.h"
#include "settings/tagged_text.h"
#include "settings/water_vars.h"

namespace settings {

namespace {
// Merges several lambdas into one callable, so std::visit picks the branch by pointer type and a
// FieldRef type without a branch fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
} // namespace

QString fieldText(const FieldRef& field)
{
    return std::visit(Overloaded{
                          [](bool* b) { return Prefs::BooltoString(*b); },
                          [](int32_t* i) { return QString::number(*i); },
                          [](Color* c) { return WaterVars::wtrColorToString(*c); },
                          [](QString* s) { return *s; },
                          [](platform::FolderItem* f) { return f->Exists() ? f->path() : QString(); },
                      },
                      field);
}

void setFieldFromText(const FieldRef& field, const QString& text)
{
    std::visit(Overloaded{
                   [&](bool* b) { *b = Prefs::StringtoBool(text); },
                   [&](int32_t* i) { *i = platform::ValInt(text); },
                   [&](Color* c) { *c = WaterVars::wtrStringToColor(text); },
                   [&](QString* s) { *s = text; },
                   [&](platform::FolderItem* f) { *f = platform::FolderItem(text); },
               },
               field);
}

QString writeRows(std::span<const TaggedRow> rows, const QString& separator)
{
    QString text;
    for (const TaggedRow& row : rows) {
        const QString name = QLatin1String(row.name);
        const QString value = fieldText(row.field);
        // The rows already built are dropped too, so a caller gets the whole text or nothing.
        if (holdsClosingTag(name, value))
            return {};
        text += taggedElement(name, value) + separator;
    }
    return text;
}

namespace {
const TaggedRow* findRow(std::span<const TaggedRow> rows, const QString& name)
{
    for (const TaggedRow& row : rows)
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}
} // namespace

bool applyRow(std::span<const TaggedRow> rows, const QString& name, const QString& value)
{
    const TaggedRow* row = findRow(rows, name);
    if (!row)
        return false;
    // The name is known though its value is ignored, so the caller gets true, as for a stored row.
    if (!row->readBack)
        return true;
    // A row's own reader replaces the plain conversion, so the field changes only if that reader
    // stores the value.
    if (row->read)
        row->read(value);
    else
        setFieldFromText(row->field, value);
    return true;
}

bool hasRow(std::span<const TaggedRow> rows, const QString& name) { return findRow(rows, name) != nullptr; }

} // namespace settings
