/*
 * Runs the options file through its whole life: written from the static fields, read back into
 * them, and left alone when a save or load cannot be done. PREFSPrefssaveallxml1() writes all the
 * options, PREFprefsLoadAllXML1() reads them, and SaveRunningNumber() updates one element of a
 * file read before. The tests compare exact bytes, the fields after a load, and the messages
 * caught by a MsgCapture, which has to exist before the call it watches. The fields are static, so
 * a test that wants to prove a value came from the file resets or clears them first.
 */
#include "platform/msgbox.h"
#include "settings_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// The 22 elements in the order they are written, each ended by a lone carriage return. The blank
// before ">" in the four names that start with "prefs." is part of the name: a tag without it is
// not recognised on reading.
const char kFactoryOptions[] =
    "<WaterVars.SWLScale>false</WaterVars.SWLScale>\r"
    "<WaterVars.SWLscaleSize>600</WaterVars.SWLscaleSize>\r"
    "<WaterVars.SWLScaleSide>0</WaterVars.SWLScaleSide>\r"
    "<WaterVars.SWLThumbs>false</WaterVars.SWLThumbs>\r"
    "<WaterVars.SWLThumbsSize>300</WaterVars.SWLThumbsSize>\r"
    "<WaterVars.SWLThumbsSide>0</WaterVars.SWLThumbsSide>\r"
    "<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >\r"
    "<ImgQualPop>4</ImgQualPop>\r"
    "<WaterVars.OrginalDPI>false</WaterVars.OrginalDPI>\r"
    "<prefs.defaultImagePath ></prefs.defaultImagePath >\r"
    "<prefs.SavedLandscape ></prefs.SavedLandscape >\r"
    "<prefs.SavedPortrait ></prefs.SavedPortrait >\r"
    "<interactivemode>false</interactivemode>\r"
    "<renameimage>false</renameimage>\r"
    "<renameImageBefore></renameImageBefore>\r"
    "<renameimageafter></renameimageafter>\r"
    "<renameimagenumbering>false</renameimagenumbering>\r"
    "<renameimagenumber>0</renameimagenumber>\r"
    "<KeepOrginals>false</KeepOrginals>\r"
    "<WaterVars.DoNotCopyMetadata>false</WaterVars.DoNotCopyMetadata>\r"
    "<OutputFormat>0</OutputFormat>\r"
    "<IncludeSubfolders>false</IncludeSubfolders>\r";

} // namespace

// Starts each test from the factory settings, with no options file written by the fixture itself,
// so a test can tell a loaded value from an untouched one.
class OptionsFileTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        app().CreateLoadSettingXMLonOpen();
    }
    QString optionsPath() const { return dataFolder + QStringLiteral("/swl_options"); }
    // Goes through a real file rather than handing text to the parser, so the bytes reach the
    // loader exactly as given, carriage returns and cut-off elements included.
    void readOptions(const QByteArray& text)
    {
        testing_support::writeAll(optionsPath(), text);
        app().PREFprefsLoadAllXML1();
    }
};

