// The save dialog, the load dialog and the manager against a library on
// disk, each run through the modal runner as its openers show it.
#include "saved_setup_windows_support.h"

#include "app/service_hooks.h"
#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "editor/behaviour/saved_setup_windows.h"
#include "editor/layout/watermark.h"
#include "platform/ui/controls.h"

#include <QFile>

using namespace platform::ui;
using namespace editor;
using settings::SetupAction;
using platform::ControlKind;

namespace {

// Tries the control types that carry text one after the other. A popup menu matches none of them
// and gives a null string, which Qt compares equal to the "" in its table row.
QString textOf(Control* c)
{
    if (auto* b = dynamic_cast<PushButton*>(c))
        return b->Caption();
    if (auto* l = dynamic_cast<Label*>(c))
        return l->Text();
    if (auto* x = dynamic_cast<CheckBox*>(c))
        return x->Caption();
    if (auto* f = dynamic_cast<TextField*>(c))
        return f->Text();
    return QString();
}

// One expected control. `index` is the position within a control array, as with the StaticTextx
// labels 0 to 3 of the manager; controls outside an array have kNoIndex.
struct ControlRow {
    const char* name;
    int index;
    ControlKind kind;
    int left, top, width, height;
    const char* text;
};

void expectControls(const Window& w, std::initializer_list<ControlRow> rows)
{
    // Stops here on a different count, since the loop indexes controls() by row and would run past
    // the end of a shorter list. ASSERT leaves only this helper: the calling test goes on.
    ASSERT_EQ(w.controls().size(), rows.size());
    size_t i = 0;
    for (const ControlRow& row : rows) {
        // Rows are matched by position and not looked up by name, so the tables also fix the order
        // of the controls in the window.
        Control* c = w.controls()[i++];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Name(), QLatin1String(row.name));
        EXPECT_EQ(c->Index(), row.index);
        EXPECT_EQ(c->kind(), row.kind);
        EXPECT_EQ(c->bounds(), QRect(row.left, row.top, row.width, row.height));
        EXPECT_EQ(textOf(c), QString::fromUtf8(row.text));
        EXPECT_EQ(c->TextSize(), 12.0);
        EXPECT_TRUE(c->Visible() && c->Enabled());
    }
}

constexpr int N = platform::kNoIndex;
using K = ControlKind;

// Runs one modal showing: `step` acts in the window once it is up.
SetupAction run(std::function<SetupAction()> show, std::function<void()> step)
{
    // The script has to exist before show(), which returns only when the modal window is done, and
    // to live until then. A step must therefore end by closing the window, through a button,
    // Return or close().
    ModalScript script({std::move(step)});
    return show();
}

} // namespace

