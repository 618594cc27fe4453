/*
 * Checks loading and saving of setup files through the application core. PrefsSaveAllXML1 writes
 * to WMfilePath and asks for a name when that is empty, whereas PrefsSaveAllXML asks even when a
 * file is current. PrefsLoadAllXML1 reads a given file without making it current; PrefsLoadAllXML
 * asks for one, reads it and makes it current. Lambdas answer the dialogs, messages are captured
 * and window titles are collected, so no user is needed. The StartUp test stands apart and runs
 * the whole start in the platform's data folder.
 */
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/special_folders.h"
#include "settings/library.h"
#include "settings_test_support.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray creatorOf(const QString& path) { return platform::getXattr(path, "user.mac.creator"); }
// User attributes depend on the file system, so this tries one on the file itself and leaves it
// there. Where that fails, the creator check is skipped and the test can still pass.
bool xattrsWork(const QString& path) { return platform::setXattr(path, "user.test", "1") && !platform::getXattr(path, "user.test").isEmpty(); }

} // namespace

class SetupLoadSaveTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        app().CreateLoadSettingXMLonOpen();
        app().setTitleSink([this](const QString& title) { titles << title; });
    }
    void TearDown() override
    {
        // The sink captures this fixture, while the core is shared between tests, so it must be
        // taken out before the fixture is destroyed. A later title would otherwise be added to a
        // dead list.
        app().setTitleSink({});
        SettingsTest::TearDown();
    }
    QStringList titles;
};

TEST_F(SetupLoadSaveTest, AFileThatCannotBeReadChangesNothing)
{
    const QString none = dataFolder + QStringLiteral("/none.swlss");
    const QString folder = dataFolder + QStringLiteral("/folder.swlss");
    QDir().mkpath(folder);
    const struct {
        platform::FolderItem file;
        QString said;
    } cases[] = {
        {platform::FolderItem(none),
         QStringLiteral("Error in PrefsLoadAllXML1: the setup file \"%1\" cannot be read (No such file or directory)").arg(none)},
        {platform::FolderItem(), QStringLiteral("Error in PrefsLoadAllXML1")},
        {platform::FolderItem(folder), QStringLiteral("Error in PrefsLoadAllXML1: the setup file \"%1\" is a folder").arg(folder)},
    };
    for (const auto& c : cases) {
        platform::MsgCapture capture;
        app().PrefsLoadAllXML1(c.file);
        EXPECT_EQ(capture.messages, QStringList{c.said}) << c.file.path().toStdString();
        // Loading turns this flag off as part of its reset, so finding it still on shows that the
        // failed load stopped before that.
        EXPECT_TRUE(Prefs::PreviewAfterCreation);
    }
}

