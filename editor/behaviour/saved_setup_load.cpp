/*
 * Offers the saved setups in a popup and loads the chosen one as the current setup. Opening the
 * window fills listed_ and the popup from the same listing, so a row number in the popup is also
 * an index into listed_. Load puts its result into outcome_, which the opener holds by shared
 * pointer and reads after the window has closed. Cancel closes without touching outcome_, so the
 * opener then sees that nothing happened.
 */
#include "editor/behaviour/saved_setup_load.h"

#include "editor/behaviour/saved_setup_windows.h"
#include "platform/failures.h"

namespace editor {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

SingleInstance<SavedSetupLoad>& openDialog()
{
    // Built on the first call rather than at program start, and shared by instance() and
    // current(), so both answer for the same window.
    static SingleInstance<SavedSetupLoad> dialog;
    return dialog;
}

const QString kButtonFailure = QStringLiteral("error in loading save watermark in saved button");

ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab)
{
    return ControlSet(kind, QString::fromLatin1(name)).at(left, top, width, height).tab(tab).size(12);
}

} // namespace

SavedSetupLoad::SavedSetupLoad(QWidget* opener) : SheetWindow(opener) {}

SavedSetupLoad* SavedSetupLoad::instance(QWidget* opener) { return openDialog().get(opener); }

SavedSetupLoad* SavedSetupLoad::current() { return openDialog().current(); }

void SavedSetupLoad::Layout()
{
    applyWindowSet(WindowSet{.Width = 320,
                             .Height = 110,
                             .MinWidth = 320,
                             .MinHeight = 110,
                             .MaxWidth = 320,
                             .MaxHeight = 110,
                             .Frame = 8,
                             .Title = QStringLiteral("Load Watermark Setup"),
                             .LiveResize = false});
}

void SavedSetupLoad::CreateControls()
{
    create(set(K::PopupMenu, "PopupMenu1", 20, 42, 186, 20, 0));
    bind(create<PushButton>(set(K::PushButton, "PushButton1", 218, 42, 69, 20, 1).caption(QStringLiteral("Load")))->Action,
         &SavedSetupLoad::PushButton1_Action);
    create(set(K::Label, "StaticText1", 20, 10, 267, 28, 2)
               .text(QStringLiteral("Select the Watermark Setup to Load"))
               .with("Multiline", true));
    bind(create<PushButton>(set(K::PushButton, "PushButton2", 20, 71, 69, 20, 3).caption(QStringLiteral("Cancel")).with("Cancel", true))->Action,
         &SavedSetupLoad::PushButton2_Action);
}

void SavedSetupLoad::Event_Open()
{
    guard(QStringLiteral("error in SavedSetupLoad.open"), [this] {
        listed_ = settings::listSavedSetups();
        fillSetupList(PopupMenu1(), listed_);
    });
}

void SavedSetupLoad::PushButton1_Action()
{
    guard(kButtonFailure, [this] {
        const settings::SavedSetup* chosen = chosenSetup(PopupMenu1(), listed_);
        // With no row selected, as in an empty library, the window stays open and outcome_ keeps
        // its value.
        if (!chosen)
            return;
        *outcome_ = loadListedSetup(*chosen);
        // Closes after a failed load too; the opener learns from outcome_ whether a setup was
        // loaded.
        close();
    });
}

void SavedSetupLoad::PushButton2_Action()
{
    guard(kButtonFailure, [this] { close(); });
}

} // namespace editor