// Builds the three windows directly with instance(), without a modal loop, so that their geometry
// can be read and screenshots taken at leisure.
TEST_F(SavedSetupTest, TheWindowsAsLaidOut)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("p"));
    Window opener;
    opener.build();

    SavedSetupSave* save = SavedSetupSave::instance(&opener);
    EXPECT_EQ(save->Title(), QStringLiteral("Save Watermark Setup"));
    EXPECT_EQ(QSize(save->Width(), save->Height()), QSize(320, 110));
    // Minimum and maximum both equal the opening size, which makes the dialog a fixed 320 by 110.
    EXPECT_EQ(save->minimumContentSize(), QSize(320, 110));
    EXPECT_EQ(save->maximumContentSize(), QSize(320, 110));
    EXPECT_EQ(save->windowModality(), Qt::WindowModal);
    EXPECT_EQ(save->parentWidget(), &opener);
    // This has to come before any text is set: the table expects an empty name field and reads the
    // captions as the window came up.
    expectControls(*save, {{"PushButton1", N, K::PushButton, 231, 86, 69, 20, "Save"},
                           {"EditField1", N, K::TextField, 109, 36, 191, 20, ""},
                           {"StaticText1", N, K::Label, 15, 10, 271, 20, "Enter the Name for the Watermark Setup"},
                           {"PushButton2", N, K::PushButton, 15, 86, 69, 20, "Cancel"},
                           {"StaticText2", N, K::Label, 15, 38, 74, 18, "Name:"},
                           {"CheckBox1", N, K::CheckBox, 107, 60, 193, 20, "Default watermark"}});
    EXPECT_TRUE(save->PushButton1()->Default());
    // Escape presses Cancel.
    EXPECT_FALSE(save->PushButton2()->Default());
    EXPECT_TRUE(save->PushButton2()->Cancel());
    EXPECT_FALSE(save->CheckBox1()->Value());
    EXPECT_EQ(save->CheckBox1()->HelpTag(),
              QStringLiteral("Create a watermark setup that will load every time that the program starts"));
    EXPECT_EQ(clippedCaptions(*save), QStringList());
    // Typed only after the checks above, so the screenshot shows a filled-in dialog.
    save->EditField1()->setText(QStringLiteral("Portrait"));
    saveScreenshot(save, QStringLiteral("saved_setup_save"));

    SavedSetupLoad* load = SavedSetupLoad::instance(&opener);
    EXPECT_EQ(load->Title(), QStringLiteral("Load Watermark Setup"));
    EXPECT_EQ(QSize(load->Width(), load->Height()), QSize(320, 110));
    EXPECT_EQ(load->maximumContentSize(), QSize(320, 110));
    // The popup's text is "" here although the library holds Portrait, because textOf does not
    // read popup rows.
    expectControls(*load, {{"PopupMenu1", N, K::PopupMenu, 20, 42, 186, 20, ""},
                           {"PushButton1", N, K::PushButton, 218, 42, 69, 20, "Load"},
                           {"StaticText1", N, K::Label, 20, 10, 267, 28, "Select the Watermark Setup to Load"},
                           {"PushButton2", N, K::PushButton, 20, 71, 69, 20, "Cancel"}});
    EXPECT_FALSE(load->PushButton1()->Default());
    EXPECT_EQ(clippedCaptions(*load), QStringList());
    saveScreenshot(load, QStringLiteral("saved_setup_load"));

    // Set before the manager is created, which takes the name in its Add field from the current
    // setup's path: Portrait.swlss gives the "Portrait" in the table below.
    settings::appCore().WMfilePath = library() + QStringLiteral("/Portrait.swlss");
    SavedSetupWin* manager = SavedSetupWin::instance(&opener);
    EXPECT_EQ(manager->Title(), QStringLiteral("Saved Setups"));
    EXPECT_EQ(QSize(manager->Width(), manager->Height()), QSize(564, 194));
    EXPECT_EQ(manager->minimumContentSize(), QSize(64, 64));
    // The four labels share the name StaticTextx and are told apart by index alone.
    expectControls(
        *manager,
        {{"StaticTextx", 0, K::Label, 9, 3, 542, 25,
          "Saved Setups lets you save several different setups for quick changing between watermarks."},
         {"StaticTextx", 1, K::Label, 25, 75, 120, 20, "Add Saved Setup"},
         {"SSAddButton", N, K::PushButton, 417, 75, 69, 20, "Add"},
         {"SSAddText", N, K::TextField, 177, 76, 203, 21, "Portrait"},
         {"StaticTextx", 2, K::Label, 25, 39, 120, 20, "Load Saved Setup"},
         {"SSLoadButton", N, K::PushButton, 417, 39, 69, 20, "Load"},
         {"SSLoadPop", N, K::PopupMenu, 177, 40, 206, 19, ""},
         {"StaticTextx", 3, K::Label, 25, 111, 120, 20, "Delete Saved Setup"},
         {"SSDeleteButton", N, K::PushButton, 417, 111, 69, 20, "Delete"},
         {"SSDeletePop", N, K::PopupMenu, 177, 112, 206, 19, ""},
         {"PushButton1", N, K::PushButton, 20, 154, 69, 20, "Close"}});
    EXPECT_TRUE(manager->SSAddText()->LockRight());
    EXPECT_EQ(clippedCaptions(*manager), QStringList());
    saveScreenshot(manager, QStringLiteral("saved_setup_manager"));

    // The name field widens with the window; the rest stay put.
    manager->setSize(664, 194);
    // The window grew from 564 to 664, and the field takes all of the 100: 203 + 100 = 303. The
    // Add button keeps its left edge at 417.
    EXPECT_EQ(manager->SSAddText()->Width(), 303);
    EXPECT_EQ(manager->SSAddButton()->Left(), 417);
    EXPECT_TRUE(capture.messages.isEmpty());
}

