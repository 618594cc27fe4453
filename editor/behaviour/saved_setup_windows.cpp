#include "editor/behaviour/saved_setup_windows.h"

#include "app/service_hooks.h"
#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/sheet_window.h"

#include <QApplication>

namespace editor {

namespace {

// Two openers may wait on one window (it is reached, not built again, while
// open): both are told what it did.
template <class W>
settings::SetupAction waitFor(W* window)
{
    const std::shared_ptr<const settings::SetupAction> outcome = window->outcome();
    platform::ui::showModalSheet(window);
    return *outcome;
}

} // namespace

settings::SetupAction showSavedSetupSave(QWidget* opener, const settings::Setup& setup,
                                         const platform::FolderItem& from)
{
    // One already open keeps the setup it was opened for.
    const bool open = SavedSetupSave::current() != nullptr;
    SavedSetupSave* dialog = SavedSetupSave::instance(opener);
    if (!open)
        dialog->saveAs(setup, from);
    return waitFor(dialog);
}

settings::SetupAction showSavedSetupLoad(QWidget* opener) { return waitFor(SavedSetupLoad::instance(opener)); }

settings::SetupAction showSavedSetupManager(QWidget* opener) { return waitFor(SavedSetupWin::instance(opener)); }

void installSavedSetupWindows()
{
    app::ServiceHooks& hooks = app::serviceHooks();
    hooks.showSavedSetupSave = [] {
        showSavedSetupSave(QApplication::activeWindow(), settings::currentSetup(), platform::FolderItem());
    };
    hooks.showSavedSetupSaveNamed = [] {
        showSavedSetupSave(QApplication::activeWindow(), settings::currentSetup(), settings::currentSetupFile());
    };
    hooks.showSavedSetupLoad = [] { showSavedSetupLoad(QApplication::activeWindow()); };
    hooks.showSavedSetupManager = [](QWidget* opener) { return showSavedSetupManager(opener); };
}

void fillSetupList(platform::ui::PopupMenu* list, const std::vector<settings::SavedSetup>& setups)
{
    list->DeleteAllRows();
    for (const settings::SavedSetup& setup : setups)
        list->AddRow(setup.name);
    // An empty list selects nothing: Load and Delete then do nothing.
    if (!setups.empty())
        list->setListIndex(0);
}

const settings::SavedSetup* chosenSetup(const platform::ui::PopupMenu* list,
                                        const std::vector<settings::SavedSetup>& setups)
{
    const int row = list->ListIndex();
    return row >= 0 && size_t(row) < setups.size() ? &setups[size_t(row)] : nullptr;
}

settings::SetupAction loadListedSetup(const settings::SavedSetup& setup)
{
    const settings::SetupAction done = settings::loadSavedSetupFile(setup.file);
    // A file that is there but cannot be read has had its own message.
    if (!done.happened() && !settings::isLibraryFile(setup.file))
        platform::MsgBox(QStringLiteral("Unable to load the saved setup ") + setup.name);
    return done;
}

bool acceptSetupName(const QString& name)
{
    if (settings::isUsableSetupName(name))
        return true;
    platform::MsgBox(QStringLiteral("Please enter a name for the watermark setup"));
    return false;
}

bool confirmSetupName(const QString& name, const platform::FolderItem& own)
{
    const platform::FolderItem file = settings::savedSetupFile(name);
    if (!settings::isLibraryFile(file) || platform::sameFile(file, own))
        return true;
    platform::Question question;
    question.message = QStringLiteral("A saved setup named “%1” already exists. Replace it?")
                           .arg(settings::savedSetupName(file));
    question.actionCaption = QStringLiteral("Replace");
    // Return keeps the saved setup: only a deliberate click replaces it.
    question.cancelIsDefault = true;
    return platform::ask(question) == platform::Answer::Action;
}

} // namespace editor
