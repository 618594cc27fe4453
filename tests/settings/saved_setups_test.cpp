/*
 * Checks how setups are listed, saved, loaded and deleted as files of one library folder, by name
 * and by file. A test usually puts files into the folder, calls the WaterVars or settings
 * functions, and then compares four things: the files on disk, the setup list, the current path in
 * WMfilePath and the messages shown. The model is global state, so the fixture prepares it before
 * a test body, and a test that resets it halfway has to repeat that preparation. Refused actions
 * matter as much as successful ones here: they must leave disk, list and model as they were.
 */
#include "platform/msgbox.h"
#include "settings/library.h"
#include "settings/setup_refusal.h"
#include "settings_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

// Messages are captured from the moment the fixture is built, so a test can compare their exact
// texts and also prove that an action stayed silent.
class SavedSetupsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base goes first. A test that calls freshModel() later must call
        // CreateLoadSettingXMLonOpen() again too, as the closing tag test does.
        SettingsTest::SetUp();
        app().CreateLoadSettingXMLonOpen();
    }
    // Makes the library folder on demand and not in SetUp(), because some tests need it to be
    // absent at the start. The default text is a minimal setup of one element, for tests where the
    // content does not matter.
    void put(const QString& name, const QByteArray& text = "<W1Text>x</W1Text>\r")
    {
        QDir().mkpath(library());
        testing_support::writeAll(library() + QLatin1Char('/') + name, text);
    }
    // Hidden files are included so that a leftover beside the setups would show up in a
    // comparison; folders are left out. The order puts upper case before lower case, so expected
    // lists read "Land", "Portrait", "a.b".
    QStringList files() const { return QDir(library()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Messages pile up in order over the whole test, so a check in the middle sees the earlier
    // ones as well unless the list is cleared.
    platform::MsgCapture capture;
};

TEST_F(SavedSetupsTest, ListingShowsSetupFilesOnly)
{
    put(QStringLiteral("Portrait.swlss"));
    put(QStringLiteral("Logo.SWLSS"));
    put(QStringLiteral("notes.txt"));
    // No dot at all, yet the file counts as a setup and is listed under its whole name.
    put(QStringLiteral("swlss"));
    put(QStringLiteral("a.b.swlss"));
    // The shown name ends at the first ".swlss", which makes this "Big" and not "Big.swlss".
    put(QStringLiteral("Big.swlss.swlss"));
    // Holds ".swlss" but does not end in it, so it must not appear as "backup".
    put(QStringLiteral("backup.swlss.bak"));
    // A folder with the right ending is no setup.
    QDir().mkpath(library() + QStringLiteral("/old.swlss"));

    WaterVars::SavedSetupsLoad();
    EXPECT_EQ(WaterVars::SavedSetupList,
              (QStringList{"Big", "Logo", "Portrait", "a.b", "swlss"}));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, TheFirstListingMakesTheFolder)
{
    // A listing replaces the old list even when it finds nothing; without this entry an untouched
    // list would pass as well.
    WaterVars::SavedSetupList = QStringList{QStringLiteral("stale")};
    WaterVars::SavedSetupsLoad();
    EXPECT_TRUE(QFileInfo(library()).isDir());
    EXPECT_TRUE(WaterVars::SavedSetupList.isEmpty());
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, AFolderThatCannotBeMadeStopsEverything)
{
    // A plain file under the folder's name makes creating the folder fail, whatever rights the
    // test runs with.
    testing_support::writeAll(library(), "a file where the folder should be");
    WaterVars::SavedSetupList = QStringList{QStringLiteral("kept")};
    WaterVars::SavedSetupsLoad();
    WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Portrait"));
    const QString message = QStringLiteral("unable to open watermark folder, make sure writeable,  aborting");
    // One message for each of the three calls: each gives up at the folder check, before it
    // touches the list or the current path.
    EXPECT_EQ(capture.messages, (QStringList{message, message, message}));
    EXPECT_EQ(WaterVars::SavedSetupList, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(app().WMfilePath.isEmpty());
}

TEST_F(SavedSetupsTest, SavingWritesAndNamesTheFile)
{
    WaterVars::W1Text = QStringLiteral("portrait text");
    WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
    const QString portrait = library() + QStringLiteral("/Portrait.swlss");
    EXPECT_EQ(app().WMfilePath, portrait);
    // The file is exactly the model's XML in UTF-8, with nothing added around it.
    EXPECT_EQ(QString::fromUtf8(testing_support::readAll(portrait)), WaterVars::CreateSaveSettingXML());
    EXPECT_TRUE(platform::getXattr(portrait, "user.mac.creator").isEmpty());

    WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
    WaterVars::SavedSetupsSave(QStringLiteral("Land.swlss"));
    WaterVars::SavedSetupsSave(QStringLiteral("a.b"));
    // A save appends the name as it was given and does not look for duplicates, so "Portrait"
    // stands twice and "Land.swlss" keeps its ending until the next listing.
    EXPECT_EQ(WaterVars::SavedSetupList, (QStringList{"Portrait", "Portrait", "Land.swlss", "a.b"}));
    // Saving does not double an ending that is already there: "Land.swlss" stays as it is, while
    // "a.b" gets one. Loading by name differs, as the next test shows.
    EXPECT_EQ(files(), (QStringList{"Land.swlss", "Portrait.swlss", "a.b.swlss"}));
    EXPECT_TRUE(app().WMName.isEmpty());

    WaterVars::SavedSetupsLoad();
    // The listing is rebuilt from the folder, which removes the duplicate and cuts the ending from
    // "Land.swlss".
    EXPECT_EQ(WaterVars::SavedSetupList, (QStringList{"Land", "Portrait", "a.b"}));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, LoadingByName)
{
    put(QStringLiteral("Portrait.swlss"), "<W1Text>portrait</W1Text>\r");
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Portrait"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("portrait"));
    EXPECT_FALSE(Prefs::PreviewAfterCreation);
    EXPECT_EQ(app().WMfilePath, library() + QStringLiteral("/Portrait.swlss"));

    // The extension is always added: this looks for Portrait.swlss.swlss.
    app().WMfilePath.clear();
    // Text and path are both emptied first, so that a load which wrongly found the file would show
    // in either of them.
    WaterVars::W1Text.clear();
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Portrait.swlss"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Nothing"));
    EXPECT_TRUE(WaterVars::W1Text.isEmpty());
    EXPECT_TRUE(app().WMfilePath.isEmpty());
    // A name without a file is passed over silently; it is not an error to the user.
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, NamesIgnoreLetterCase)
{
    put(QStringLiteral("Logo.SWLSS"), "<W1Text>logo</W1Text>\r");
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("logo"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("logo"));
    // The current path takes the spelling on disk, not the one asked for, so later writes go to
    // the same file.
    EXPECT_EQ(app().WMfilePath, library() + QStringLiteral("/Logo.SWLSS"));

    // Saving "Logo" replaces that file instead of making a twin.
    WaterVars::W1Text = QStringLiteral("new logo");
    WaterVars::SavedSetupsSave(QStringLiteral("Logo"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Logo.SWLSS")});
    EXPECT_TRUE(testing_support::readAll(library() + QStringLiteral("/Logo.SWLSS")).startsWith("<W1Text>new logo<"));

    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("LOGO"));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(capture.messages.isEmpty());
}

// Setups copied in from a case-blind file system may differ in letter case
// only. Every lookup by name (start-up, load, save, delete) takes the file
// of exactly that name, else one of the same setup name, else the first in
// folder order that matches ignoring case.
TEST_F(SavedSetupsTest, ANameFindsTheFileOfExactlyThatName)
{
    // Kept in the order files() returns, because the list left after a deletion is compared with
    // it directly.
    const QStringList all = {"DEFAULTWATERMARK.swlss", "DefaultWatermark.swlss", "LOGO.swlss", "Logo.SWLSS",
                             "PORTRAIT.swlss", "Portrait.swlss", "portrait.swlss"};
    // Each file holds its own name as text 1, so the loaded text tells which of the near twins was
    // read. It runs again after each case, which overwrites one file and then deletes it.
    const auto fill = [&] {
        for (const QString& name : all)
            put(name, "<W1Text>" + name.toUtf8() + "</W1Text>\r");
    };
    fill();
    app().OpenSettings();
    // DEFAULTWATERMARK.swlss comes first in folder order, so this passes only if the exact name
    // wins over the first match.
    EXPECT_EQ(app().WMfilePath, library() + QStringLiteral("/DefaultWatermark.swlss"));

    // The three steps at work: "portrait" has a file of exactly that name. "Logo" has no
    // Logo.swlss, but Logo.SWLSS has the same setup name and wins over LOGO.swlss, although that
    // comes first. "pORTRAIT" matches neither way, so the first in folder order, PORTRAIT.swlss,
    // is taken.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Portrait", "Portrait.swlss"},
        {"portrait", "portrait.swlss"},
        {"PORTRAIT", "PORTRAIT.swlss"},
        {"pORTRAIT", "PORTRAIT.swlss"},
        {"Logo", "Logo.SWLSS"},
        {"logo", "LOGO.swlss"},
        {"defaultwatermark", "DEFAULTWATERMARK.swlss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const QString path = library() + QLatin1Char('/') + QString::fromUtf8(c.file);
        EXPECT_EQ(settings::findLibraryFile(name + QStringLiteral(".swlss")).path(), path);

        WaterVars::SavedSetupsLoadIndividual(name);
        EXPECT_EQ(app().WMfilePath, path);
        EXPECT_EQ(WaterVars::W1Text, QString::fromUtf8(c.file));

        WaterVars::W1Text = QStringLiteral("saved");
        EXPECT_EQ(WaterVars::SavedSetupsSave(name).file.path(), path);
        EXPECT_TRUE(testing_support::readAll(path).startsWith("<W1Text>saved<"));
        // An unchanged count means that the save replaced the file it found and made no new one.
        EXPECT_EQ(files().size(), all.size());

        WaterVars::SavedSetupsDeleteIndividual(name);
        // Exactly one file may go, the one that load and save also chose; its near twins must
        // survive.
        QStringList left = all;
        left.removeOne(QString::fromUtf8(c.file));
        EXPECT_EQ(files(), left);
        fill();
    }
    EXPECT_TRUE(capture.messages.isEmpty());
    // The deletions above filled the test run's trash. It is emptied so that names left there do
    // not collide with later ones.
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
}

TEST_F(SavedSetupsTest, DeletingByName)
{
    put(QStringLiteral("Portrait.swlss"));
    put(QStringLiteral("Land.swlss"));
    app().WMfilePath = library() + QStringLiteral("/Portrait.swlss");
    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Portrait"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Land.swlss")});
    // Nothing had been listed before, so this entry shows that a deletion lists the folder again
    // by itself.
    EXPECT_EQ(WaterVars::SavedSetupList, QStringList{QStringLiteral("Land")});
    // Deleting the current setup leaves its path in place. Code that writes to the current file
    // therefore has to check that it still exists, as SaveTarget does.
    EXPECT_EQ(app().WMfilePath, library() + QStringLiteral("/Portrait.swlss"));

    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Portrait"));
    QDir().mkpath(library() + QStringLiteral("/Folder.swlss"));
    // The name fits, but it belongs to a folder, and a deletion by name must not take a whole
    // folder away.
    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Folder"));
    EXPECT_TRUE(QFileInfo(library() + QStringLiteral("/Folder.swlss")).isDir());
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, NamesStayInsideTheLibrary)
{
    // Lies one level above the library, where "../victim" would lead if the name were used as a
    // path.
    testing_support::writeAll(dataFolder + QStringLiteral("/victim.swlss"), "<W1Text>outside</W1Text>\r");
    put(QStringLiteral("keep.swlss"));

    WaterVars::SavedSetupsSave(QStringLiteral("a/../../victim"));
    // Each slash becomes a colon, so "a/../../victim" turns into the single file name
    // "a:..:..:victim" and cannot leave the folder.
    EXPECT_EQ(app().WMfilePath, library() + QStringLiteral("/a:..:..:victim.swlss"));
    EXPECT_EQ(testing_support::readAll(dataFolder + QStringLiteral("/victim.swlss")), QByteArray("<W1Text>outside</W1Text>\r"));

    // Removed so that the library holds no file for this name; otherwise the load below could fill
    // in text 1 for a harmless reason.
    QFile::remove(library() + QStringLiteral("/a:..:..:victim.swlss"));
    for (const QString& name : {QStringLiteral("a/../../victim"), QStringLiteral("../victim")}) {
        WaterVars::SavedSetupsLoadIndividual(name);
        // Text 1 was empty from the start and would read "outside" if the name had reached the
        // file above the library.
        EXPECT_TRUE(WaterVars::W1Text.isEmpty());
        WaterVars::SavedSetupsDeleteIndividual(name);
        EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("/victim.swlss")));
    }
    EXPECT_TRUE(capture.messages.isEmpty());

    // A NUL cannot be part of a file name: refused, nothing changes.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    app().WMfilePath = QStringLiteral("/current.swlss");
    // The save and the deletions above have changed the list; it is emptied so that an entry added
    // by the refused save would show.
    WaterVars::SavedSetupList.clear();
    WaterVars::SavedSetupsSave(withNul);
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("unable to write watermarksaved setup")});
    EXPECT_EQ(app().WMfilePath, QStringLiteral("/current.swlss"));
    EXPECT_TRUE(WaterVars::SavedSetupList.isEmpty());
    WaterVars::SavedSetupsLoadIndividual(withNul);
    WaterVars::SavedSetupsDeleteIndividual(withNul);
    EXPECT_EQ(files(), QStringList{QStringLiteral("keep.swlss")});
    // Still the one message of the save: loading and deleting under such a name find nothing and
    // say nothing.
    EXPECT_EQ(capture.messages.size(), 1);
}

