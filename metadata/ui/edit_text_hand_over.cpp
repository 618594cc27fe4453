/*
 * Passes a text to the modal editor through Prefs::tmpEditText and returns what that shared field
 * holds once the editor has closed.
 */
#include "metadata/ui/edit_text_hand_over.h"

#include "metadata/ui/edit_text_win.h"
#include "settings/model.h"

#include <QPointer>

namespace metadata::ui {

QString editWatermarkText(const QString& text, QWidget* opener)
{
    // First: the editor's open step reads it.
    Prefs::tmpEditText = text;
    // Turns null if the window is deleted while it runs, so the close after a failure does not
    // touch a dead window.
    const QPointer<EditTextWin> editor = EditTextWin::instance(opener);
    try {
        platform::ui::showModalSheet(editor);
    } catch (...) {
        if (editor)
            editor->close();
        throw;
    }
    return Prefs::tmpEditText;
}

} // namespace metadata::ui