// Follows four showings of the save dialog: one that replaces a setup, one that creates the
// start-up setup, and two that are abandoned. The files left by the first two are what the last
// two must not add to.
TEST_F(SavedSetupTest, TheSaveDialogSavesUnderTheTypedName)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("old portrait"));
    WaterVars::W1Text = QStringLiteral("current");

    // Ticking fills in the start-up setup's name; unticking keeps it; an
    // edit after ticking is what is saved. A saved name is replaced once the
    // user says so.
    QStringList asked;
    // The empty third argument is the file whose name is offered, so the field comes up blank
    // whatever setup is current.
    const SetupAction saved = run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), {}); }, [&asked] {
        SavedSetupSave* d = SavedSetupSave::current();
        EXPECT_EQ(d->EditField1()->Text(), QString());
        userClick(d->CheckBox1());
        EXPECT_EQ(d->EditField1()->Text(), QStringLiteral("DefaultWatermark"));
        userClick(d->CheckBox1());
        EXPECT_EQ(d->EditField1()->Text(), QStringLiteral("DefaultWatermark"));
        d->EditField1()->setText(QStringLiteral("Portrait"));
        // Starts from a copy of the runners in place and swaps only `ask`, so other dialogs behave
        // as before. The scoped object must be alive when Return is pressed, because the question
        // comes up while that key is handled.
        platform::DialogRunners replacing = platform::dialogs();
        replacing.ask = [&asked](const platform::Question& q) {
            asked << q.message;
            // Action is the answer that lets the replacement go ahead.
            return platform::Answer::Action;
        };
        const platform::ScopedDialogs answers(replacing);
        userKey(d->EditField1(), Qt::Key_Return, QStringLiteral("\r"));
    });
    // One entry proves that the question came exactly once, and with the name of the setup to be
    // replaced.
    EXPECT_EQ(asked, QStringList{QStringLiteral("A saved setup named “Portrait” already exists. Replace it?")});
    EXPECT_EQ(saved.kind, SetupAction::Kind::Saved);
    // The returned action names the file written, and the same path has become the current setup,
    // as checked below.
    EXPECT_EQ(saved.file.path(), library() + QStringLiteral("/Portrait.swlss"));
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("current"));
    EXPECT_EQ(settings::appCore().WMfilePath, saved.file.path());
    EXPECT_EQ(SavedSetupSave::current(), nullptr);

    // No DefaultWatermark.swlss exists yet, so this save needs no answer and runs without a
    // replaced `ask`.
    const SetupAction asDefault = run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), {}); }, [] {
        userClick(SavedSetupSave::current()->CheckBox1());
        userClick(SavedSetupSave::current()->PushButton1());
    });
    EXPECT_EQ(asDefault.file.Name(), QStringLiteral("DefaultWatermark.swlss"));
    EXPECT_EQ(files(), (QStringList{"DefaultWatermark.swlss", "Portrait.swlss"}));

    // Cancel and the close box save nothing.
    const SetupAction cancelled = run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), {}); }, [] {
        SavedSetupSave::current()->EditField1()->setText(QStringLiteral("Other"));
        userClick(SavedSetupSave::current()->PushButton2());
    });
    // Goes through the window's close and not its Cancel button; both have to come back as an
    // action that did not happen.
    const SetupAction closed = run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), {}); }, [] {
        SavedSetupSave::current()->EditField1()->setText(QStringLiteral("Other"));
        SavedSetupSave::current()->close();
    });
    EXPECT_FALSE(cancelled.happened() || closed.happened());
    // Still the two files from before; a save under "Other" would have made a third.
    EXPECT_EQ(files().size(), 2);
    EXPECT_TRUE(capture.messages.isEmpty());
}

// Puts the same three names through both places that accept one, the save dialog and the manager's
// Add field.
TEST_F(SavedSetupTest, NoInvisibleSetups)
{
    // Empty, blank and hidden names are refused; the dialog stays open.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral(".hidden")}) {
        const SetupAction done = run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), {}); }, [name] {
            SavedSetupSave* d = SavedSetupSave::current();
            d->EditField1()->setText(name);
            userClick(d->PushButton1());
            // The same object must still be current: a dialog closed and opened again would have
            // lost what the user typed.
            EXPECT_EQ(SavedSetupSave::current(), d);
            EXPECT_TRUE(d->isVisible());
            // Focus goes back to the name field for another try. That can only be asked of an
            // active window, so an inactive one passes.
            EXPECT_TRUE(d->EditField1()->hasFocus() || !d->isActiveWindow());
            // The refusal left the modal loop running, so the step has to cancel or run() would
            // not return.
            userClick(d->PushButton2());
        });
        EXPECT_FALSE(done.happened());
        const SetupAction added = run([] { return showSavedSetupManager(nullptr); }, [name] {
            SavedSetupWin* m = SavedSetupWin::current();
            m->SSAddText()->setText(name);
            userClick(m->SSAddButton());
            EXPECT_TRUE(m->isVisible());
            userClick(m->PushButton1());
        });
        EXPECT_FALSE(added.happened());
    }
    // Three names in two windows make six refusals, one message for each click.
    EXPECT_EQ(capture.messages, QStringList(6, QStringLiteral("Please enter a name for the watermark setup")));
    EXPECT_TRUE(files().isEmpty());
    // A refused name must not become the current setup either.
    EXPECT_TRUE(settings::appCore().WMfilePath.isEmpty());
}

