// The program's message boxes, questions and file dialogs as the GUI shows
// them: wide enough for their title, over the window they belong to, and a
// dialog's prompt above its folder view.
#include "gui_runner_support.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/placement.h"
#include "shell_window_support.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// Raises a dialog through the installed runners; once it is up, `look` sees
// it and it is closed, so no test waits on a user.
void whileShown(const std::function<void()>& raise, const std::function<void(QWidget*)>& look)
{
    bool looked = false;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        const auto close = qScopeGuard([shown] {
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
        });
        looked = true;
        look(shown);
    });
    raise();
    EXPECT_TRUE(looked);
}

platform::Question replaceQuestion()
{
    platform::Question q;
    q.message = QStringLiteral("Replace?");
    q.actionCaption = QStringLiteral("Replace");
    return q;
}

// The requests the program makes, built field by field.
const QString kFolderTitle = QStringLiteral("New Folder for watermarked folder");
const QString kFolderPrompt = QStringLiteral("Select where to put the output watermarked images folder?");
const QString kSaveTitle = QStringLiteral("Watermark and save as New JPEG");
const QString kSavePrompt = QStringLiteral("Choose where to save the JPEG to");
const QString kOpenTitle = QStringLiteral("Select the default image file");

platform::OpenFileRequest openRequest(const QStringList& types = {}, const QString& at = {})
{
    platform::OpenFileRequest r;
    r.title = kOpenTitle;
    r.fileTypes = types;
    r.initialFolder = at;
    return r;
}

platform::SaveFileRequest saveRequest(const QString& name = {}, const QString& folder = {})
{
    platform::SaveFileRequest r;
    r.prompt = kSavePrompt;
    r.title = kSaveTitle;
    r.fileTypes = {QStringLiteral("image/jpeg")};
    r.suggestedName = name;
    r.initialFolder = folder;
    return r;
}

platform::FolderRequest folderRequest()
{
    platform::FolderRequest r;
    r.title = kFolderTitle;
    r.prompt = kFolderPrompt;
    return r;
}

QRect screenArea(const QWidget* w) { return w->screen()->availableGeometry(); }

// The real runners, with a window of the test's own as the main window.
class GuiRunnersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setMainWindowSource([this]() -> QWidget* { return &main; });
        main.setWindowTitle(QStringLiteral("Stampwell by QOR Design"));
        main.setGeometry(140, 90, 460, 380);
        activate(&main);
    }
    void TearDown() override { setMainWindowSource(nullptr); }

    // Where a window of this size over `owner` belongs: centred on the
    // owner's top edge, on its screen.
    static void expectOver(const QWidget* shown, const QWidget* owner)
    {
        ASSERT_TRUE(shown);
        const QRect at = shown->geometry();
        const QRect over = owner->geometry();
        EXPECT_EQ(at.topLeft(), sheetPosition(at.size(), over, screenArea(owner))) << shown->windowTitle().toStdString();
        if (at.width() <= over.width()) {
            EXPECT_EQ(at.top(), over.top());
            EXPECT_LE(std::abs(at.center().x() - over.center().x()), 1);
        }
    }

    GuiRunners gui;
    QWidget main;
};

TEST_F(GuiRunnersTest, BoxesAreWideEnoughForTheirTitle)
{
    const int needed = MessageBox::titleBarWidth(QStringLiteral("Stampwell"), QApplication::font());
    // The title bar's own font is bold and larger, and the icon and buttons
    // beside the title take room as well.
    EXPECT_GT(needed, QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Stampwell")) + 100);
    const auto lookAtBox = [&](const QString& text) {
        return [&, text](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Stampwell"));
            EXPECT_EQ(box->text(), text);
            EXPECT_GE(box->width(), needed);
            // A box only answers: no minimise or zoom box beside the title.
            EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            saveScreenshot(box, QStringLiteral("message_box_") + QString::number(text.size()));
        };
    };
    for (const QString& text : {QStringLiteral("Done"), QStringLiteral("unable to open picture")})
        whileShown([&] { platform::MsgBox(text); }, lookAtBox(text));
    whileShown(
        [] { platform::ask(replaceQuestion()); },
        lookAtBox(QStringLiteral("Replace?")));
}

TEST_F(GuiRunnersTest, EveryBoxAndDialogOpensOverTheWindowItBelongsTo)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"message", [] { platform::MsgBox(QStringLiteral("please Configure your Watermark First")); }},
        {"question",
         [] { platform::ask(replaceQuestion()); }},
        {"open", [] { platform::openFileDialog(openRequest()); }},
        {"save", [] { platform::saveFileDialog(saveRequest()); }},
        {"folder", [] { platform::selectFolderDialog(folderRequest()); }},
    };
    QDialog sheet(&main);
    sheet.setWindowTitle(QStringLiteral("a sheet"));
    sheet.setGeometry(260, 150, 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The active window.
        whileShown(c.raise, [&](QWidget* shown) {
            expectOver(shown, &main);
            EXPECT_EQ(shown->parentWidget(), &main);
        });
        // The modal window on top, when one is up.
        sheet.open();
        whileShown(c.raise, [&](QWidget* shown) { expectOver(shown, &sheet); });
        sheet.reject();
        // The main window, when no window is active.
        QApplication::setActiveWindow(nullptr);
        whileShown(c.raise, [&](QWidget* shown) { expectOver(shown, &main); });
        activate(&main);
    }
}

