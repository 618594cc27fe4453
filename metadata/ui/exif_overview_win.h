#pragma once
// The metadata overview "EXIF / IPTC Data": a photo's EXIF and IPTC entries
// as a two-column list of names and values, with "Edit" buttons that edit
// watermark text 1 or 2 in the text editor. The list only shows: cells can be
// edited in place, but nothing reads them back. showMetadataOverview fills and
// shows it.
#include "platform/folder_item.h"
#include "platform/ui/controls.h"

class EXIFOverviewWin : public platform::ui::Window {
public:
    // The open window, or a new one with an empty list (shown at once).
    static EXIFOverviewWin* instance();
    static EXIFOverviewWin* current();

    using PushButton = platform::ui::PushButton;
    using Label = platform::ui::Label;
    using Listbox = platform::ui::Listbox;

    Listbox* ListBox1() const { return control<Listbox>(QStringLiteral("ListBox1")); }
    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }
    PushButton* PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }
    Label* StaticText2() const { return control<Label>(QStringLiteral("StaticText2")); }
    PushButton* PushButton3() const { return control<PushButton>(QStringLiteral("PushButton3")); }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
};

namespace metadata::ui {

// What the interactive window's "Meta Data" button does before its own
// re-render: reads the photo's metadata, gives the overview one row per entry
// (name, value) in the table's order, makes both columns editable and shows
// the window modally until it closes. Without a photo, or when the photo
// yields no table, nothing opens. Failures pass to the caller's guard.
void showMetadataOverview(const platform::FolderItem& photo);

} // namespace metadata::ui