TEST_F(OptionsFileTest, FactoryOptionsTextIsExact)
{
    platform::MsgCapture capture;
    app().PREFSPrefssaveallxml1();
    EXPECT_EQ(testing_support::readAll(optionsPath()), QByteArray(kFactoryOptions));
    // The creator code is an extended attribute, which not every file system keeps. It is compared
    // only if something was stored.
    if (!platform::getXattr(optionsPath(), "user.mac.creator").isEmpty()) {
        EXPECT_EQ(platform::getXattr(optionsPath(), "user.mac.creator"), QByteArray("QORD"));
    }
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(OptionsFileTest, EveryOptionComesBack)
{
    // Nearly every field gets a value other than its factory one, so an element that is dropped or
    // mixed up with another shows. The texts hold markup characters, blanks at the ends and
    // carriage returns, which must come through unchanged.
    WaterVars::SWLScale = true;
    WaterVars::SWLscaleSize = 1024;
    WaterVars::SWLScaleSide = 2;
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 7;
    WaterVars::SWLThumbsSide = 1;
    Prefs::PreviewAfterCreation = false;
    Prefs::ImgQualPop = 5;
    Prefs::OrginalDPI = true;
    Prefs::defaultImagePath = QStringLiteral("/home/me/sample ü.jpg");
    Prefs::SavedLandscape = QStringLiteral("  <landscape> & ");
    Prefs::SavedPortrait = QStringLiteral("\rportrait\r");
    Prefs::InteractiveMode = true;
    Prefs::renameimage = true;
    Prefs::renameImageBefore = QStringLiteral(" pre-");
    Prefs::renameimageafter = QStringLiteral("<after> ");
    Prefs::renameimagenumbering = true;
    Prefs::renameimagenumber = 41;
    Prefs::KeepOrginals = true;
    WaterVars::DoNotCopyMetadata = true;
    Prefs::OutputFormat = 1;
    Prefs::IncludeSubfolders = true;
    app().PREFSPrefssaveallxml1();
    const QByteArray written = testing_support::readAll(optionsPath());
    // One carriage return ends each of the 22 elements; the other two are inside SavedPortrait,
    // written as they are.
    EXPECT_EQ(written.count('\r'), 22 + 2);
    EXPECT_FALSE(written.contains('\n'));

    // No factory load follows the reset, so the values checked below can only come from the file.
    freshModel();
    app().PREFprefsLoadAllXML1();
    // The quality itself is not in the file. Loading derives it from ImgQualPop, here 5, which
    // gives 100.
    EXPECT_EQ(Prefs::ImageQuality, 100);
    EXPECT_EQ(Prefs::SavedLandscape, QStringLiteral("  <landscape> & "));
    EXPECT_EQ(Prefs::renameimageafter, QStringLiteral("<after> "));
    EXPECT_EQ(Prefs::OutputFormat, 1);
    EXPECT_TRUE(Prefs::IncludeSubfolders);
    // Writing the loaded model again and comparing the bytes covers the options not checked one by
    // one above.
    EXPECT_EQ(app().PREFSCreateSaveSettingXML().toUtf8(), written);
}

TEST_F(OptionsFileTest, NamesMatchWholeIgnoringCase)
{
    platform::MsgCapture capture;
    // The first name differs from the written one only in case and matches. The next two differ in
    // their blanks, none and two instead of one, and are passed over like the unknown name,
    // without a message. The last name matches, but its "1" does not read as true.
    readOptions("<InteractiveMode>TRUE</InteractiveMode>\r"
                "<prefs.PreviewAfterCreation>false</prefs.PreviewAfterCreation>\r"
                "<prefs.defaultImagePath  >/x.jpg</prefs.defaultImagePath  >\r"
                "<Unknown>1</Unknown>\r"
                "<renameimagenumbering>1</renameimagenumbering>\r");
    EXPECT_TRUE(Prefs::InteractiveMode);
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    EXPECT_TRUE(Prefs::defaultImagePath.isEmpty());
    EXPECT_FALSE(Prefs::renameimagenumbering);
    EXPECT_EQ(WaterVars::SWLscaleSize, 600);
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(OptionsFileTest, QualityIndexSetsTheQuality)
{
    // Setting one element directly does no range check: 9 stays as the index and its quality falls
    // back to 60. The check belongs to loading the whole file, where a stored 9 turns into index
    // 4. A text that is no number reads as 0, hence quality 25.
    const struct { const char* value; int32_t index; int32_t quality; } cases[] = {
        {"5", 5, 100}, {"0", 0, 25}, {"9", 9, 60}, {"3", 3, 75}, {"-1", -1, 60}, {"x", 0, 25},
    };
    for (const auto& c : cases) {
        app().PREFSCreateLoadSettingXML(QStringLiteral("imgqualpop"), QString::fromLatin1(c.value));
        EXPECT_EQ(Prefs::ImgQualPop, c.index) << c.value;
        EXPECT_EQ(Prefs::ImageQuality, c.quality) << c.value;
    }
}

TEST_F(OptionsFileTest, MissingOrEmptyFileChangesNothing)
{
    // No file at all, an empty one and one of blanks are normal starts, not errors: the factory
    // options stay and nothing is said.
    platform::MsgCapture capture;
    app().PREFprefsLoadAllXML1();
    readOptions("");
    readOptions(" \r\n");
    EXPECT_EQ(app().PREFSCreateSaveSettingXML(), QString::fromLatin1(kFactoryOptions));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(OptionsFileTest, NoDataFolderTouchesNothing)
{
    Prefs::appStoreFolder = {};
    platform::MsgCapture capture;
    app().PREFSPrefssaveallxml1();
    app().PREFprefsLoadAllXML1();
    // Save and load each report once, in the order called. The load's message spells its name
    // without the leading "PREF", so the text cannot be built from the method name.
    EXPECT_EQ(capture.messages,
              (QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1"), QStringLiteral("Error in PrefsLoadAllXML1")}));
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
}

// A folder in the options file's place: each failure names the file and why.
TEST_F(OptionsFileTest, AnOptionsFileThatIsAFolderIsSaidToBeOne)
{
    // A folder at this path can be neither read nor replaced by a file, so both directions have to
    // fail, and the folder must still be there afterwards.
    ASSERT_TRUE(QDir().mkpath(optionsPath()));
    platform::MsgCapture capture;
    app().PREFprefsLoadAllXML1();
    app().PREFSPrefssaveallxml1();
    const QString why = QStringLiteral(": the options file \"%1\" is a folder").arg(optionsPath());
    EXPECT_EQ(capture.messages, (QStringList{QStringLiteral("Error in PrefsLoadAllXML1") + why,
                                             QStringLiteral("Error in PREFSPrefssaveallxml1") + why}));
    EXPECT_TRUE(QFileInfo(optionsPath()).isDir());
    EXPECT_EQ(app().PREFSCreateSaveSettingXML(), QString::fromLatin1(kFactoryOptions));
}

TEST_F(OptionsFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    const QByteArray old = "<interactivemode>true</interactivemode>\r";
    testing_support::writeAll(optionsPath(), old);
    platform::MsgCapture capture;
    {
        // The full options text is far longer than 100 bytes, so the write fails partway. The
        // block ends the limit before the checks run.
        FileSizeLimit tiny(100);
        app().PREFSPrefssaveallxml1();
    }
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1: the options file \"%1\" "
                                                           "cannot be written (File too large)")
                                                .arg(optionsPath())});
    // A save that wrote straight over the old file would have cut it short by now.
    EXPECT_EQ(testing_support::readAll(optionsPath()), old);
}

TEST_F(OptionsFileTest, RunningNumberIsSavedAlone)
{
    // The file is read first because SaveRunningNumber() then keeps that text and changes only the
    // number. With nothing read or written before, it would save all the current values instead.
    readOptions("<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >\r<renameimagenumber>7</renameimagenumber>\r");
    // Run-time changes that must not reach the file: a setup load's reset, a
    // switch flipped for one job.
    app().CreateLoadSettingXMLDefault();
    WaterVars::SWLScale = true;
    Prefs::renameimagenumber = 12;

    app().SaveRunningNumber();
    // Still two elements: neither the preview turned off by the reset nor the switch set above has
    // leaked in, and the options the file never held were not added.
    EXPECT_EQ(testing_support::readAll(optionsPath()),
              QByteArray("<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >\r"
                         "<renameimagenumber>12</renameimagenumber>\r"));
    // Reset and load as at a program start, to show that the next run sees the new number and none
    // of the run-time changes.
    freshModel();
    app().CreateLoadSettingXMLonOpen();
    app().PREFprefsLoadAllXML1();
    EXPECT_EQ(Prefs::renameimagenumber, 12);
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    EXPECT_FALSE(WaterVars::SWLScale);
    EXPECT_EQ(WaterVars::SWLscaleSize, 600);
}

TEST_F(OptionsFileTest, AValueHoldingItsOwnClosingTagIsNotSaved)
{
    const QByteArray old = "<renameImageBefore>trip-</renameImageBefore>\r";
    // Values are written unescaped, so one that holds its own closing tag would end early when
    // read. The tag is found in either case, as the second row shows, and the third includes the
    // blank that belongs to its name.
    const struct {
        QString* field;
        const char* value;
    } cases[] = {
        {&Prefs::renameImageBefore, "a</renameImageBefore>"},
        {&Prefs::renameimageafter, "</RENAMEIMAGEAFTER>b"},
        {&Prefs::SavedLandscape, "</prefs.SavedLandscape >"},
    };
    for (const auto& c : cases) {
        testing_support::writeAll(optionsPath(), old);
        *c.field = QString::fromUtf8(c.value);
        platform::MsgCapture capture;
        app().PREFSPrefssaveallxml1();
        EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1")}) << c.value;
        // One bad value stops the whole save: the old file stays as it was, and the field keeps
        // what was typed.
        EXPECT_EQ(testing_support::readAll(optionsPath()), old) << c.value;
        EXPECT_EQ(*c.field, QString::fromUtf8(c.value));
        *c.field = QString();
    }

    // A closing tag without its trailing blank is another element's: kept.
    Prefs::SavedLandscape = QStringLiteral("</prefs.SavedLandscape>");
    platform::MsgCapture capture;
    app().PREFSPrefssaveallxml1();
    EXPECT_TRUE(capture.messages.isEmpty());
    // Cleared so that the text compared below has to come from the file.
    Prefs::SavedLandscape.clear();
    app().PREFprefsLoadAllXML1();
    EXPECT_EQ(Prefs::SavedLandscape, QStringLiteral("</prefs.SavedLandscape>"));
}

TEST_F(OptionsFileTest, TheRunningNumberIsNotSavedWithAValueThatWouldNotReadBack)
{
    // Without a file read or written first, the running number goes out
    // with the current values.
    Prefs::renameimageafter = QStringLiteral("x</renameimageafter>");
    Prefs::renameimagenumber = 5;
    platform::MsgCapture capture;
    app().SaveRunningNumber();
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1")});
    // With no earlier file to protect, the refused save must not leave a new one behind.
    EXPECT_FALSE(QFile::exists(optionsPath()));
}

TEST_F(OptionsFileTest, AValueTheDialogWouldRefuseTakesItsFactorySettingUntilSaved)
{
    const QString file = optionsPath();
    // Builds the expected message: said("ImgQualPop", 9, 4) names the stored 9 and the 4 used in
    // its place. The one arg() call fills all four places at once, so a percent sign in the path
    // is not taken for a placeholder.
    const auto said = [&file](const char* element, int32_t stored, int32_t factory) {
        return QStringLiteral("The options file \"%1\" holds %2 for \"%3\", which the options dialog would refuse: %4 "
                              "is used until the options are saved.")
            .arg(file, QString::number(stored), QLatin1String(element), QString::number(factory));
    };
    // A size, side or number is checked only if the switch it belongs to is on, which is why the
    // texts turn those on; ImgQualPop and OutputFormat have no switch. In the first row the
    // cut-off element has no closing tag and reads as 0, not 6, and so falls back to 600.
    const struct {
        const char* what;
        QByteArray text;
        std::function<bool()> holds;
        QStringList messages;
    } cases[] = {
        {"scale size cut short", "<WaterVars.SWLScale>true</WaterVars.SWLScale>\r<WaterVars.SWLscaleSize>6",
         [] { return WaterVars::SWLScale && WaterVars::SWLscaleSize == 600; },
         {said("WaterVars.SWLscaleSize", 0, 600)}},
        {"a scale size under 16 pixels, a thumbnail of 1",
         "<WaterVars.SWLScale>true</WaterVars.SWLScale><WaterVars.SWLscaleSize>15</WaterVars.SWLscaleSize>"
         "<WaterVars.SWLThumbs>true</WaterVars.SWLThumbs><WaterVars.SWLThumbsSize>1</WaterVars.SWLThumbsSize>",
         [] { return WaterVars::SWLscaleSize == 600 && WaterVars::SWLThumbsSize == 1; },
         {said("WaterVars.SWLscaleSize", 15, 600)}},
        {"sizes past the largest, sides off the list",
         "<WaterVars.SWLScale>true</WaterVars.SWLScale><WaterVars.SWLscaleSize>99999999</WaterVars.SWLscaleSize>"
         "<WaterVars.SWLScaleSide>3</WaterVars.SWLScaleSide><WaterVars.SWLThumbs>true</WaterVars.SWLThumbs>"
         "<WaterVars.SWLThumbsSize>-7</WaterVars.SWLThumbsSize><WaterVars.SWLThumbsSide>-1</WaterVars.SWLThumbsSide>",
         [] {
             // Each refused field falls back by itself and gets its own message, in the order
             // shown below.
             return WaterVars::SWLscaleSize == 600 && WaterVars::SWLScaleSide == 0 && WaterVars::SWLThumbsSize == 300 &&
                    WaterVars::SWLThumbsSide == 0;
         },
         {said("WaterVars.SWLscaleSize", 99999999, 600), said("WaterVars.SWLScaleSide", 3, 0),
          said("WaterVars.SWLThumbsSize", -7, 300), said("WaterVars.SWLThumbsSide", -1, 0)}},
        {"quality off the list", "<ImgQualPop>9</ImgQualPop>",
         [] { return Prefs::ImgQualPop == 4 && Prefs::ImageQuality == 85; }, {said("ImgQualPop", 9, 4)}},
        {"running number below 0", "<renameimage>true</renameimage><renameimagenumber>-5</renameimagenumber>",
         [] { return Prefs::renameimagenumber == 0; }, {said("renameimagenumber", -5, 0)}},
        {"format off the list", "<OutputFormat>2</OutputFormat>", [] { return Prefs::OutputFormat == 0; },
         {said("OutputFormat", 2, 0)}},
        // What the dialog does not check while its box is off stays as stored.
        {"boxes off",
         "<WaterVars.SWLscaleSize>0</WaterVars.SWLscaleSize><WaterVars.SWLThumbsSize>-7</WaterVars.SWLThumbsSize>"
         "<renameimagenumber>-5</renameimagenumber><ImgQualPop>0</ImgQualPop>",
         [] {
             // The text does not turn on any switch, so 0, -7 and -5 are kept without a message.
             // The quality index 0 is on the list and gives 25.
             return WaterVars::SWLscaleSize == 0 && WaterVars::SWLThumbsSize == -7 && Prefs::renameimagenumber == -5 &&
                    Prefs::ImageQuality == 25;
         },
         {}},
    };
    for (const auto& c : cases) {
        freshModel();
        app().CreateLoadSettingXMLonOpen();
        // A new capture for each row, so a message from an earlier row cannot count for this one.
        platform::MsgCapture capture;
        readOptions(c.text);
        EXPECT_TRUE(c.holds()) << c.what;
        EXPECT_EQ(capture.messages, c.messages) << c.what;
        // Loading only replaces the value in memory; the file keeps the refused one.
        EXPECT_EQ(testing_support::readAll(optionsPath()), c.text) << c.what;
    }

    // Saving the options writes what is in use.
    platform::MsgCapture capture;
    // The last row left the scale size at 0. Reading the cut-off text again brings in 600, and the
    // save has to write that number as a complete element.
    readOptions(cases[0].text);
    app().PREFSPrefssaveallxml1();
    EXPECT_TRUE(testing_support::readAll(optionsPath()).contains("<WaterVars.SWLscaleSize>600</WaterVars.SWLscaleSize>"));
}