TEST_F(SetupLoadSaveTest, LoadingResetsThenAppliesTheFile)
{
    const QString path = dataFolder + QStringLiteral("/a.swlss");
    platform::MsgCapture capture;

    testing_support::writeAll(path, "");
    app().PrefsLoadAllXML1(platform::FolderItem(path));
    EXPECT_FALSE(Prefs::PreviewAfterCreation);
    EXPECT_EQ(WaterVars::W2Text, QStringLiteral(" "));

    // A byte-order mark, line feeds, letter case and strangers change nothing of the meaning.
    WaterVars::W2Text = QStringLiteral("kept");
    testing_support::writeAll(path, "\xEF\xBB\xBF<W1Text>Hi \xC3\xBC</W1Text>\r\n<w1bold>true</W1BOLD>\r\n<Other>x</Other>\n");
    app().PrefsLoadAllXML1(platform::FolderItem(path));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("Hi ü"));
    EXPECT_TRUE(WaterVars::W1Bold);
    EXPECT_EQ(WaterVars::W2Text, QStringLiteral("kept"));
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_TRUE(app().WMfilePath.isEmpty());
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(SetupLoadSaveTest, SaveDialogNamesTheNewCurrentSetup)
{
    QList<platform::SaveFileRequest> asked;
    QString answer;
    platform::DialogRunners runners;
    // The lambda reads the answer when it is called, so each step picks the reply by setting it
    // beforehand. Left unset, it stands for a cancelled dialog.
    runners.saveFile = [&](const platform::SaveFileRequest& r) { asked << r; return answer; };
    platform::ScopedDialogs dialogs(runners);
    platform::MsgCapture capture;

    // No current file: saving asks, and cancelling changes nothing.
    app().PrefsSaveAllXML1();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Enter a name for this watermark"));
    EXPECT_EQ(asked[0].title, QStringLiteral("Save your watermark"));
    EXPECT_EQ(asked[0].suggestedName, QStringLiteral("DefaultWatermark.swlss"));
    EXPECT_EQ(asked[0].initialFolder, library());
    EXPECT_TRUE(app().WMName.isEmpty());
    EXPECT_TRUE(app().WMfilePath.isEmpty());
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files), QStringList());

    answer = dataFolder + QStringLiteral("/Summer.swlss");
    app().PrefsSaveAllXML();
    EXPECT_EQ(app().WMName, QStringLiteral("Summer.swlss"));
    EXPECT_EQ(app().WMfilePath, answer);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Stampwell - Summer.swlss")});
    const QByteArray written = testing_support::readAll(answer);
    EXPECT_TRUE(written.startsWith("<W1Text>"));
    EXPECT_TRUE(written.endsWith("\r"));
    EXPECT_EQ(QString::fromUtf8(written), WaterVars::CreateSaveSettingXML());
    if (xattrsWork(answer)) {
        EXPECT_EQ(creatorOf(answer), QByteArray("QORD"));
    }

    // A name typed without the extension is used as typed.
    answer = dataFolder + QStringLiteral("/Winter");
    app().PrefsSaveAllXML();
    // The dialog opens although Summer.swlss is already current, and offers that name instead of
    // the default one.
    EXPECT_EQ(asked.last().suggestedName, QStringLiteral("Summer.swlss"));
    EXPECT_EQ(app().WMName, QStringLiteral("Winter"));
    EXPECT_TRUE(QFile::exists(answer));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SetupLoadSaveTest, SavingTheCurrentFileMakesItWritable)
{
    const QString path = dataFolder + QStringLiteral("/Current.swlss");
    testing_support::writeAll(path, "old");
    // The file now denies writing even to its owner, so saving has to add that right, and it must
    // still be there afterwards.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    app().WMName = QStringLiteral("Current.swlss");
    app().WMfilePath = path;
    WaterVars::W1Text = QStringLiteral("edited");

    platform::MsgCapture capture;
    app().PrefsSaveAllXML1();
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(testing_support::readAll(path).startsWith("<W1Text>edited</W1Text>\r"));
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(SetupLoadSaveTest, AFailedWriteLeavesTheOldFileWhole)
{
    const QString path = dataFolder + QStringLiteral("/Current.swlss");
    const QByteArray old = "<W1Text>old</W1Text>\r";
    testing_support::writeAll(path, old);
    platform::DialogRunners runners;
    // Both ways of saving must reach the same file: PrefsSaveAllXML1 takes the current path,
    // PrefsSaveAllXML gets it from this answer. That is why the same message is expected twice.
    runners.saveFile = [&](const platform::SaveFileRequest&) { return path; };
    platform::ScopedDialogs dialogs(runners);

    platform::MsgCapture capture;
    {
        // The limit covers the whole process, so it is held just for this block. Its 200 bytes are
        // far fewer than the 85 elements of a setup need, while the old file has 21.
        FileSizeLimit tiny(200);
        app().WMfilePath = path;
        app().PrefsSaveAllXML1();
        app().PrefsSaveAllXML();
    }
    const QString message = QStringLiteral("PrefsSaveAllXML unable to write to ") + path;
    EXPECT_EQ(capture.messages, (QStringList{message, message}));
    EXPECT_EQ(testing_support::readAll(path), old);
    // Hidden files are listed too, so a half-written temporary file left beside the setup would
    // show up.
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Current.swlss")});
}

TEST_F(SetupLoadSaveTest, AHostileFileOfTheLargestReadableSizeIsRead)
{
    // Hundreds of thousands of different elements without closing tags, each
    // padded so that the next one still starts at its "<", then one good
    // element: the largest file the reader accepts.
    QByteArray text;
    const QByteArray last = "<W1Text>read</W1Text>\r";
    for (int i = 0; text.size() < 16 * 1024 * 1024 - 64; ++i) {
        // The padding is as long as the missing closing tag: for "n0" that is 2 + 3 = 5
        // characters. A reader that searched the rest of the text for each of these tags would
        // need steps growing with the square of the size.
        const QByteArray name = "n" + QByteArray::number(i);
        text += "<" + name + ">" + QByteArray(name.size() + 3, 'x');
    }
    text.truncate(text.lastIndexOf('<'));
    text += last;
    ASSERT_LE(text.size(), 16 * 1024 * 1024);
    const QString path = dataFolder + QStringLiteral("/DefaultWatermark.swlss");
    testing_support::writeAll(path, text);

    platform::MsgCapture capture;
    app().PrefsLoadAllXML1(platform::FolderItem(path));
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("read"));
}

