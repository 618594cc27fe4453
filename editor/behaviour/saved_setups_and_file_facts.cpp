// The saved-setup bar and the Nonvisual tab's checks and calendar buttons
// come next; until then their handlers do nothing. The Nonvisual tab's
// controls are loaded and saved with all others.
#include "editor/layout/watermark.h"

namespace editor {

void watermark::LoadWatermarkFiles() {}

void watermark::fNonvisual_created_LostFocus(TextField*) {}
void watermark::fNonvisual_modified_LostFocus(TextField*) {}
void watermark::fNonvisual_createdbutton_Action(PushButton*) {}
void watermark::fNonvisual_modifiedbutton_Action(PushButton*) {}

void watermark::WatermarkListPop_Open(PopupMenu*) {}
void watermark::NewBevelbutton_Action(BevelButton*) {}
void watermark::BevelButton4_Action(BevelButton*) {}
void watermark::BevelButton5_Action(BevelButton*) {}
void watermark::SaveBevelButton_Action(BevelButton*) {}

} // namespace editor
