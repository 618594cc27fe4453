/*
 * Fills a popup with the installed font families and finds the row of a stored font name in it.
 * selectFont copies the row texts out of the list and lets fontRow compare them, so the list must
 * be filled first: without rows nothing matches and row -1 is selected.
 */
#include "editor/layout/font_list.h"

#include "platform/fonts.h"

#include <QFontDatabase>

namespace editor {

void fillFontList(platform::ui::PopupMenu* list)
{
    for (const QString& family : QFontDatabase::families())
        list->AddRow(family);
}

int fontRow(const QStringList& rows, const QString& storedName)
{
    const QString& wanted = storedName.isEmpty() ? platform::kDefaultTextFont : storedName;
    // The first match wins if two rows differ only in letter case.
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

bool selectFont(platform::ui::PopupMenu* list, const QString& storedName)
{
    QStringList rows;
    for (int row = 0; row < list->ListCount(); ++row)
        rows << list->List(row);
    const int row = fontRow(rows, storedName);
    list->setListIndex(row);
    return row >= 0;
}

} // namespace editor
