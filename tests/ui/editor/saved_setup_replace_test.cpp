// A name confirmed in "Save Watermark Setup" never replaces another saved
// setup unasked, whichever window opened it: the real windows and question
// box, acted on by a user as they come up while their event loops run.
#include "saved_setup_windows_support.h"

#include "../gui_runner_support.h"
#include "app/service_hooks.h"
#include "editor/behaviour/saved_setup_load.h"
#include "editor/behaviour/saved_setup_save.h"
#include "editor/behaviour/saved_setup_win.h"
#include "editor/behaviour/saved_setup_windows.h"
#include "editor/layout/watermark.h"
#include "platform/special_folders.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <ostream>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using editor::SavedSetupLoad;
using editor::SavedSetupSave;
using editor::SavedSetupWin;
using editor::watermark;

namespace {

QString replaceQuestion(const char* name)
{
    return QStringLiteral("A saved setup named “%1” already exists. Replace it?").arg(QString::fromUtf8(name));
}

class ReplaceTest : public SavedSetupTest {
protected:
    void SetUp() override
    {
        SavedSetupTest::SetUp();
        platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
        hooks_ = app::serviceHooks();
        editor::installSavedSetupWindows();
    }
    void TearDown() override
    {
        delete watermark::current();
        settle();
        app::serviceHooks() = hooks_;
        platform::setResourceFolder(QString());
        SavedSetupTest::TearDown();
    }