TEST_F(SavedSetupsTest, OnlyNamesTheListShowsAreUsable)
{
    // A name is usable if the listing would show the saved file under it. "a.swlss.b" would be cut
    // to "a" and "Big.swlss.swlss" to "Big", so both are refused, while one ending, as in
    // "Land.swlss", does no harm. Names that are blank or start with a dot are refused too, which
    // covers "../x".
    const struct {
        // A QString and not a C string, because one case holds a NUL, where a C string would end
        // and leave the usable name "a".
        QString name;
        bool usable;
    } cases[] = {
        {"Portrait", true},
        {" Portrait ", true},
        {"a.b", true},
        {"a.", true},
        {"Land.swlss", true},
        {"Land.SWLSS", true},
        {"swlss", true},
        {"a/b", true},
        {"", false},
        {" ", false},
        {" \t\r\n", false},
        {".", false},
        {".hidden", false},
        {".swlss", false},
        {"../x", false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {"a.swlss.b", false},
        {"Big.swlss.swlss", false},
        {"old.SWLSS backup", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::isUsableSetupName(c.name), c.usable) << c.name.toStdString();
}

TEST_F(SavedSetupsTest, SavingUnderAnUnusableNameWritesNothing)
{
    put(QStringLiteral("keep.swlss"));
    app().WMfilePath = QStringLiteral("/current.swlss");
    const QStringList names = {"", "   ", ".hidden", ".swlss", "a.swlss.b"};
    for (const QString& name : names)
        WaterVars::SavedSetupsSave(name);
    // One message per name, five in all, so no name is skipped silently or reported twice.
    EXPECT_EQ(capture.messages, QStringList(names.size(), QStringLiteral("unable to write watermarksaved setup")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("keep.swlss")});
    EXPECT_EQ(app().WMfilePath, QStringLiteral("/current.swlss"));
    EXPECT_TRUE(WaterVars::SavedSetupList.isEmpty());
}

// This name equals the ending without its dot. It must not be taken for a name that already has
// its ending: the file is "swlss.swlss", and the same name has to find it again.
TEST_F(SavedSetupsTest, ASetupNamedSwlssIsListedLoadedAndDeleted)
{
    WaterVars::W1Text = QStringLiteral("plain");
    WaterVars::SavedSetupsSave(QStringLiteral("swlss"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("swlss.swlss")});
    WaterVars::SavedSetupsLoad();
    EXPECT_EQ(WaterVars::SavedSetupList, QStringList{QStringLiteral("swlss")});
    WaterVars::W1Text.clear();
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("swlss"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("plain"));
    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("swlss"));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(capture.messages.isEmpty());
}

// A value holding its own closing tag would end its element early on the
// next read: every writer of setups refuses the setup before it writes or
// changes anything, and names the field as the setup editor does.
TEST_F(SavedSetupsTest, AValueHoldingItsOwnClosingTagIsNotSaved)
{
    const QByteArray old = "<W1Text>old</W1Text>\r";
    put(QStringLiteral("Portrait.swlss"), old);
    const QString portrait = library() + QStringLiteral("/Portrait.swlss");
    // A real file whose path holds the frame path's closing tag.
    QDir().mkpath(dataFolder + QStringLiteral("/x<"));
    // The slash inside the closing tag also separates folders, so on disk this is the folder "x<"
    // with the file "FM.Single_image_frame_path>y.png". Only the whole path holds the tag.
    const QString oddFrame = dataFolder + QStringLiteral("/x</FM.Single_image_frame_path>y.png");
    testing_support::writeAll(oddFrame, "not a picture");
    const struct {
        const char* field;
        // Run after the model has been reset, so each case has one refused value and no leftover
        // from the case before.
        std::function<void()> set;
        // The quoted tag is spelled as the user typed it, which is why the second case expects
        // "</w2text>" in lower case.
        const char* message;
    } cases[] = {
        {"text 1", [] { WaterVars::W1Text = QStringLiteral("Jane </W1Text> Doe"); },
         "Text 1 cannot be saved: it holds \"</W1Text>\"."},
        {"text 2, any case", [] { WaterVars::W2Text = QStringLiteral("</w2text>"); },
         "Text 2 cannot be saved: it holds \"</w2text>\"."},
        {"comment", [] { WaterVars::nonvisual_comment = QStringLiteral("a</nonvisual_comment>"); },
         "The file comment cannot be saved: it holds \"</nonvisual_comment>\"."},
        {"picture mark", [] { WaterVars::WiPath = QStringLiteral("/p/</WiPath>.png"); },
         "The picture of image 1 cannot be saved: it holds \"</WiPath>\"."},
        {"frame image", [&] { FrameVars::Single_image_frame_path = platform::FolderItem(oddFrame); },
         "The frame image cannot be saved: it holds \"</FM.Single_image_frame_path>\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        freshModel();
        app().CreateLoadSettingXMLonOpen();
        c.set();
        // An unrelated change, so that the model differs from its defaults. If a refusal reset or
        // reloaded anything, the comparison with the earlier state would fail.
        FrameVars::Matte_width = 17;
        app().WMfilePath = portrait;
        WaterVars::SavedSetupList.clear();
        const settings::Setup before = settings::currentSetup();
        EXPECT_EQ(settings::setupRefusal(before), QString::fromUtf8(c.message));
        // From here on the count belongs to the four writers below alone.
        capture.messages.clear();

        WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
        WaterVars::SavedSetupsSave(QStringLiteral("New"));
        settings::saveSavedSetupFile(platform::FolderItem(portrait), settings::currentSetup());
        // Writes to the current path, which was set to the Portrait file above; it is the fourth
        // writer and must refuse like the others.
        app().PrefsSaveAllXML1();
        EXPECT_EQ(capture.messages, QStringList(4, QString::fromUtf8(c.message)));
        // Also shows that the save under the name "New" left no file behind.
        EXPECT_EQ(files(), QStringList{QStringLiteral("Portrait.swlss")});
        EXPECT_EQ(testing_support::readAll(portrait), old);
        EXPECT_EQ(app().WMfilePath, portrait);
        EXPECT_TRUE(WaterVars::SavedSetupList.isEmpty());
        EXPECT_TRUE(settings::currentSetup() == before);
    }
    // A closing tag of another element is text like any other.
    freshModel();
    app().CreateLoadSettingXMLonOpen();
    WaterVars::W1Text = QStringLiteral("a</W2Text>b");
    EXPECT_EQ(settings::setupRefusal(settings::currentSetup()), QString());
}

TEST_F(SavedSetupsTest, AFailedSaveKeepsTheOldFile)
{
    const QByteArray old = "<W1Text>old</W1Text>\r";
    put(QStringLiteral("Portrait.swlss"), old);
    {
        // A complete setup needs more than 100 bytes, so the write breaks off partway. The limit
        // ends with this block, before the files are read back.
        FileSizeLimit tiny(100);
        WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
    }
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("unable to write watermarksaved setup")});
    EXPECT_EQ(testing_support::readAll(library() + QStringLiteral("/Portrait.swlss")), old);
    // The listing includes hidden files, so a half-written file left beside the old one would be
    // noticed.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Portrait.swlss")});
}

