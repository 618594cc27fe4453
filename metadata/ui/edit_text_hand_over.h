#pragma once
// The one way to edit a watermark text line in the text editor, for every
// opener (the metadata overview's "Edit" buttons, the setup editor's "..."
// buttons): the text goes into Prefs::tmpEditText, the editor opens
// window-modal over the opener and runs until it closes, and the field is
// read back. "Save && Close" gives the edited text, "Close" (or the window
// manager closing it) the handed text unchanged.
#include <QString>

class QWidget;

namespace metadata::ui {

// A failure while the editor is built or run passes to the caller, whose
// guard names it; the editor is then closed again.
QString editWatermarkText(const QString& text, QWidget* opener);

} // namespace metadata::ui
