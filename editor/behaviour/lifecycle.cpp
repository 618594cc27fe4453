// The setup editor's life: how openers reach the one window, its opening,
// the render mode's controls, Cancel and Save.
#include "app/service_hooks.h"
#include "editor/layout/watermark.h"
#include "platform/failures.h"

namespace editor {

void installSetupEditor()
{
    app::serviceHooks().showSetupEditor = [] { watermark::instance(); };
    app::serviceHooks().showSetupEditorModal = [] { watermark::showModal(); };
}

void watermark::showModal()
{
    watermark* w = current();
    if (w) {
        // The opener has just handed its own setup over: show that one.
        w->PathToWatermark.followCurrentFile();
        w->LoadControls();
        w->nameShownSetup();
        // Qt makes a window modal only when it is shown again.
        w->hide();
    } else {
        w = instance();
        w->hide();
    }
    w->ShowModal();
}

// The window is opening from its construction until here: the controls' own
// Open handlers and the change events they set off run meanwhile.
void watermark::Event_Open()
{
    WindowOpening = true;
    PathToWatermark.followCurrentFile();
    LoadControls();
    nameShownSetup();
    PagePanel1()->setValue(1); // the saved-setup bar
    WindowOpening = false;
}

void watermark::updateControls()
{
    platform::guard(QStringLiteral("Error in updateControls"), [this] {
        const bool transparency = RadioButton3()->Value();
        for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{Rectangle1(), Rectangle2(), ColorButton(), ColorButton2()})
            c->widget()->setEnabled(!transparency);
        const QString caption = transparency ? QStringLiteral("Transparency : ") : QStringLiteral("Brightness : ");
        TransTextField()->setText(caption);
        TransText2Field()->setText(caption);
        showStrengthPercents();
    });
}

void watermark::CancelButton1_Action(PushButton*)
{
    platform::guard(QStringLiteral("Error in watermark cancelButton"), [this] { close(); });
}

// A failed save keeps the window open with its edits.
void watermark::SaveButton1_Action(PushButton*)
{
    if (SaveAllControls())
        close();
}

} // namespace editor
