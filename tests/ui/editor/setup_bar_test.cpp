// The setup editor's saved-setup bar against the library on disk: New, Save
// and its target, Manage, the list and Load.
#include "setup_editor_fixture.h"

#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "editor/behaviour/saved_setup_windows.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace platform::ui;
using editor::SavedSetupLoad;
using editor::SavedSetupSave;
using editor::SavedSetupWin;
using editor::watermark;

namespace {

class SetupBarTest : public EditorBehaviourTest {
protected:
    void SetUp() override
    {
        EditorBehaviourTest::SetUp();
        QDir().mkpath(library());
    }
    void TearDown() override
    {
        delete SavedSetupSave::current();
        delete SavedSetupWin::current();
        EditorBehaviourTest::TearDown();
    }
    QString library() const { return dataFolder + QStringLiteral("/watermark"); }
    QString put(const QString& fileName, const QString& text)
    {
        const QString path = library() + QLatin1Char('/') + fileName;
        testing_support::writeAll(path, QStringLiteral("<W1Text>%1</W1Text>\r").arg(text).toUtf8());
        return path;
    }
    QString textIn(const QString& fileName) const
    {
        const QString all = QString::fromUtf8(testing_support::readAll(library() + QLatin1Char('/') + fileName));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<W1Text>(.*?)</W1Text>")).match(all);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
    }
    static QStringList rows(const PopupMenu* list)
    {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    }
    // Picks the list's row of that name and presses Load.
    static void loadFromBar(watermark* w, const QString& name)
    {
        w->WatermarkListPop()->setListIndex(rows(w->WatermarkListPop()).indexOf(name));
        userClick(w->BevelButton4());
    }
    // The next save dialog takes this name (empty: Cancel); `shown` gets the
    // name it opened with.
    void answerSaveDialog(const QString& name, QString* shown = nullptr)
    {
        modalSteps.push_back([name, shown] {
            SavedSetupSave* d = SavedSetupSave::current();
            ASSERT_NE(d, nullptr);
            if (shown)
                *shown = d->EditField1()->Text();
            if (name.isEmpty()) {
                userClick(d->PushButton2());
                return;
            }
            d->EditField1()->setText(name);
            userClick(d->PushButton1());
        });
    }
};

} // namespace

TEST_F(SetupBarTest, TheBarAsItOpens)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("p"));
    put(QStringLiteral("Land.swlss"), QStringLiteral("l"));
    watermark* w = openQuietly();
    const struct {
        BevelButton* button;
        const char* tag;
    } buttons[] = {{w->NewBevelbutton(), "Create a new watermark with current settings"},
                   {w->SaveBevelButton(), "Save the current Watermark"},
                   {w->BevelButton5(), "Manage your watermarks"},
                   {w->BevelButton4(), "Load the selected watermark"}};
    for (const auto& b : buttons) {
        EXPECT_FALSE(b.button->icon().isNull()) << b.tag;
        EXPECT_EQ(b.button->HelpTag(), QString::fromLatin1(b.tag));
    }
    EXPECT_EQ(w->WatermarkListPop()->HelpTag(), QStringLiteral("Select the watermark to load. Push the folder button to load"));
    EXPECT_EQ(rows(w->WatermarkListPop()), (QStringList{"Land", "Portrait"}));
    EXPECT_EQ(w->WatermarkListPop()->ListIndex(), -1); // no setup file is current
    EXPECT_EQ(w->PagePanel1()->Value(), 1);
    saveScreenshot(w, QStringLiteral("setup_editor_bar"));
    EXPECT_TRUE(messages->messages.isEmpty());
}