TEST_F(SavedSetupTest, TheSaveCommandsStartFromTheCurrentSetupsName)
{
    // Nothing is put into the library, so the name shown comes from the path alone. It ends at the
    // first ".swlss": "a.swlss copy.swlss" gives "a", not "a.swlss copy". With no current setup
    // the field is empty.
    const struct {
        QString current;
        QString shown;
    } cases[] = {
        {library() + QStringLiteral("/Portrait.swlss"), QStringLiteral("Portrait")},
        {library() + QStringLiteral("/DefaultWatermark.swlss"), QStringLiteral("DefaultWatermark")},
        {library() + QStringLiteral("/a.swlss copy.swlss"), QStringLiteral("a")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        settings::appCore().WMfilePath = c.current;
        QString shown;
        // Passing currentSetupFile() as the third argument is what makes the dialog offer a name,
        // in contrast to the {} of the test before.
        run([] { return showSavedSetupSave(nullptr, settings::currentSetup(), settings::currentSetupFile()); }, [&shown] {
            shown = SavedSetupSave::current()->EditField1()->Text();
            // Cancelling keeps the cases independent, since no file is written and the current
            // setup does not move.
            userClick(SavedSetupSave::current()->PushButton2());
        });
        EXPECT_EQ(shown, c.shown) << c.current.toStdString();
    }
}

// Two of these files show the same row text, so a load that looked its file up by name could pick
// the wrong one. The row's position has to decide.
TEST_F(SavedSetupTest, TheLoadDialogLoadsTheFileOfTheChosenRow)
{
    put(QStringLiteral("a.swlss"), QStringLiteral("plain a"));
    put(QStringLiteral("a.swlss copy.swlss"), QStringLiteral("the copy"));
    put(QStringLiteral("Logo.SWLSS"), QStringLiteral("logo"));

    QStringList rows;
    const SetupAction loaded = run([] { return showSavedSetupLoad(nullptr); }, [&rows] {
        SavedSetupLoad* d = SavedSetupLoad::current();
        rows = rowsOf(d->PopupMenu1());
        EXPECT_EQ(d->PopupMenu1()->ListIndex(), 0);
        // Row 2 is the second "a", the copy. Choosing row 1 would load "plain a".
        d->PopupMenu1()->setListIndex(2);
        userClick(d->PushButton1());
    });
    // Upper case sorts before lower case, which puts Logo first, and a.swlss comes before the
    // longer name that starts with it.
    EXPECT_EQ(rows, (QStringList{"Logo", "a", "a"}));
    EXPECT_EQ(loaded.kind, SetupAction::Kind::Loaded);
    EXPECT_EQ(loaded.file.Name(), QStringLiteral("a.swlss copy.swlss"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("the copy"));
    EXPECT_EQ(settings::appCore().WMfilePath, loaded.file.path());

    // An upper-case extension is a setup like any other.
    run([] { return showSavedSetupLoad(nullptr); }, [] { userClick(SavedSetupLoad::current()->PushButton1()); });
    // The step left the selection alone, so row 0, Logo.SWLSS, was loaded.
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("logo"));
    EXPECT_EQ(SavedSetupLoad::current(), nullptr);
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupTest, ALoadThatFindsNothingChangesNothing)
{
    const QString portrait = put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
    WaterVars::W1Text = QStringLiteral("current");
    // A path outside the library, which no load in this test could produce, so a change to it
    // would show.
    settings::appCore().WMfilePath = QStringLiteral("/current.swlss");

    // The file goes after the list was filled.
    const SetupAction done = run([] { return showSavedSetupLoad(nullptr); }, [&portrait] {
        // Removed inside the step, when the popup already holds its row; any earlier and Portrait
        // would not be listed at all.
        QFile::remove(portrait);
        userClick(SavedSetupLoad::current()->PushButton1());
    });
    EXPECT_FALSE(done.happened());
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Unable to load the saved setup Portrait")});
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("current"));
    EXPECT_EQ(settings::appCore().WMfilePath, QStringLiteral("/current.swlss"));
    // The failed load still closes the dialog: the step pressed nothing but Load. The empty list
    // below is different and leaves it open.
    EXPECT_EQ(SavedSetupLoad::current(), nullptr);

    // With an empty library the list has no rows and Load does nothing.
    capture.messages.clear();
    // Portrait.swlss was the only file, so the library is empty by now.
    const SetupAction empty = run([] { return showSavedSetupLoad(nullptr); }, [] {
        SavedSetupLoad* d = SavedSetupLoad::current();
        EXPECT_EQ(d->PopupMenu1()->ListCount(), 0);
        userClick(d->PushButton1());
        EXPECT_TRUE(d->isVisible());
        // Load did nothing, so Cancel is needed to end the modal loop.
        userClick(d->PushButton2());
    });
    EXPECT_FALSE(empty.happened());
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("current"));
}