TEST_F(SavedSetupsTest, NoDataFolderShowsEachFunctionsMessage)
{
    Prefs::appStoreFolder = {};
    // Called directly, the folder check reports under its own name. The four calls after it report
    // only their own message, so five calls give five messages and not nine.
    EXPECT_FALSE(WaterVars::CheckForWatermarkFolder());
    WaterVars::SavedSetupsLoad();
    WaterVars::SavedSetupsSave(QStringLiteral("x"));
    WaterVars::SavedSetupsLoadIndividual(QStringLiteral("x"));
    WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("x"));
    EXPECT_EQ(capture.messages, (QStringList{"Error in CheckForWatermarkFolder", "error in SavedSetupLoad",
                                             "error in WaterVars.savedsetupsSave",
                                             "error in WaterVars.savedSetupLoadIndividual",
                                             "error in WaterVars.savedsetupsDeleteIndividual"}));
    EXPECT_TRUE(app().WMfilePath.isEmpty());
}

TEST_F(SavedSetupsTest, EachListedNameKeepsItsFile)
{
    put(QStringLiteral("a.swlss"), "<W1Text>plain a</W1Text>\r");
    // Both this file and a.swlss are shown as "a", since the name ends at the first ".swlss". A
    // name alone cannot tell them apart, which is why each entry carries its file.
    put(QStringLiteral("a.swlss copy.swlss"), "<W1Text>the copy</W1Text>\r");
    put(QStringLiteral("Logo.SWLSS"), "<W1Text>logo</W1Text>\r");
    const std::vector<settings::SavedSetup> listed = settings::listSavedSetups();
    QStringList names, fileNames;
    for (const settings::SavedSetup& s : listed) {
        names << s.name;
        fileNames << s.file.Name();
    }
    EXPECT_EQ(names, (QStringList{"Logo", "a", "a"}));
    EXPECT_EQ(fileNames, (QStringList{"Logo.SWLSS", "a.swlss", "a.swlss copy.swlss"}));
    // Listing through settings also fills the list of names in WaterVars, in the same order.
    EXPECT_EQ(WaterVars::SavedSetupList, names);

    // The second "a" loads the copy, not "a" + ".swlss".
    const settings::SetupAction loaded = settings::loadSavedSetupFile(listed[2].file);
    EXPECT_EQ(loaded.kind, settings::SetupAction::Kind::Loaded);
    EXPECT_EQ(loaded.file, listed[2].file);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("the copy"));
    EXPECT_EQ(app().WMfilePath, listed[2].file.path());

    // Saving to a listed file writes that file and lists it by its name.
    WaterVars::W1Text = QStringLiteral("copy, changed");
    const settings::SetupAction saved = settings::saveSavedSetupFile(listed[2].file, settings::currentSetup());
    EXPECT_EQ(saved.kind, settings::SetupAction::Kind::Saved);
    EXPECT_TRUE(testing_support::readAll(listed[2].file.path()).startsWith("<W1Text>copy, changed<"));
    EXPECT_TRUE(testing_support::readAll(library() + QStringLiteral("/a.swlss")).startsWith("<W1Text>plain a<"));
    // The saved file is appended under its shown name "a", not under its full file name, and stays
    // tied to the copy.
    EXPECT_EQ(settings::listedSetups().back().name, QStringLiteral("a"));
    EXPECT_EQ(settings::listedSetups().back().file, listed[2].file);

    // Saving by name reports the file it wrote.
    const settings::SetupAction byName = WaterVars::SavedSetupsSave(QStringLiteral("Portrait"));
    EXPECT_EQ(byName.kind, settings::SetupAction::Kind::Saved);
    EXPECT_EQ(byName.file.path(), library() + QStringLiteral("/Portrait.swlss"));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, OnlyLibraryFilesAreLoadedSavedOrDeleted)
{
    const QString outside = dataFolder + QStringLiteral("/outside.swlss");
    testing_support::writeAll(outside, "<W1Text>outside</W1Text>\r");
    put(QStringLiteral("keep.swlss"));
    QDir().mkpath(library() + QStringLiteral("/sub"));
    testing_support::writeAll(library() + QStringLiteral("/sub/inner.swlss"), "<W1Text>inner</W1Text>\r");
    QDir().mkpath(library() + QStringLiteral("/Folder.swlss"));
    app().WMfilePath = QStringLiteral("/current.swlss");
    WaterVars::W1Text = QStringLiteral("current");

    // One path for each way to fail: a file outside the library, one in a subfolder, a folder
    // named like a setup, a file that does not exist, and an empty path.
    const QStringList paths = {outside, library() + QStringLiteral("/sub/inner.swlss"),
                               library() + QStringLiteral("/Folder.swlss"), library() + QStringLiteral("/gone.swlss"),
                               QString()};
    for (const QString& path : paths) {
        const platform::FolderItem file(path);
        EXPECT_FALSE(settings::loadSavedSetupFile(file).happened()) << path.toStdString();
        // Saving to a file only replaces a setup that is there. Unlike a save by name it makes no
        // new file, so gone.swlss must still be missing afterwards.
        EXPECT_FALSE(settings::saveSavedSetupFile(file, settings::currentSetup()).happened()) << path.toStdString();
        EXPECT_FALSE(settings::deleteSavedSetupFile(file)) << path.toStdString();
    }
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("current"));
    EXPECT_EQ(app().WMfilePath, QStringLiteral("/current.swlss"));
    EXPECT_EQ(testing_support::readAll(outside), QByteArray("<W1Text>outside</W1Text>\r"));
    EXPECT_TRUE(QFileInfo(library() + QStringLiteral("/Folder.swlss")).isDir());
    EXPECT_FALSE(QFile::exists(library() + QStringLiteral("/gone.swlss")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("keep.swlss")});
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, AFileThatCannotBeReadLoadsNothing)
{
    // Past the size of any setup file: the reader refuses it.
    put(QStringLiteral("Huge.swlss"));
    QFile huge(library() + QStringLiteral("/Huge.swlss"));
    // Makes the file large without writing data to it. At 17 * 1024 * 1024 = 17825792 bytes it is
    // over the 16 MB named in the message.
    ASSERT_TRUE(huge.resize(17 * 1024 * 1024));
    app().WMfilePath = QStringLiteral("/current.swlss");
    EXPECT_FALSE(WaterVars::SavedSetupsLoadIndividual(QStringLiteral("Huge")).happened());
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in PrefsLoadAllXML1: the setup file \"%1\" is larger "
                                                           "than the 16 MB a settings file can be")
                                                .arg(library() + QStringLiteral("/Huge.swlss"))});
    // The current path moves only once a file has been read, so a refused file does not become the
    // one that later saves write to.
    EXPECT_EQ(app().WMfilePath, QStringLiteral("/current.swlss"));
}

