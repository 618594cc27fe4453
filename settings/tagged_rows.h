#pragma once
// One table of rows (element name, field, value form) drives both the writer
// and the reader of a tagged-text file.
#include "platform/folder_item.h"
#include "settings/color.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <variant>

namespace settings {

// The field a row stores; its type fixes the value form: boolean "true" /
// "false", integer decimal text, colour RRGGBB, text unchanged, file as its
// absolute path (empty when nil or missing).
using FieldRef = std::variant<bool*, int32_t*, Color*, QString*, platform::FolderItem*>;

struct TaggedRow {
    const char* name; // exact, case and blanks included
    FieldRef field;
    // Reads the value instead of the plain conversion (rows with side effects).
    std::function<void(const QString& value)> read = nullptr;
    // False: written into the file but never read back.
    bool readBack = true;
};

// The value text of a field in its row's form.
QString fieldText(const FieldRef& field);
// Stores a value text into a field by its form; an integer goes through the
// program's text-to-number rule and saturates at the int32 range.
void setFieldFromText(const FieldRef& field, const QString& text);

// Every row as an element followed by the separator, in table order. Empty
// when a value holds its own element's closing tag: nothing is escaped, so
// such a value would end its element early on the next read and the rest
// of the file would be misread.
QString writeRows(std::span<const TaggedRow> rows, const QString& separator);
// Applies the first row whose name equals the given one ignoring case; false
// when no row matches.
bool applyRow(std::span<const TaggedRow> rows, const QString& name, const QString& value);
// Whether a row of that name (ignoring case) is in the table.
bool hasRow(std::span<const TaggedRow> rows, const QString& name);

} // namespace settings