    // The name window: `shown` gets the name it came up with; a name (unless
    // null) is typed over it, then Return.
    static void nameAndReturn(ModalUser& user, const QString& name, QString* shown = nullptr)
    {
        user.then<SavedSetupSave>([name, shown](SavedSetupSave* d) {
            if (shown)
                *shown = d->EditField1()->Text();
            saveScreenshot(d, QStringLiteral("saved_setup_save_as_") + d->EditField1()->Text());
            if (!name.isNull())
                d->EditField1()->setText(name);
            userKey(d->EditField1(), Qt::Key_Return, QStringLiteral("\r"));
        });
    }
    enum class Answer { Return, Escape, Replace };
    // The question: what it said and which button Return presses go to `asked`.
    void answer(ModalUser& user, Answer how)
    {
        user.then<QMessageBox>([this, how](QMessageBox* box) {
            asked << box->text();
            defaults << (box->defaultButton() ? box->defaultButton()->text() : QString());
            if (asked.size() == 1)
                saveScreenshot(box, QStringLiteral("saved_setup_replace_question"));
            if (how == Answer::Replace) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QLatin1String("Replace"))
                        userClick(b);
                return;
            }
            QTest::keyClick(box, how == Answer::Return ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
    // File > Load Setup, choosing the row of that name.
    static void loadInTheWindow(const QString& name)
    {
        ModalUser user;
        user.then<SavedSetupLoad>([name](SavedSetupLoad* d) {
            d->PopupMenu1()->setListIndex(rowsOf(d->PopupMenu1()).indexOf(name));
            userClick(d->PushButton1());
        });
        app::serviceHooks().showSavedSetupLoad();
    }
    static watermark* editorWith(const QString& text)
    {
        watermark* w = watermark::instance();
        activate(w);
        w->WaterField()->setText(text);
        return w;
    }

    QStringList asked;
    QStringList defaults;
    GuiRunners gui;
    // After the runners: messages are collected, not shown.
    platform::MsgCapture messages;

private:
    app::ServiceHooks hooks_;
};

} // namespace

// The editor shows one setup, File > Load Setup makes another current: Save
// asks for a name, never offering the loaded one, and Return writes the
// editor's own.
TEST_F(ReplaceTest, AfterALoadElsewhereSaveNeverOffersTheLoadedSetupsName)
{
    const struct {
        const char* way;
        bool onStartUpSetup; // else on no setup file
        bool viaBar;
        const char* shown;
        const char* typed; // null: Return on what is shown
        const char* written;
    } cases[] = {
        {"the window's Save, on the start-up setup", true, false, "DefaultWatermark", nullptr, "DefaultWatermark.swlss"},
        {"the bar's Save, on the start-up setup", true, true, "DefaultWatermark", nullptr, "DefaultWatermark.swlss"},
        {"the window's Save, on no setup file", false, false, "", "Mine", "Mine.swlss"},
        {"the bar's Save, on no setup file", false, true, "", "Mine", "Mine.swlss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("start"));
        put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
        QFile::remove(library() + QStringLiteral("/Mine.swlss"));
        settings::appCore().WMfilePath.clear();
        if (c.onStartUpSetup)
            WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark"));
        watermark* w = editorWith(QStringLiteral("edited"));
        loadInTheWindow(QStringLiteral("Portrait"));
        ASSERT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));

        QString shown = QStringLiteral("(not asked)");
        {
            ModalUser user;
            nameAndReturn(user, c.typed ? QString::fromUtf8(c.typed) : QString(), &shown);
            userClick(c.viaBar ? static_cast<QWidget*>(w->SaveBevelButton()) : w->SaveButton1());
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("portrait"));
        EXPECT_EQ(textIn(QString::fromUtf8(c.written)), QStringLiteral("edited"));
        EXPECT_EQ(settings::appCore().WMfilePath, library() + QLatin1Char('/') + QString::fromUtf8(c.written));
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
        delete watermark::current();
        settle();
    }
}

// The name of another saved setup asks; Return and Escape keep it, only
// Replace writes it. Every opener of the name window.
TEST_F(ReplaceTest, AnotherSetupsNameAsksBeforeReplacingIt)
{
    const auto inEditor = [](auto button) {
        return [button] {
            watermark* w = editorWith(QStringLiteral("edited"));
            userClick((w->*button)());
        };
    };
    // The editor shows Land while another setup became current.
    const auto inEditorAfterALoad = [](auto button) {
        return [button] {
            watermark* w = editorWith(QStringLiteral("edited"));
            WaterVars::SavedSetupsLoadIndividual(QStringLiteral("DefaultWatermark"));
            userClick((w->*button)());
        };
    };
    const auto fromTheMenu = [](std::function<void()> app::ServiceHooks::*hook) {
        return [hook] {
            WaterVars::W1Text = QStringLiteral("edited");
            (app::serviceHooks().*hook)();
        };
    };
    const struct {
        const char* way;
        std::function<void()> open;
        const char* shown;
    } cases[] = {
        {"the bar's New", inEditor(&watermark::NewBevelbutton), ""},
        {"the bar's Save", inEditorAfterALoad(&watermark::SaveBevelButton), "Land"},
        {"the window's Save", inEditorAfterALoad(&watermark::SaveButton1), "Land"},
        {"File > New Setup", fromTheMenu(&app::ServiceHooks::showSavedSetupSave), ""},
        {"File > Save Setup", fromTheMenu(&app::ServiceHooks::showSavedSetupSaveNamed), "Land"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        put(QStringLiteral("DefaultWatermark.swlss"), QStringLiteral("start"));
        put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
        put(QStringLiteral("Land.swlss"), QStringLiteral("land"));
        WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Land"));
        asked.clear();
        defaults.clear();

        QString shown;
        QStringList kept;
        {
            ModalUser user;
            nameAndReturn(user, QStringLiteral("Portrait"), &shown);
            answer(user, Answer::Return);
            const auto stillThere = [&](SavedSetupSave* d) {
                kept << textIn(QStringLiteral("Portrait.swlss"));
                EXPECT_EQ(d->EditField1()->Text(), QStringLiteral("Portrait"));
                userKey(d->EditField1(), Qt::Key_Return, QStringLiteral("\r"));
            };
            user.then<SavedSetupSave>(stillThere);
            answer(user, Answer::Escape);
            user.then<SavedSetupSave>(stillThere);
            answer(user, Answer::Replace);
            c.open();
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(asked, QStringList(3, replaceQuestion("Portrait")));
        EXPECT_EQ(defaults, QStringList(3, QStringLiteral("Cancel")));
        EXPECT_EQ(kept, QStringList(2, QStringLiteral("portrait")));
        EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("edited"));
        EXPECT_EQ(settings::appCore().WMfilePath, library() + QStringLiteral("/Portrait.swlss"));
        EXPECT_EQ(WaterVars::W1Text, QStringLiteral("edited"));
        EXPECT_EQ(textIn(QStringLiteral("Land.swlss")), QStringLiteral("land"));
        EXPECT_EQ(files(), (QStringList{"DefaultWatermark.swlss", "Land.swlss", "Portrait.swlss"}));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
        delete watermark::current();
        settle();
    }
}

// Portrait.swlss and portrait.swlss copied in from elsewhere: each name is
// its own file, and a name matching a setup in letter case only is that
// setup.
TEST_F(ReplaceTest, NamesThatDifferInLetterCaseOnly)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("upper"));
    put(QStringLiteral("portrait.swlss"), QStringLiteral("lower"));
    loadInTheWindow(QStringLiteral("portrait"));
    ASSERT_EQ(WaterVars::W1Text, QStringLiteral("lower"));