TEST_F(SavedSetupsTest, DeletedSetupsGoToTheTrash)
{
    put(QStringLiteral("Portrait.swlss"), "<W1Text>portrait</W1Text>\r");
    put(QStringLiteral("Land.swlss"));
    // The test run's own trash, emptied: a name already in it would be changed.
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
    // The desktop trash keeps the deleted files themselves in its "files" folder.
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/");

    WaterVars::SavedSetupsLoad();
    // SavedSetupFiles runs parallel to SavedSetupList. The order is Land, Portrait, so index 1 is
    // Portrait. The deletion lists the folder again, so an index must not be used after it.
    EXPECT_TRUE(settings::deleteSavedSetupFile(WaterVars::SavedSetupFiles[1]));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Land.swlss")});
    EXPECT_EQ(WaterVars::SavedSetupList, QStringList{QStringLiteral("Land")});
    EXPECT_EQ(testing_support::readAll(trash + QStringLiteral("Portrait.swlss")), QByteArray("<W1Text>portrait</W1Text>\r"));

    EXPECT_TRUE(WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Land")));
    // The file has already gone, so the second deletion reports false, again without a message.
    EXPECT_FALSE(WaterVars::SavedSetupsDeleteIndividual(QStringLiteral("Land")));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("Land.swlss")));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SavedSetupsTest, TheCurrentSetupsName)
{
    // The name comes from the path text alone; none of these files exists. It is the last part of
    // the path, cut at the first ".swlss" in any letter case: "a.swlss copy.swlss" gives "a", and
    // "notes.txt" stays whole. The ".swlss" in the folder "my.swlss.folder" must not cut anything,
    // and a colon is not turned back into a slash.
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {"", ""},
        {"/d/watermark/Portrait.swlss", "Portrait"},
        {"/d/watermark/Logo.SWLSS", "Logo"},
        {"/d/watermark/DefaultWatermark.swlss", "DefaultWatermark"},
        {"/d/watermark/a.swlss copy.swlss", "a"},
        {"/d/watermark/a.b.swlss", "a.b"},
        {"/d/watermark/a:b.swlss", "a:b"},
        {"/d/setups/notes.txt", "notes.txt"},
        {"/d/my.swlss.folder/Plain.swlss", "Plain"},
    };
    for (const auto& c : cases) {
        app().WMfilePath = c.path;
        EXPECT_EQ(settings::currentSetupName(), c.name) << c.path.toStdString();
    }
}
