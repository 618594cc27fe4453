#pragma once
// The setup editor's font lists. A font is chosen by its name, never by its
// row: the installed families differ from machine to machine, so a stored
// row number names another font elsewhere.
#include "platform/ui/list_controls.h"

#include <QStringList>

namespace editor {

// Fills the list with the installed font families, in the system's order.
void fillFontList(platform::ui::PopupMenu* list);

// The row showing a stored font name: the row whose text equals it, letter
// case ignored; for an empty name the row of the renderer's default font
// (what an empty name draws with); -1 when the font is not installed here.
int fontRow(const QStringList& rows, const QString& storedName);

// Selects the stored font's row, or no row when it is not installed. False
// then: the caller keeps the stored name and row instead of reading the list.
bool selectFont(platform::ui::PopupMenu* list, const QString& storedName);

} // namespace editor