TEST_F(GuiRunnersTest, WithoutAnyWindowABoxIsCentredOnTheScreen)
{
    main.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(dialogOwner(), nullptr);
    whileShown([] { platform::MsgBox(QStringLiteral("Done")); }, [](QWidget* shown) {
        ASSERT_TRUE(shown);
        const QRect area = screenArea(shown);
        EXPECT_LE(std::abs(shown->geometry().center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(shown->geometry().center().y() - area.center().y()), 1);
    });
}

// What a file dialog shows of a request with a long prompt.
void expectPromptAboveTheFolderView(QFileDialog* dialog, const QString& title, const QString& prompt)
{
    EXPECT_EQ(dialog->windowTitle(), title);
    auto* promptLabel = dialog->findChild<QLabel*>(QStringLiteral("promptLabel"));
    ASSERT_TRUE(promptLabel);
    EXPECT_EQ(promptLabel->text(), prompt);
    EXPECT_TRUE(promptLabel->isVisible());
    EXPECT_NE(dialog->labelText(QFileDialog::FileName), prompt);
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(list && tree && field);
    QWidget* view = list->isVisible() ? static_cast<QWidget*>(list) : tree;
    const auto top = [dialog](QWidget* w) { return w->mapTo(dialog, QPoint(0, 0)).y(); };
    EXPECT_LE(top(promptLabel) + promptLabel->height(), top(view));
    // The path box keeps its width, at the smallest size and a larger one.
    for (const QSize size : {dialog->minimumSizeHint(), QSize(900, 600)}) {
        dialog->resize(size);
        QApplication::processEvents();
        EXPECT_GE(field->width(), dialog->width() * 2 / 5) << size.width();
        EXPECT_GE(field->width(), FileDialog::kFieldCharacters * QFontMetrics(field->font()).averageCharWidth());
        saveScreenshot(dialog, dialog->acceptMode() == QFileDialog::AcceptSave
                                   ? QStringLiteral("save_dialog_%1").arg(size.width())
                                   : QStringLiteral("folder_dialog_%1").arg(size.width()));
    }
}

TEST_F(GuiRunnersTest, TheFolderDialogShowsItsPromptAboveTheFolderView)
{
    whileShown([] { platform::selectFolderDialog(folderRequest()); }, [](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        expectPromptAboveTheFolderView(dialog, kFolderTitle, kFolderPrompt);
    });
}

TEST_F(GuiRunnersTest, TheSaveDialogShowsItsPromptAboveTheFolderView)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("photos"));
    whileShown([&] { platform::saveFileDialog(saveRequest(QStringLiteral("shot.jpg"), folder)); },
               [&](QWidget* shown) {
                   auto* dialog = qobject_cast<QFileDialog*>(shown);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
                   EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                             QStringLiteral("shot.jpg"));
                   EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
                   expectPromptAboveTheFolderView(dialog, kSaveTitle, kSavePrompt);
               });
}

// The folder dialog starts where it is asked, and where it may answer a new
// folder, a typed name of one that does not exist yet is its answer (the
// output folder is then made) rather than "Directory not found"; a folder
// in one that does not exist is still refused, and so is any folder that
// does not exist where the dialog only picks existing ones.
TEST_F(GuiRunnersTest, TheFolderDialogTakesATypedNewFolder)
{
    const QString parent = testing_support::freshFolder(QStringLiteral("outputs"));
    const struct {
        const char* what;
        bool mayBeNew;
        QString typed;
        QString answer;
        bool refused;
    } cases[] = {
        {"a new name", true, QStringLiteral("out-gui"), parent + QStringLiteral("/out-gui"), false},
        {"a new path", true, parent + QStringLiteral("/out two"), parent + QStringLiteral("/out two"), false},
        {"a folder there is", true, parent, parent, false},
        {"a new folder in a missing one", true, QStringLiteral("missing/out"), QString(), true},
        {"a new name where only folders there are count", false, QStringLiteral("out-gui"), QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FolderRequest request = folderRequest();
        request.initialFolder = parent;
        request.mayBeNew = c.mayBeNew;
        QStringList refusals;
        bool typed = false;
        // Qt's refusal is a message box over the dialog; once it is answered
        // the dialog is still up and is cancelled.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                refusals << box->text();
                box->accept();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && typed) {
                dialog->reject();
            }
        });
        watch.start(20);
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(parent).canonicalPath());
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            field->setText(c.typed);
            typed = true;
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(platform::selectFolderDialog(request), c.answer);
        EXPECT_EQ(refusals.size(), c.refused ? 1 : 0) << refusals.join(u'|').toStdString();
    }
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()); // the caller makes it
}

TEST_F(GuiRunnersTest, TheOpenDialogStartsWhereItIsAsked)
{
    const QString folder = testing_support::freshFolder(QStringLiteral("marks"));
    testing_support::writeAll(folder + QStringLiteral("/logo.png"), "x");
    whileShown([&] { platform::openFileDialog(openRequest({QStringLiteral("image/png")}, folder + "/logo.png")); },
               [&](QWidget* shown) {
                   auto* dialog = qobject_cast<QFileDialog*>(shown);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->windowTitle(), kOpenTitle);
                   EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
                   EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("promptLabel")), nullptr);
               });
}

} // namespace
