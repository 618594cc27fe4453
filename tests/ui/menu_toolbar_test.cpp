// The menu bar and the main toolbar: their items, what each reaches, their
// enabling, and the messages of failing commands.
#include "app/build_settings.h"
#include "app/menu.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QLineEdit>

using app::Menu;
using app::MenuItem;

namespace {

// Checks that menu items and toolbar buttons lead to the right commands, and what the user sees
// when a command throws. Items are found by name and triggered through their Qt actions, and hooks
// record the window or page reached in calls, so each test compares that list. A test of failures
// swaps a hook for one that throws and reads the collected messages. The enabling state is
// recomputed by refresh, so it has to be called after the focus changes and before an item is
// triggered or its state read.
void choose(const char* name)
{
    MenuItem* item = Menu::instance().find(QLatin1String(name));
    // Ends only this helper when the name is unknown; the caller goes on and its own comparison of
    // calls then fails as well.
    ASSERT_NE(item, nullptr) << name;
    Menu::instance().refresh();
    item->action()->trigger(); // as the user does: a disabled item does nothing
}

} // namespace

TEST_F(ShellTest, EveryMenuCommandReachesItsWindowOrPage)
{
    mainWindow();
    const QString site = app::buildSettings().productSite;
    const struct {
        const char* item;
        QString reached;
    } cases[] = {
        {"FileNew", "SavedSetupSave"},
        {"FileSave", "SavedSetupSaveNamed"},
        {"FileLoad", "SavedSetupLoad"},
        {"PreferencesMenu", "OptionsWindow"},
        {"QORHome", "open " + site},
        {"QORSupport", "open " + site + "/support.html"},
        {"QORDownloads", "open " + site + "/index.html"},
        {"HelpBuiltinHelp", "HelpWin"},
        {"HelpRequestNewFeature", "FeedbackWin -1"},
        {"HelpSubmitaBug", "FeedbackWin 1"},
        {"HelpSendComment", "FeedbackWin 2"},
        {"HelpCheckforupdates", "UpdateProjectWin"},
        {"AppleAbout", "About"},
    };
    for (const auto& c : cases) {
        // Cleared for each item, so the comparison also catches a command that opens something in
        // addition to its own window.
        calls.clear();
        choose(c.item);
        EXPECT_EQ(calls, QStringList{c.reached}) << c.item;
    }
    // Names are bound ignoring case; Quit and the Edit items have no handler of the program.
    EXPECT_TRUE(app::App::instance().runMenuCommand(QStringLiteral("helpbuiltinhelp")));
    // False means that no handler of the program was found for the name, which is the expected
    // answer here and not an error.
    EXPECT_FALSE(app::App::instance().runMenuCommand(QStringLiteral("FileQuit")));
    EXPECT_FALSE(app::App::instance().runMenuCommand(QStringLiteral("EditCopy")));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ShellTest, TheMenusAreBuiltOnceWithTheirCaptionsAndShortcuts)
{
    Menu& bar = Menu::instance();
    EXPECT_EQ(&bar, &Menu::instance());
    ASSERT_EQ(bar.Count(), 4);
    QStringList titles;
    for (int i = 0; i < bar.Count(); ++i)
        titles << bar.Item(i)->Text;
    EXPECT_EQ(titles, QStringList({"File", "Edit", "QOR Design", "Help"}));

    // Cmd in the stored shortcut becomes Ctrl in the Qt binding, so "Cmd+N" is bound as "Ctrl+N".
    // An empty text must give an empty key sequence, so that no key is bound.
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* keys; // as Qt binds it
    } cases[] = {
        {"FileNew", "&New Setup", "Cmd+N", "Ctrl+N"},   {"FileSave", "&Save Setup", "Cmd+S", "Ctrl+S"},
        {"FileLoad", "&Load Setup", "Cmd+L", "Ctrl+L"}, {"FileQuit", "Quit", "Cmd+Q", "Ctrl+Q"},
        {"EditUndo", "Undo", "Cmd+Z", "Ctrl+Z"},        {"EditCopy", "&Copy", "Cmd+C", "Ctrl+C"},
        {"EditClear", "Clear", "", ""},                 {"PreferencesMenu", "Preferences", "Cmd+,", "Ctrl+,"},
        {"QORHome", "Visit us Online", "", ""},         {"HelpBuiltinHelp", "Built in Help", "Cmd+?", "Ctrl+?"},
        {"HelpSubmitaBug", "Submit Bug", "", ""},       {"AppleAbout", "About Stampwell...", "", ""},
    };
    for (const auto& c : cases) {
        const MenuItem* item = bar.find(QLatin1String(c.name));
        // Stops before the pointer is used when a name is missing.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Text, QString::fromUtf8(c.caption));
        EXPECT_EQ(item->KeyboardShortcut, QLatin1String(c.shortcut));
        EXPECT_EQ(item->action()->shortcut(), QKeySequence(QLatin1String(c.keys))) << c.name;
    }
    EXPECT_EQ(bar.find(QStringLiteral("FileQuit"))->kind(), app::MenuKind::QuitMenuItem);
    EXPECT_EQ(bar.find(QStringLiteral("PreferencesMenu"))->kind(), app::MenuKind::PrefsMenuItem);
    const MenuItem* help = bar.Item(3);
    // The About item is taken from the end of the Help menu, so adding an item after it breaks
    // this check.
    EXPECT_EQ(help->Item(help->Count() - 1)->Name, QStringLiteral("AppleAbout"));
    EXPECT_EQ(help->Item(help->Count() - 1)->kind(), app::MenuKind::AppleMenuItem);
    EXPECT_TRUE(bar.find(QStringLiteral("UntitledMenu1"))->action()->isSeparator());

    // The main window shows this bar's menus.
    QMenuBar* shown = mainWindow()->menuBar();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 4);
    // Compares the pointers: the window shows the very QMenu of the bar, not a copy, so changes to
    // the items appear in both. Index 2 is the third menu.
    EXPECT_EQ(shown->actions()[2]->menu(), bar.Item(2)->menu());
}