// Two showings of the manager: the first deletes one setup and loads the other, the second adds a
// new one. What the first makes current is the name the second starts with.
TEST_F(SavedSetupTest, TheManagerAddsLoadsAndDeletes)
{
    const QString land = put(QStringLiteral("Land.swlss"), QStringLiteral("land"));
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
    // The deleted file is read back from the trash as Land.swlss, which needs that name to be free
    // there.
    emptyTrash();
    settings::appCore().WMfilePath = land;
    WaterVars::W1Text = QStringLiteral("current");

    // Delete goes at once, unasked, into the trash; the window stays with
    // both lists refilled and the name to add as it was.
    const SetupAction loaded = run([] { return showSavedSetupManager(nullptr); }, [] {
        SavedSetupWin* m = SavedSetupWin::current();
        EXPECT_EQ(m->SSAddText()->Text(), QStringLiteral("Land"));
        EXPECT_EQ(rowsOf(m->SSLoadPop()), (QStringList{"Land", "Portrait"}));
        EXPECT_EQ(rowsOf(m->SSDeletePop()), (QStringList{"Land", "Portrait"}));
        // Moves the load list off row 0 before the delete. Once Land is gone a kept index of 1
        // would point past the single row left, so the refill has to bring it back to 0.
        m->SSLoadPop()->setListIndex(1);
        userClick(m->SSDeleteButton()); // row 0: Land
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(rowsOf(m->SSLoadPop()), QStringList{QStringLiteral("Portrait")});
        EXPECT_EQ(rowsOf(m->SSDeletePop()), QStringList{QStringLiteral("Portrait")});
        EXPECT_EQ(m->SSLoadPop()->ListIndex(), 0);
        EXPECT_EQ(m->SSDeletePop()->ListIndex(), 0);
        // The Add field keeps "Land" although that file has just been deleted; only the two lists
        // are refilled.
        EXPECT_EQ(m->SSAddText()->Text(), QStringLiteral("Land"));
        userClick(m->SSLoadButton());
    });
    EXPECT_EQ(files(), QStringList{QStringLiteral("Portrait.swlss")});
    // Compares the whole file, so the trash must hold it byte for byte as put() wrote it.
    EXPECT_EQ(QString::fromUtf8(testing_support::readAll(trash() + QStringLiteral("Land.swlss"))),
              QStringLiteral("<W1Text>land</W1Text>\r"));
    EXPECT_EQ(loaded.kind, SetupAction::Kind::Loaded);
    EXPECT_EQ(loaded.file.Name(), QStringLiteral("Portrait.swlss"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));
    EXPECT_EQ(SavedSetupWin::current(), nullptr);

    // Add saves the current setup under the typed name and closes.
    WaterVars::W1Text = QStringLiteral("added");
    const SetupAction added = run([] { return showSavedSetupManager(nullptr); }, [] {
        SavedSetupWin* m = SavedSetupWin::current();
        // Loading in the first showing made Portrait.swlss current, hence the new name offered.
        EXPECT_EQ(m->SSAddText()->Text(), QStringLiteral("Portrait"));
        m->SSAddText()->setText(QStringLiteral("Night"));
        userClick(m->SSAddButton());
    });
    // Night was not in the library, so it is saved without a question, and run() returning shows
    // that Add closed the window.
    EXPECT_EQ(added.kind, SetupAction::Kind::Saved);
    EXPECT_EQ(textIn(QStringLiteral("Night.swlss")), QStringLiteral("added"));
    EXPECT_EQ(settings::appCore().WMfilePath, library() + QStringLiteral("/Night.swlss"));
    EXPECT_TRUE(capture.messages.isEmpty());
}

