// The setup editor's saved-setup bar against the library on disk: New, Save
// and its target, Manage, the list and Load.
#include "setup_editor_fixture.h"

#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace platform::ui;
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
    EXPECT_EQ(w->WatermarkListPop()->ListIndex(), 0);
    EXPECT_EQ(w->PagePanel1()->Value(), 1);
    saveScreenshot(w, QStringLiteral("setup_editor_bar"));
    EXPECT_TRUE(messages->messages.isEmpty());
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
    EXPECT_EQ(w->WatermarkListPop()->ListIndex(), 0);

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

    // Another setup made current outside the editor: Save asks, so B's
    // content never lands in C.
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("B"));
    answerSaveDialog(QString(), &shown);
    userClick(w->SaveBevelButton());
    EXPECT_EQ(shown, QStringLiteral("B"));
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
    // the trash, and the editor's next Save writes the current setup file
    // again, so B is back with the editor's content.
    modalSteps.push_back([] {
        SavedSetupWin* m = SavedSetupWin::current();
        m->SSDeletePop()->setListIndex(1);
        userClick(m->SSDeleteButton());
        userClick(m->PushButton1());
    });
    userClick(w->BevelButton5());
    EXPECT_FALSE(QFile::exists(library() + QStringLiteral("/B.swlss")));
    EXPECT_EQ(rows(w->WatermarkListPop()), (QStringList{"A", "B"})); // refilled by New and Save only
    w->WaterField()->setText(QStringLiteral("b again"));
    userClick(w->SaveBevelButton());
    EXPECT_EQ(modalRuns, asked + 1);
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

TEST_F(SetupBarTest, NewThenCancelSavesNothingInTheLibrary)
{
    put(QStringLiteral("A.swlss"), QStringLiteral("a"));
    watermark* w = openQuietly();
    w->WaterField()->setText(QStringLiteral("written to the setup"));
    answerSaveDialog(QString());
    userClick(w->NewBevelbutton());
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("written to the setup"));
    EXPECT_EQ(QDir(library()).entryList(QDir::Files), QStringList{QStringLiteral("A.swlss")});
    EXPECT_EQ(rows(w->WatermarkListPop()), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(messages->messages.isEmpty());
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