TEST_F(ShellTest, TheEnablingStepTurnsOnTheFileItemsAndTheEditItemsFollowTheFocus)
{
    app::MainWindow* window = mainWindow();
    Menu& bar = Menu::instance();
    bar.refresh();
    for (const char* name : {"FileNew", "FileSave", "FileLoad", "AppleAbout", "FileQuit", "PreferencesMenu"})
        EXPECT_TRUE(bar.find(QLatin1String(name))->Enabled()) << name;
    // No text field has the focus yet, so there is nothing for the editing commands to act on.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        EXPECT_FALSE(bar.find(QLatin1String(name))->Enabled()) << name;

    // A text field with the focus gets the platform's editing.
    auto* field = new QLineEdit(QStringLiteral("some text"), window);
    field->show();
    window->activateWindow();
    field->setFocus();
    QApplication::setActiveWindow(window);
    field->setFocus();
    // Without a real focus the edit items would rightly stay disabled, so the rest is skipped
    // rather than failed.
    if (QApplication::focusWidget() != field)
        GTEST_SKIP() << "the platform gives no focus here";
    // Cut and Copy need a selection, and refresh must come after it to see the new state.
    field->selectAll();
    bar.refresh();
    EXPECT_TRUE(bar.find(QStringLiteral("EditCopy"))->Enabled());
    EXPECT_TRUE(bar.find(QStringLiteral("EditCut"))->Enabled());
    // Cut empties the field and Paste brings the same text back from the clipboard, which shows
    // that both actions reach the focused field.
    bar.find(QStringLiteral("EditCut"))->action()->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    bar.find(QStringLiteral("EditPaste"))->action()->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("some text"));
}

TEST_F(ShellTest, FailingCommandsShowTheirMessage)
{
    mainWindow();
    app::serviceHooks().showSavedSetupSaveNamed = [] { throw std::runtime_error("no dialog"); };
    app::serviceHooks().showHelp = [] { throw std::runtime_error("no help"); };
    // This command catches its own exception: it shows its message and returns false.
    EXPECT_FALSE(app::App::instance()._FileSave_Action());
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("error in TCSaveButton.action")});

    // An unguarded command passes its failure to the handler of uncaught
    // failures: the class name, a blank line, the call stack.
    messages.messages.clear();
    choose("HelpBuiltinHelp");
    // Stops the test if there is no message, since the lines below read the first one.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("std::runtime_error\n\n")));
    EXPECT_TRUE(messages.messages[0].contains(QStringLiteral("App._HelpBuiltinHelp_Action")));

    // Toolbar commands all end in the toolbar's message.
    messages.messages.clear();
    app::Toolbar1* toolbar = mainWindow()->Toolbar1();
    // Item 6 is the help button, whose hook still throws. The same failure that reached the
    // general handler from the menu ends here in the toolbar's own message.
    toolbar->click(6);
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("error is MainWindow.load toolbar1")});
}

TEST_F(ShellTest, ToolbarItemsReachTheSameWindowsAsTheirMenuCommands)
{
    app::Toolbar1* toolbar = mainWindow()->Toolbar1();
    ASSERT_EQ(toolbar->Count(), 7);
    // Clicks all seven items but expects six calls: the item at index 5 has no icon or help tag
    // and opens nothing.
    for (int i = 0; i < toolbar->Count(); ++i)
        toolbar->click(i);
    EXPECT_EQ(calls, QStringList({"SavedSetupSave", "SavedSetupSaveNamed", "SavedSetupLoad", "OptionsWindow",
                                  "SetupEditor", "HelpWin"}));
    EXPECT_EQ(toolbar->Item(5)->Name, QStringLiteral("ToolItem6"));
    EXPECT_EQ(toolbar->Item(5)->Style, 6);
    EXPECT_EQ(toolbar->Item(5)->Icon, nullptr);
    EXPECT_TRUE(toolbar->Item(5)->HelpTag.isEmpty());
    // Index 5 is left out because it is the one item without an icon.
    for (int i : {0, 1, 2, 3, 4, 6})
        EXPECT_NE(toolbar->Item(i)->Icon, nullptr) << i;
    EXPECT_EQ(toolbar->ToolItemHelp, toolbar->Item(6));

    // Names are compared ignoring case.
    calls.clear();
    // A separate item that shares nothing with the toolbar's own but its name in capitals, so
    // reaching the help window proves that the action goes by the name and not by the object.
    platform::ui::ToolItem shouted{.Name = QStringLiteral("TOOLITEMHELP")};
    toolbar->Action.raise(toolbar, &shouted);
    EXPECT_EQ(calls, QStringList{QStringLiteral("HelpWin")});
}
