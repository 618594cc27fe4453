/*
 * Asks for a name and writes one setup to the library under it. The opener hands over the setup
 * and its own file with saveAs before the window is shown; from then on the window works on those
 * two members and not on the editor's controls. Save checks the name, asks before replacing
 * another setup, stores the result in outcome_ and closes. Cancel closes with outcome_ as it was.
 */
#include "editor/behaviour/saved_setup_save.h"

#include "editor/behaviour/saved_setup_windows.h"
#include "platform/failures.h"
#include "settings/library.h"

namespace editor {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

SingleInstance<SavedSetupSave>& openDialog()
{
    static SingleInstance<SavedSetupSave> dialog;
    return dialog;
}

ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab)
{
    return ControlSet(kind, QString::fromLatin1(name)).at(left, top, width, height).tab(tab).size(12);
}

} // namespace

SavedSetupSave::SavedSetupSave(QWidget* opener) : SheetWindow(opener) {}

SavedSetupSave* SavedSetupSave::instance(QWidget* opener) { return openDialog().get(opener); }

SavedSetupSave* SavedSetupSave::current() { return openDialog().current(); }

void SavedSetupSave::Layout()
{
    // 110 high, the height its limits allow; the lowest controls end at 106.
    applyWindowSet(WindowSet{.Width = 320,
                             .Height = 110,
                             .MinWidth = 320,
                             .MinHeight = 110,
                             .MaxWidth = 320,
                             .MaxHeight = 110,
                             .Frame = 8,
                             .Title = QStringLiteral("Save Watermark Setup"),
                             .LiveResize = false});
}

void SavedSetupSave::CreateControls()
{
    bind(create<PushButton>(set(K::PushButton, "PushButton1", 231, 86, 69, 20, 0).caption(QStringLiteral("Save")).with("Default", true))
             ->Action,
         &SavedSetupSave::PushButton1_Action);
    create(set(K::TextField, "EditField1", 109, 36, 191, 20, 1));
    create(set(K::Label, "StaticText1", 15, 10, 271, 20, 2)
               .text(QStringLiteral("Enter the Name for the Watermark Setup"))
               .with("Multiline", true));
    bind(create<PushButton>(set(K::PushButton, "PushButton2", 15, 86, 69, 20, 3).caption(QStringLiteral("Cancel")).with("Cancel", true))->Action,
         &SavedSetupSave::PushButton2_Action);
    create(set(K::Label, "StaticText2", 15, 38, 74, 18, 4).text(QStringLiteral("Name:")));
    bind(create<CheckBox>(set(K::CheckBox, "CheckBox1", 107, 60, 193, 20, 5)
                              .caption(QStringLiteral("Default watermark"))
                              .help(QStringLiteral("Create a watermark setup that will load every time that the program starts")))
             ->Action,
         &SavedSetupSave::CheckBox1_Action);
}

// Needs the controls to exist, since it writes the name field at once. showSavedSetupSave calls it
// just for a newly built window, so a second opener cannot swap the setup under a name being
// typed.
void SavedSetupSave::saveAs(const settings::Setup& setup, const platform::FolderItem& from)
{
    setup_ = setup;
    from_ = from;
    EditField1()->setText(from.isNull() ? QString() : settings::savedSetupName(from));
}

// Ticking the box overwrites whatever name was typed; clearing it leaves the name as it stands.
// Save reads the name field and never the box, so editing the name after ticking decides what is
// written.
void SavedSetupSave::CheckBox1_Action()
{
    if (CheckBox1()->Value())
        EditField1()->setText(QStringLiteral("DefaultWatermark"));
}

void SavedSetupSave::PushButton1_Action()
{
    guard(QStringLiteral("error in SavedSetupSave.savebutton"), [this] {
        const QString name = EditField1()->Text();
        // The name is checked before confirmSetupName turns it into a file. If from_ is the file
        // of "Beach", saving as "Beach" goes ahead unasked, while the name of another existing
        // setup brings up the question. Either refusal returns to the name field with the window
        // still open.
        if (!acceptSetupName(name) || !confirmSetupName(name, from_)) {
            EditField1()->setFocus();
            return;
        }
        *outcome_ = settings::saveSavedSetup(name, setup_);
        close();
    });
}

void SavedSetupSave::PushButton2_Action() { close(); }

} // namespace editor
