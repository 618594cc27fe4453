/*
 * Manages the library in one window: loading a setup, saving the current one under a name, and
 * deleting. Both popups are filled from listed_, so a row in either is an index into it, and every
 * change to the library made here while the window stays open has to be followed by LoadSS. Load
 * and Add record their result in outcome_ and close, which is how the opener learns which file to
 * show. Delete and Close leave outcome_ alone.
 */
#include "editor/behaviour/saved_setup_win.h"

#include "editor/behaviour/saved_setup_windows.h"
#include "platform/failures.h"
#include "settings/model.h"

namespace editor {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

SingleInstance<SavedSetupWin>& openManager()
{
    static SingleInstance<SavedSetupWin> manager;
    return manager;
}

ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab, qint32 index = kNoIndex)
{
    return ControlSet(kind, QString::fromLatin1(name), index).at(left, top, width, height).tab(tab).size(12);
}

// Index 0 is the introduction across the window: from 9, 542 wide, it ends at 551 of 564. The
// other indexes are row captions from 25 to 145, clear of the fields that start at 177.
ControlSet label(int index, int top, int height, const char* text, int tab)
{
    return set(K::Label, "StaticTextx", index == 0 ? 9 : 25, top, index == 0 ? 542 : 120, height, tab, index)
        .text(QString::fromLatin1(text))
        .with("Multiline", index == 0);
}

// The three row buttons share one column, from 417 to 486; the caller gives just the height of the
// row.
ControlSet button(const char* name, int top, const char* caption, int tab)
{
    return set(K::PushButton, name, 417, top, 69, 20, tab).caption(QString::fromLatin1(caption));
}

} // namespace

SavedSetupWin::SavedSetupWin(QWidget* opener) : SheetWindow(opener) {}

SavedSetupWin* SavedSetupWin::instance(QWidget* opener) { return openManager().get(opener); }

SavedSetupWin* SavedSetupWin::current() { return openManager().current(); }

void SavedSetupWin::Layout()
{
    applyWindowSet(WindowSet{.Width = 564,
                             .Height = 194,
                             .Frame = 8,
                             .Title = QStringLiteral("Saved Setups"),
                             .LiveResize = false});
}

void SavedSetupWin::CreateControls()
{
    create(label(0, 3, 25, "Saved Setups lets you save several different setups for quick changing between watermarks.", 0));
    create(label(1, 75, 20, "Add Saved Setup", 1));
    bind(create<PushButton>(button("SSAddButton", 75, "Add", 2))->Action, &SavedSetupWin::SSAddButton_Action);
    bind(create<TextField>(set(K::TextField, "SSAddText", 177, 76, 203, 21, 3).locks(lock::Left | lock::Top | lock::Right))->Open,
         &SavedSetupWin::SSAddText_Open);
    create(label(2, 39, 20, "Load Saved Setup", 4));
    bind(create<PushButton>(button("SSLoadButton", 39, "Load", 5))->Action, &SavedSetupWin::SSLoadButton_Action);
    create(set(K::PopupMenu, "SSLoadPop", 177, 40, 206, 19, 6));
    create(label(3, 111, 20, "Delete Saved Setup", 7));
    bind(create<PushButton>(button("SSDeleteButton", 111, "Delete", 8))->Action, &SavedSetupWin::SSDeleteButton_Action);
    create(set(K::PopupMenu, "SSDeletePop", 177, 112, 206, 19, 9));
    bind(create<PushButton>(set(K::PushButton, "PushButton1", 20, 154, 69, 20, 10).caption(QStringLiteral("Close")).with("Cancel", true))->Action,
         &SavedSetupWin::PushButton1_Action);
}

void SavedSetupWin::Event_Open()
{
    guard(QStringLiteral("error in SavedSetupWin.open"), [this] { LoadSS(); });
}

// One listing serves both popups, so they cannot disagree about a row. It runs at opening and
// after each delete, and puts both selections back to the first row.
void SavedSetupWin::LoadSS()
{
    guard(QStringLiteral("error in SavedSetupLoad.loadss"), [this] {
        listed_ = settings::listSavedSetups();
        fillSetupList(SSDeletePop(), listed_);
        fillSetupList(SSLoadPop(), listed_);
    });
}

// Proposes the current setup's name, so pressing Add straight away saves to that name.
void SavedSetupWin::SSAddText_Open()
{
    guard(QStringLiteral("error in SavedSetupWin.SSAddtext"), [this] { SSAddText()->setText(settings::currentSetupName()); });
}

void SavedSetupWin::SSAddButton_Action()
{
    guard(QStringLiteral("error in SavedSetupWin.SSAddButton"), [this] {
        const QString name = SSAddText()->Text();
        // The current setup's file counts as its own, so saving under that name does not ask; the
        // name of any other existing setup does.
        if (!acceptSetupName(name) || !confirmSetupName(name, settings::currentSetupFile())) {
            SSAddText()->setFocus();
            return;
        }
        *outcome_ = WaterVars::SavedSetupsSave(name);
        close();
    });
}

void SavedSetupWin::SSLoadButton_Action()
{
    guard(QStringLiteral("error in SavedSetupWin.SSLoadButton"), [this] {
        // Each button reads its own popup: the row picked for deleting has no effect on what Load
        // takes.
        const settings::SavedSetup* chosen = chosenSetup(SSLoadPop(), listed_);
        if (!chosen)
            return;
        *outcome_ = loadListedSetup(*chosen);
        close();
    });
}

void SavedSetupWin::SSDeleteButton_Action()
{
    guard(QStringLiteral("error in SavedSetupWin.SSDeleteButton"), [this] {
        const settings::SavedSetup* chosen = chosenSetup(SSDeletePop(), listed_);
        if (!chosen)
            return;
        // chosen points into listed_, which LoadSS replaces, so the file has to be deleted before
        // the refill and chosen must not be used after it.
        settings::deleteSavedSetupFile(chosen->file);
        // Drops the deleted name from both popups. The window stays open for further deletes, and
        // outcome_ does not mention them, so an opener has to list the library again by itself.
        LoadSS();
    });
}

void SavedSetupWin::PushButton1_Action() { close(); }

} // namespace editor