TEST_F(SetupLoadSaveTest, AValueHoldingItsOwnClosingTagIsNotSaved)
{
    const QString path = dataFolder + QStringLiteral("/Current.swlss");
    const QByteArray old = "<W1Text>old</W1Text>\r";
    platform::DialogRunners runners;
    runners.saveFile = [&](const platform::SaveFileRequest&) { return path; };
    platform::ScopedDialogs dialogs(runners);
    // Refused before the save dialog, with the field named as the editor does.
    const struct {
        QString* field;
        const char* value;
        const char* message;
    } cases[] = {
        {&WaterVars::W1Text, "a</W1Text>b", "Text 1 cannot be saved: it holds \"</W1Text>\"."},
        {&WaterVars::W2Text, "</w2TEXT>", "Text 2 cannot be saved: it holds \"</w2TEXT>\"."},
        {&WaterVars::nonvisual_comment, "x</nonvisual_comment>",
         "The file comment cannot be saved: it holds \"</nonvisual_comment>\"."},
        {&WaterVars::WiPath, "/no/such</WiPath>.png", "The picture of image 1 cannot be saved: it holds \"</WiPath>\"."},
    };
    // Values are written without escaping, so one that holds its own closing tag could not be told
    // from the end of its element. Letter case makes no difference: "</w2TEXT>" is refused for
    // W2Text and quoted as typed.
    for (const auto& c : cases) {
        const QString message = QString::fromUtf8(c.message);
        testing_support::writeAll(path, old);
        *c.field = QString::fromUtf8(c.value);
        platform::MsgCapture capture;
        app().WMfilePath = path;
        app().PrefsSaveAllXML1();
        app().PrefsSaveAllXML();
        EXPECT_EQ(capture.messages, (QStringList{message, message})) << c.value;
        EXPECT_EQ(testing_support::readAll(path), old) << c.value;
        // A refusal leaves the typed value in the field. It is cleared afterwards so that the next
        // row's message is about its own field.
        EXPECT_EQ(*c.field, QString::fromUtf8(c.value));
        *c.field = QString();
    }

    // Another element's closing tag, or its own without the slash, is kept as it is.
    WaterVars::W1Text = QStringLiteral("</W2Text><W1Text>");
    platform::MsgCapture capture;
    app().PrefsSaveAllXML1();
    EXPECT_TRUE(capture.messages.isEmpty());
    // Cleared so that the value checked at the end must have come from the file.
    WaterVars::W1Text.clear();
    app().PrefsLoadAllXML1(platform::FolderItem(path));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("</W2Text><W1Text>"));
}

TEST_F(SetupLoadSaveTest, OpenDialogLoadsThePickedFile)
{
    const QString path = dataFolder + QStringLiteral("/Summer.swlss");
    testing_support::writeAll(path, "<W1Text>sun</W1Text>\r");
    QStringList types;
    QString answer;
    platform::DialogRunners runners;
    runners.openFile = [&](const platform::OpenFileRequest& r) { types = r.fileTypes; return answer; };
    platform::ScopedDialogs dialogs(runners);

    app().PrefsLoadAllXML();
    EXPECT_EQ(types, QStringList{QStringLiteral("anytype")});
    // The answer is still unset, which cancels the dialog; the flag left on shows that no load
    // took place.
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    EXPECT_TRUE(app().WMfilePath.isEmpty());

    answer = path;
    app().PrefsLoadAllXML();
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("sun"));
    EXPECT_EQ(app().WMName, QStringLiteral("Summer.swlss"));
    EXPECT_EQ(app().WMfilePath, path);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Stampwell - Summer.swlss")});
}

TEST(StartUp, DefaultSetupThenOptionsFile)
{
    settings::resetModel();
    const QString data = platform::dataFolder();
    // Emptied first, so files from an earlier run cannot count as stored settings.
    QDir(data).removeRecursively();
    QDir().mkpath(data + QStringLiteral("/watermark"));
    // Taken once and used again after later resets, so the test relies on resetModel keeping the
    // same core object.
    settings::AppCore& app = settings::appCore();

    // Nothing stored yet: factory defaults only.
    app.OpenSettings();
    EXPECT_EQ(Prefs::appStoreFolder.path(), data);
    EXPECT_EQ(app.KCr, QStringLiteral("\r"));
    EXPECT_EQ(app.WMName, QStringLiteral("DefaultWatermark.swlss"));
    EXPECT_TRUE(app.WMfilePath.isEmpty());
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    EXPECT_EQ(WaterVars::W1Transparency, 255);

    // The default setup is found whatever the letter case of its name.
    const QString setup = data + QStringLiteral("/watermark/defaultwatermark.SWLSS");
    testing_support::writeAll(setup, "<W1Text>mine</W1Text>\r");
    // Resetting the model stands in for closing the program: what the next start knows has to come
    // from the files.
    settings::resetModel();
    app.OpenSettings();
    EXPECT_EQ(app.WMfilePath, setup);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("mine"));
    EXPECT_FALSE(Prefs::PreviewAfterCreation);

    // Editing and saving the default setup comes back at the next start;
    // the options file, read last, wins.
    WaterVars::W1Text = QStringLiteral("edited");
    app.PrefsSaveAllXML1();
    // Loading the setup turns the flag off, so finding it on at the end shows that the options
    // were read afterwards. The element's name ends in a space, in the opening and the closing tag
    // alike.
    testing_support::writeAll(data + QStringLiteral("/swl_options"), "<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >\r");
    settings::resetModel();
    app.OpenSettings();
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("edited"));
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    // There is no fixture here to clean up, so the test resets the shared model itself.
    settings::resetModel();
}
