#pragma once
// The setup editor's one table between the setup and its controls, without
// the controls: each row names a control, what it holds, and how a value
// moves from the setup into the control (load) and back (save). The editor
// reads its controls into ControlValues in the table's order; the save and
// the preview apply them to a copy of the setup here.
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/color.h"
#include "settings/setup_value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// What a control holds, as the editor sets and reads it.
enum class Holds {
    Text,   // text field or text area: its text
    Row,    // popup: the selected row (-1: none) and its text
    Font,   // font popup: set by the font's name, read as a Row
    Value,  // slider: its value
    On,     // check box, toggle, radio button
    Colour, // colour swatch: its fill colour
};

struct ControlValue {
    QString text;
    int32_t number = 0; // a row or a slider's value
    bool on = false;
    settings::Color colour;
};

struct EditorRow {
    const char* control;
    int32_t index; // array member; -1 for a single control
    Holds holds;
    const char* readOut; // a label that shows a slider's value, or null
    // The control's value from the setup; nothing leaves the control as it is.
    std::function<std::optional<ControlValue>(const settings::Setup&)> load;
    // Writes the control's value into the setup; empty for controls that only show.
    std::function<void(const ControlValue&, settings::Setup&)> save;
};

// The rows in the order the load sets the controls.
const std::vector<EditorRow>& editorRows();

// What the editor window holds beside its controls: the picture mark and the
// frame image it shows, written into the setup only by a save.
struct EditorPictures {
    platform::PicturePtr mark;
    platform::PicturePtr frameImage;
    platform::FolderItem frameImagePath;
};

// The setup with the controls' values (values[i] is row i's control) and
// the window's pictures. A popup without a selected row keeps the setting.
void applyControls(const std::vector<ControlValue>& values, const EditorPictures& pictures,
                   settings::Setup& setup);

// The two writes the editor's load makes in the model itself: empty file
// dates become now, and a setup without a mark path has no mark picture.
void prepareModelForEditor();

// What the preview renders: the model with the controls applied, upright,
// the mark's brightness from the hidden slider, and both texts filled from
// the sample image when Prefs::defaultImagePath names an existing file.
settings::Setup previewSetup(const std::vector<ControlValue>& values, const EditorPictures& pictures,
                                  int32_t markBrightness);

} // namespace engine