// The bar's list names the setup the editor shows, never merely the first
// one in the list, whatever brought that setup there.
TEST_F(SetupBarTest, TheBarNamesTheSetupTheEditorShows)
{
    put(QStringLiteral("Alex web.swlss"), QStringLiteral("alex"));
    put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("© Stampwell"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark")); // as a start loads it
    const auto named = [](watermark* w) { return w->WatermarkListPop()->Text(); };

    watermark* w = openQuietly();
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("© Stampwell"));
    EXPECT_EQ(named(w), QStringLiteral("DefaultWatermark"));
    // A setup copied into the library sorts first; the bar still names the shown one.
    delete w;
    settle();
    put(QStringLiteral("Aaa.swlss"), QStringLiteral("aaa"));
    w = openQuietly();
    EXPECT_EQ(rows(w->WatermarkListPop()), (QStringList{"Aaa", "Alex web", "DefaultWatermark"}));
    EXPECT_EQ(named(w), QStringLiteral("DefaultWatermark"));

    loadFromBar(w, QStringLiteral("Alex web"));
    EXPECT_EQ(named(w), QStringLiteral("Alex web"));

    answerSaveDialog(QStringLiteral("Mine"));
    userClick(w->NewBevelbutton());
    EXPECT_EQ(named(w), QStringLiteral("Mine"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(named(w), QStringLiteral("Mine"));

    // The manager deletes the shown setup: the bar names none.
    modalSteps.push_back([] {
        SavedSetupWin* m = SavedSetupWin::current();
        m->SSDeletePop()->setListIndex(rows(m->SSDeletePop()).indexOf(QStringLiteral("Mine")));
        userClick(m->SSDeleteButton());
        userClick(m->PushButton1());
    });
    userClick(w->BevelButton5());
    EXPECT_EQ(rows(w->WatermarkListPop()), (QStringList{"Aaa", "Alex web", "DefaultWatermark"}));
    EXPECT_EQ(w->WatermarkListPop()->ListIndex(), -1);

    // Its Add saves the setup under another name, which the editor then shows.
    modalSteps.push_back([] {
        SavedSetupWin* m = SavedSetupWin::current();
        m->SSAddText()->setText(QStringLiteral("Renamed"));
        userClick(m->SSAddButton());
    });
    userClick(w->BevelButton5());
    EXPECT_EQ(named(w), QStringLiteral("Renamed"));

    // An editor opened while no setup file is current names none.
    delete w;
    settle();
    settings::appCore().WMfilePath.clear();
    w = openQuietly();
    EXPECT_EQ(w->WatermarkListPop()->ListIndex(), -1);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
}

TEST_F(SetupBarTest, SaveWritesWhereTheEditorsSetupCameFrom)
{
    put(QStringLiteral("A.swlss"), QStringLiteral("a"));
    put(QStringLiteral("B.swlss"), QStringLiteral("b"));
    watermark* w = openQuietly();

    // A fresh editor has no target: Save asks, with the current setup's name.
    settings::appCore().WMfilePath.clear();
    QString shown = QStringLiteral("(not asked)");
    answerSaveDialog(QStringLiteral("Mine"), &shown);
    w->WaterField()->setText(QStringLiteral("mine"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(textIn(QStringLiteral("Mine.swlss")), QStringLiteral("mine"));
    EXPECT_EQ(rows(w->WatermarkListPop()), (QStringList{"A", "B", "Mine"}));
    EXPECT_EQ(w->WatermarkListPop()->Text(), QStringLiteral("Mine"));

    // Then Save writes Mine without asking.
    const int asked = modalRuns;
    w->WaterField()->setText(QStringLiteral("mine again"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked);
    EXPECT_EQ(textIn(QStringLiteral("Mine.swlss")), QStringLiteral("mine again"));

    // Load A, edit, Save: A is written.
    loadFromBar(w, QStringLiteral("A"));
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("a"));
    w->WaterField()->setText(QStringLiteral("a edited"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked);
    EXPECT_EQ(textIn(QStringLiteral("A.swlss")), QStringLiteral("a edited"));

    // New saves under a new name, which becomes the target.
    answerSaveDialog(QStringLiteral("C"), &shown);
    userClick(w->NewBevelbutton());
    EXPECT_EQ(shown, QString());
    w->WaterField()->setText(QStringLiteral("c edited"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(textIn(QStringLiteral("C.swlss")), QStringLiteral("c edited"));
    EXPECT_EQ(textIn(QStringLiteral("A.swlss")), QStringLiteral("a edited"));

    // Another setup made current outside the editor: Save asks, with the
    // name of the setup the editor shows, so B's content never lands in C.
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("B"));
    answerSaveDialog(QString(), &shown);
    userClick(w->SaveBevelButton());
    EXPECT_EQ(shown, QStringLiteral("C"));
    EXPECT_EQ(textIn(QStringLiteral("C.swlss")), QStringLiteral("c edited"));
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST_F(SetupBarTest, TheManagersLoadsAndDeletesMoveTheTarget)
{
    put(QStringLiteral("A.swlss"), QStringLiteral("a"));
    put(QStringLiteral("B.swlss"), QStringLiteral("b"));
    watermark* w = openQuietly();
    loadFromBar(w, QStringLiteral("A"));

    // Unsaved edits go when the manager closes; its Load of B is the target.
    w->WaterField()->setText(QStringLiteral("not saved"));
    modalSteps.push_back([] {
        SavedSetupWin* m = SavedSetupWin::current();
        m->SSLoadPop()->setListIndex(1);
        userClick(m->SSLoadButton());
    });
    userClick(w->BevelButton5());
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("b"));
    w->WaterField()->setText(QStringLiteral("b edited"));
    const int asked = modalRuns;
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked);
    EXPECT_EQ(textIn(QStringLiteral("B.swlss")), QStringLiteral("b edited"));
    EXPECT_EQ(textIn(QStringLiteral("A.swlss")), QStringLiteral("a"));

    // Deleting B, still the current setup file, in the manager: B goes to
    // the trash, and the editor's next Save has no file to write over: it
    // asks, with B's name, and B is back with the editor's content.
    modalSteps.push_back([] {
        SavedSetupWin* m = SavedSetupWin::current();
        m->SSDeletePop()->setListIndex(1);
        userClick(m->SSDeleteButton());
        userClick(m->PushButton1());
    });
    userClick(w->BevelButton5());
    EXPECT_FALSE(QFile::exists(library() + QStringLiteral("/B.swlss")));
    EXPECT_EQ(rows(w->WatermarkListPop()), QStringList{QStringLiteral("A")});
    w->WaterField()->setText(QStringLiteral("b again"));
    QString shown;
    answerSaveDialog(QStringLiteral("B"), &shown);
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked + 2);
    EXPECT_EQ(shown, QStringLiteral("B"));
    EXPECT_EQ(textIn(QStringLiteral("B.swlss")), QStringLiteral("b again"));
    EXPECT_EQ(textIn(QStringLiteral("A.swlss")), QStringLiteral("a"));
    EXPECT_TRUE(messages->messages.isEmpty());
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
}

TEST_F(SetupBarTest, ALoadWhoseFileHasGoneChangesNothing)
{
    put(QStringLiteral("A.swlss"), QStringLiteral("a"));
    const QString gone = put(QStringLiteral("Gone.swlss"), QStringLiteral("gone"));
    watermark* w = openQuietly();
    loadFromBar(w, QStringLiteral("A"));
    w->WaterField()->setText(QStringLiteral("edit kept"));
    QFile::remove(gone);

    loadFromBar(w, QStringLiteral("Gone"));
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("Unable to load the saved setup Gone")});
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("edit kept"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("a"));
    EXPECT_EQ(rows(w->WatermarkListPop()), QStringList{QStringLiteral("A")});

    // The target is still A.
    const int asked = modalRuns;
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked);
    EXPECT_EQ(textIn(QStringLiteral("A.swlss")), QStringLiteral("edit kept"));
}

// Only a confirmed name writes, and only the file of that name; a cancelled
// name changes no file and no setup, and the editor keeps its edits.
TEST_F(SetupBarTest, OnlyAConfirmedNameWritesAndOnlyItsFile)
{
    const struct {
        const char* way;
        bool viaSave; // the bar's Save, after another setup became current
        const char* name; // "" cancels
    } cases[] = {
        {"New, Cancel", false, ""},
        {"Save asks, Cancel", true, ""},
        {"New, a name", false, "Fresh"},
        {"Save asks, a name", true, "Fresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("start"));
        put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
        QFile::remove(library() + QStringLiteral("/Fresh.swlss"));
        WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark"));
        watermark* w = openQuietly();
        w->WaterField()->setText(QStringLiteral("unsaved"));
        if (c.viaSave)
            WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Portrait")); // as File > Load Setup
        const settings::Setup before = settings::currentSetup();
        const QString currentBefore = settings::appCore().WMfilePath;

        const int asked = modalRuns;
        answerSaveDialog(QLatin1String(c.name));
        userClick(c.viaSave ? w->SaveBevelButton() : w->NewBevelbutton());
        EXPECT_EQ(modalRuns, asked + 1);
        EXPECT_EQ(textIn(QStringLiteral("DefaultWatermark.swlss")), QStringLiteral("start"));
        EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("portrait"));
        EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("unsaved"));
        if (*c.name) {
            EXPECT_EQ(textIn(QStringLiteral("Fresh.swlss")), QStringLiteral("unsaved"));
            EXPECT_EQ(WaterVars::W1Text, QStringLiteral("unsaved"));
        } else {
            EXPECT_FALSE(QFile::exists(library() + QStringLiteral("/Fresh.swlss")));
            EXPECT_EQ(changesBesideTheEditorsOwn(before), QStringList());
            EXPECT_EQ(settings::appCore().WMfilePath, currentBefore);
        }
        EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
        delete SavedSetupSave::current();
        delete w;
        settle();
    }
}