    // Save Setup and Return write the setup loaded, unasked.
    WaterVars::W1Text = QStringLiteral("lower, changed");
    QString shown;
    {
        ModalUser user;
        nameAndReturn(user, QString(), &shown);
        app::serviceHooks().showSavedSetupSaveNamed();
    }
    EXPECT_EQ(shown, QStringLiteral("portrait"));
    EXPECT_EQ(textIn(QStringLiteral("portrait.swlss")), QStringLiteral("lower, changed"));
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("upper"));

    // The other one's exact name asks.
    {
        ModalUser user;
        nameAndReturn(user, QStringLiteral("Portrait"));
        answer(user, Answer::Escape);
        user.then<SavedSetupSave>([](SavedSetupSave* d) { userKey(d->EditField1(), Qt::Key_Escape); });
        app::serviceHooks().showSavedSetupSaveNamed();
    }
    EXPECT_EQ(asked, QStringList{replaceQuestion("Portrait")});
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("upper"));

    // A name neither has exactly is the first of them: asked about by its
    // own name, and replaced rather than joined by a third file.
    asked.clear();
    WaterVars::W1Text = QStringLiteral("new");
    {
        ModalUser user;
        nameAndReturn(user, QStringLiteral("PORTRAIT"));
        answer(user, Answer::Replace);
        app::serviceHooks().showSavedSetupSave();
    }
    EXPECT_EQ(asked, QStringList{replaceQuestion("Portrait")});
    EXPECT_EQ(files(), (QStringList{"Portrait.swlss", "portrait.swlss"}));
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("new"));
    EXPECT_EQ(textIn(QStringLiteral("portrait.swlss")), QStringLiteral("lower, changed"));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

// The manager's Add saves the current setup under a typed name: another
// setup's name asks, its own does not.
TEST_F(ReplaceTest, TheManagersAddAsksToo)
{
    put(QStringLiteral("Portrait.swlss"), QStringLiteral("portrait"));
    put(QStringLiteral("Land.swlss"), QStringLiteral("land"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Land"));
    WaterVars::W1Text = QStringLiteral("edited");
    const auto add = [](const QString& name) {
        return [name](SavedSetupWin* m) {
            m->SSAddText()->setText(name);
            userClick(m->SSAddButton());
        };
    };
    {
        ModalUser user;
        user.then<SavedSetupWin>(add(QStringLiteral("portrait")));
        answer(user, Answer::Return);
        user.then<SavedSetupWin>(add(QStringLiteral("Land")));
        app::serviceHooks().showSavedSetupManager(nullptr);
    }
    EXPECT_EQ(asked, QStringList{replaceQuestion("Portrait")});
    EXPECT_EQ(textIn(QStringLiteral("Portrait.swlss")), QStringLiteral("portrait"));
    EXPECT_EQ(textIn(QStringLiteral("Land.swlss")), QStringLiteral("edited"));
    EXPECT_EQ(files(), (QStringList{"Land.swlss", "Portrait.swlss"}));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}