// With no rows to act on, Delete and Load must neither close the window nor put up a message. The
// step then closes it, and the action reports that nothing happened.
TEST_F(SavedSetupTest, AnEmptyManagerDoesNothing)
{
    const SetupAction done = run([] { return showSavedSetupManager(nullptr); }, [] {
        SavedSetupWin* m = SavedSetupWin::current();
        EXPECT_EQ(m->SSLoadPop()->ListCount(), 0);
        EXPECT_EQ(m->SSDeletePop()->ListCount(), 0);
        userClick(m->SSDeleteButton());
        userClick(m->SSLoadButton());
        EXPECT_TRUE(m->isVisible());
        m->close();
    });
    EXPECT_FALSE(done.happened());
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupTest, TheFileMenusHooksOpenTheWindowsOverTheActiveWindow)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
    // The hooks are shared by the whole program, so the ones in place are copied before installing
    // and put back at the end.
    const app::ServiceHooks saved = app::serviceHooks();
    installSavedSetupWindows();
    // An open setup editor keeps its controls: only its own bar reloads them.
    editor::watermark* editorWindow = editor::watermark::instance();
    // This text differs from every setup in the library, so a reload of the editor's controls
    // would show in the check after the load.
    editorWindow->WaterField()->setText(QStringLiteral("edited"));
    Window main;
    main.build();
    activate(&main);

    // One script serves four showings. Each step is added just before the hook that opens its
    // window, and the captured locals stay valid because a hook returns only after the window has
    // closed.
    ModalScript script;
    QWidget* over = nullptr;
    QString shownName;
    script.add([&] {
        SavedSetupSave* d = SavedSetupSave::current();
        // The save and load hooks take no parent, so the window they open over is read from inside
        // the step; `main` was activated for this.
        over = d->parentWidget();
        shownName = d->EditField1()->Text();
        d->EditField1()->setText(QStringLiteral("Fresh"));
        userClick(d->PushButton1());
    });
    settings::appCore().WMfilePath = library() + QStringLiteral("/Portrait.swlss");
    app::serviceHooks().showSavedSetupSave();
    EXPECT_EQ(over, &main);
    // Portrait was current, yet this command offers no name: it is for a new setup.
    EXPECT_EQ(shownName, QString());
    EXPECT_TRUE(QFile::exists(library() + QStringLiteral("/Fresh.swlss")));

    script.add([&] {
        shownName = SavedSetupSave::current()->EditField1()->Text();
        userClick(SavedSetupSave::current()->PushButton2());
    });
    app::serviceHooks().showSavedSetupSaveNamed();
    // The save before made Fresh.swlss current, and this command offers the current setup's name.
    EXPECT_EQ(shownName, QStringLiteral("Fresh"));

    script.add([&] {
        SavedSetupLoad* d = SavedSetupLoad::current();
        over = d->parentWidget();
        // The library now holds Fresh and Portrait in that order, so row 1 is Portrait.
        d->PopupMenu1()->setListIndex(1);
        userClick(d->PushButton1());
    });
    // Other windows have opened and closed since the first activation, so `main` is made the
    // active one again before its place as parent is checked.
    activate(&main);
    app::serviceHooks().showSavedSetupLoad();
    EXPECT_EQ(over, &main);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));
    EXPECT_EQ(editorWindow->WaterField()->Text(), QStringLiteral("edited"));

    // The manager's hook answers what it did.
    script.add([] { userClick(SavedSetupWin::current()->SSLoadButton()); });
    // Unlike the other hooks, this one is handed its parent and returns the action. Its step loads
    // the untouched row 0, which is Fresh.
    const SetupAction managed = app::serviceHooks().showSavedSetupManager(&main);
    EXPECT_EQ(managed.kind, SetupAction::Kind::Loaded);
    EXPECT_EQ(managed.file.Name(), QStringLiteral("Fresh.swlss"));
    // Save, named save, load and manager: a hook that opened no window would leave the count
    // short.
    EXPECT_EQ(script.runs, 4);
    EXPECT_TRUE(capture.messages.isEmpty());

    // The fixture's teardown deletes the three saved-setup windows but not an editor, so the test
    // removes its own.
    delete editorWindow;
    app::serviceHooks() = saved;
}