// The window's Save writes the saved setup the editor shows while that is
// the current setup file; a setup loaded elsewhere meanwhile makes it ask.
TEST_F(SetupBarTest, TheWindowsSaveWritesOnlyTheSetupItShows)
{
    put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("start"));
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark"));
    watermark* w = openQuietly();
    w->WaterField()->setText(QStringLiteral("edited"));
    userClick(w->SaveButton1());
    settle();
    EXPECT_EQ(modalRuns, 0);
    EXPECT_EQ(watermark::current(), nullptr);
    EXPECT_EQ(textIn(QStringLiteral("DefaultWatermark.swlss")), QStringLiteral("edited"));

    w = openQuietly();
    w->WaterField()->setText(QStringLiteral("second"));
    // File > Load Setup loads Portrait; the editor keeps showing its setup.
    modalSteps.push_back([] {
        SavedSetupLoad* l = SavedSetupLoad::current();
        ASSERT_NE(l, nullptr);
        l->PopupMenu1()->setListIndex(rows(l->PopupMenu1()).indexOf(QStringLiteral("Portrait")));
        userClick(l->PushButton1());
    });
    editor::showSavedSetupLoad(nullptr);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("second"));

    // Save asks; a cancelled name keeps the editor open with its edits.
    QString title;
    QString shown;
    modalSteps.push_back([&] {
        SavedSetupSave* d = SavedSetupSave::current();
        ASSERT_NE(d, nullptr);
        title = d->Title();
        shown = d->EditField1()->Text();
        userClick(d->PushButton2());
    });
    userClick(w->SaveButton1());
    settle();
    EXPECT_EQ(title, QStringLiteral("Save Watermark Setup"));
    EXPECT_EQ(shown, QStringLiteral("DefaultWatermark"));
    EXPECT_EQ(watermark::current(), w);
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("second"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("portrait"));

    // A confirmed name writes that file only, and the editor closes.
    answerSaveDialog(QStringLiteral("Mine"));
    userClick(w->SaveButton1());
    settle();
    EXPECT_EQ(watermark::current(), nullptr);
    EXPECT_EQ(textIn(QStringLiteral("Mine.swlss")), QStringLiteral("second"));
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("portrait"));
    EXPECT_EQ(textIn(QStringLiteral("DefaultWatermark.swlss")), QStringLiteral("edited"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("second"));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

// A text holding its own closing tag is refused before anything is written
// or changed, by the window's Save and the bar's New and Save alike.
TEST_F(SetupBarTest, ATextNoSetupFileCanHoldIsRefusedAndTheEditorStays)
{
    put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("start"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark"));
    watermark* w = openQuietly();
    const settings::Setup before = settings::currentSetup();
    const QByteArray fileBefore = testing_support::readAll(library() + QStringLiteral("/DefaultWatermark.swlss"));
    w->WaterField()->setText(QStringLiteral("Jane </W1Text> Doe"));
    for (BevelButton* bar : {static_cast<BevelButton*>(nullptr), w->NewBevelbutton(), w->SaveBevelButton()}) {
        messages->messages.clear();
        if (bar)
            userClick(bar);
        else
            userClick(w->SaveButton1());
        settle();
        EXPECT_EQ(messages->messages, QStringList{QStringLiteral("Text 1 cannot be saved: it holds \"</W1Text>\".")});
        EXPECT_EQ(watermark::current(), w);
        EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("Jane </W1Text> Doe"));
        EXPECT_EQ(changesBesideTheEditorsOwn(before), QStringList());
        EXPECT_EQ(testing_support::readAll(library() + QStringLiteral("/DefaultWatermark.swlss")), fileBefore);
    }
    EXPECT_EQ(modalRuns, 0);
    EXPECT_EQ(QDir(library()).entryList(QDir::Files), QStringList{QStringLiteral("DefaultWatermark.swlss")});

    // The comment on the Nonvisual tab is named as the editor captions it.
    w->WaterField()->setText(QStringLiteral("Jane Doe"));
    w->fNonvisual_comments()->setText(QStringLiteral("a </nonvisual_COMMENT> b"));
    messages->messages.clear();
    userClick(w->SaveButton1());
    EXPECT_EQ(messages->messages,
              QStringList{QStringLiteral("The file comment cannot be saved: it holds \"</nonvisual_COMMENT>\".")});
    EXPECT_EQ(watermark::current(), w);
}

// The editor opens with the keyboard in text 1's field, the name window in
// its name field: what the user types lands there, Return saves under it
// and Escape cancels.
TEST_F(SetupBarTest, TheKeyboardStartsInTheFirstField)
{
    watermark* w = openQuietly();
    activate(w);
    ASSERT_EQ(w->focusWidget(), w->WaterField()->widget());
    QTest::keyClicks(w->focusWidget(), QStringLiteral("Typed"));
    EXPECT_EQ(w->WaterField()->Text(), WaterVars::W1Text + QStringLiteral("Typed"));
    const QSize smallest = w->minimumContentSize();
    w->setSize(smallest.width(), smallest.height());
    saveScreenshot(w, QStringLiteral("setup_editor_focus_smallest"));
    w->setSize(1000, 700);
    saveScreenshot(w, QStringLiteral("setup_editor_focus_1000x700"));

    modalSteps.push_back([] {
        SavedSetupSave* d = SavedSetupSave::current();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->focusWidget(), d->EditField1()->widget());
        QTest::keyClicks(d->focusWidget(), QStringLiteral("Keyed"));
        saveScreenshot(d, QStringLiteral("saved_setup_save_focus"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    userClick(w->NewBevelbutton());
    settle();
    EXPECT_EQ(SavedSetupSave::current(), nullptr);
    EXPECT_EQ(textIn(QStringLiteral("Keyed.swlss")), w->WaterField()->Text());

    modalSteps.push_back([] {
        SavedSetupSave* d = SavedSetupSave::current();
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->focusWidget(), QStringLiteral("Escaped"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    });
    userClick(w->NewBevelbutton());
    settle();
    EXPECT_EQ(SavedSetupSave::current(), nullptr);
    EXPECT_EQ(QDir(library()).entryList(QDir::Files), QStringList{QStringLiteral("Keyed.swlss")});
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'\n').toStdString();
}

TEST_F(SetupBarTest, AnEmptyLibraryLeavesLoadDoingNothing)
{
    watermark* w = openQuietly();
    EXPECT_EQ(w->WatermarkListPop()->ListCount(), 0);
    w->WaterField()->setText(QStringLiteral("kept"));
    userClick(w->BevelButton4());
    EXPECT_EQ(w->WaterField()->Text(), QStringLiteral("kept"));
    EXPECT_TRUE(messages->messages.isEmpty());
}
