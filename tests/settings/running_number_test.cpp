#include "platform/msgbox.h"
#include "settings_test_support.h"

#include <limits>

namespace {

class RunningNumberTest : public SettingsTest {
protected:
    QString optionsPath() const { return dataFolder + QStringLiteral("/swl_options"); }
};

} // namespace

// The number comes from the file as it is now, not from this process's
// memory, and only the number changes in it, whatever else the file holds.
TEST_F(RunningNumberTest, TakingANumberChangesOnlyTheNumberInTheFileAsItIs)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        const char* file;
        int32_t taken;
        const char* after;
    } cases[] = {
        {"<renameImageBefore>x</renameImageBefore>\r<renameimagenumber>7</renameimagenumber>\r<zzz>q</zzz>\r", 7,
         "<renameImageBefore>x</renameImageBefore>\r<renameimagenumber>8</renameimagenumber>\r<zzz>q</zzz>\r"},
        {"<RENAMEIMAGENUMBER>41</RENAMEIMAGENUMBER>", 41, "<RENAMEIMAGENUMBER>42</RENAMEIMAGENUMBER>"},
        // Another element's value that looks like the number is left alone;
        // of two, the reader keeps the last.
        {"<renameImageBefore><renameimagenumber>5</renameimagenumber></renameImageBefore>\r"
         "<renameimagenumber>3</renameimagenumber>\r<renameimagenumber>9</renameimagenumber>\r",
         9,
         "<renameImageBefore><renameimagenumber>5</renameimagenumber></renameImageBefore>\r"
         "<renameimagenumber>3</renameimagenumber>\r<renameimagenumber>10</renameimagenumber>\r"},
        // None in the file, or one the options dialog would refuse: this process's number.
        {"<renameImageBefore>x</renameImageBefore>\r", 100,
         "<renameImageBefore>x</renameImageBefore>\r<renameimagenumber>101</renameimagenumber>\r"},
        {"<renameimagenumber>-5</renameimagenumber>\r", 100, "<renameimagenumber>101</renameimagenumber>\r"},
        // A damaged end cannot hide it.
        {"<renameImageBefore>x</renameImageBefore>\r<renameimageafter>cut sh", 100,
         "<renameimagenumber>101</renameimagenumber>\r<renameImageBefore>x</renameImageBefore>\r<renameimageafter>cut sh"},
        // The last number there is; the ceiling stored after it says so.
        {"<renameimagenumber>2147483646</renameimagenumber>\r", kMax - 1,
         "<renameimagenumber>2147483647</renameimagenumber>\r"},
    };
    platform::MsgCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::writeAll(optionsPath(), c.file);
        Prefs::renameimagenumber = 100;
        EXPECT_EQ(app().TakeRunningNumber(), c.taken);
        EXPECT_EQ(testing_support::readAll(optionsPath()), QByteArray(c.after));
        EXPECT_EQ(Prefs::renameimagenumber, c.taken + 1);
    }
    EXPECT_TRUE(capture.messages.isEmpty());
}

// Every number up to the ceiling has been handed out: none is handed out
// again, by this process or another, and the file stays as it is.
TEST_F(RunningNumberTest, AtTheCeilingTheNumberingIsUsedUp)
{
    const QByteArray usedUp = "<renameimagenumber>2147483647</renameimagenumber>\r";
    platform::MsgCapture capture;
    for (const bool dataFolder : {true, false}) {
        SCOPED_TRACE(dataFolder ? "options file" : "no data folder");
        testing_support::writeAll(optionsPath(), usedUp);
        Prefs::renameimagenumber = dataFolder ? 5 : std::numeric_limits<int32_t>::max();
        const platform::FolderItem folder = Prefs::appStoreFolder;
        if (!dataFolder)
            Prefs::appStoreFolder = {};
        EXPECT_TRUE(app().RunningNumberUsedUp());
        EXPECT_EQ(app().TakeRunningNumber(), std::nullopt);
        EXPECT_EQ(app().TakeRunningNumber(), std::nullopt);
        EXPECT_EQ(Prefs::renameimagenumber, std::numeric_limits<int32_t>::max());
        Prefs::appStoreFolder = folder;
        EXPECT_EQ(testing_support::readAll(optionsPath()), usedUp);
    }
    // A number given back before the ceiling opens it again.
    testing_support::writeAll(optionsPath(), "<renameimagenumber>2147483646</renameimagenumber>\r");
    const std::optional<int32_t> last = app().TakeRunningNumber();
    EXPECT_EQ(last, std::numeric_limits<int32_t>::max() - 1);
    EXPECT_TRUE(app().RunningNumberUsedUp());
    app().GiveBackRunningNumber(*last);
    EXPECT_FALSE(app().RunningNumberUsedUp());
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(RunningNumberTest, ANumberIsGivenBackOnlyWhenNoOneTookAnotherSince)
{
    testing_support::writeAll(optionsPath(), "<renameimagenumber>4</renameimagenumber>\r");
    app().GiveBackRunningNumber(*app().TakeRunningNumber());
    EXPECT_EQ(testing_support::readAll(optionsPath()), QByteArray("<renameimagenumber>4</renameimagenumber>\r"));
    EXPECT_EQ(Prefs::renameimagenumber, 4);

    const int32_t taken = *app().TakeRunningNumber();
    testing_support::writeAll(optionsPath(), "<renameimagenumber>9</renameimagenumber>\r"); // another job's
    app().GiveBackRunningNumber(taken);
    EXPECT_EQ(testing_support::readAll(optionsPath()), QByteArray("<renameimagenumber>9</renameimagenumber>\r"));
}

// A batch on a full disk hears of it once, not for every photo; the numbers
// go on in memory, and a later number that is stored ends the silence.
TEST_F(RunningNumberTest, ANumberThatCannotBeStoredIsSaidOnce)
{
    testing_support::writeAll(optionsPath(), "<renameImageBefore>" + QByteArray(200, 'x') +
                                                 "</renameImageBefore>\r<renameimagenumber>1</renameimagenumber>\r");
    platform::MsgCapture capture;
    {
        const FileSizeLimit full(64);
        for (int32_t n = 1; n <= 3; ++n)
            EXPECT_EQ(app().TakeRunningNumber(), n);
    }
    EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in PREFSPrefssaveallxml1: the options file \"%1\" "
                                                           "cannot be written (File too large)")
                                                .arg(optionsPath())});
    // The file still says 1: the numbers handed out meanwhile are not handed out again.
    EXPECT_EQ(app().TakeRunningNumber(), 4);
    EXPECT_TRUE(testing_support::readAll(optionsPath()).endsWith("<renameimagenumber>5</renameimagenumber>\r"));
    {
        const FileSizeLimit full(64);
        app().TakeRunningNumber();
    }
    EXPECT_EQ(capture.messages.size(), 2);
}

// A save of every option does not put back a number another job moved on,
// but saves one changed here.
TEST_F(RunningNumberTest, SavingTheOptionsKeepsTheNumberAnotherJobTook)
{
    testing_support::writeAll(optionsPath(), "<renameimagenumber>5</renameimagenumber>\r");
    app().PREFprefsLoadAllXML1();
    testing_support::writeAll(optionsPath(), "<renameimagenumber>12</renameimagenumber>\r"); // another job's
    Prefs::KeepOrginals = true;
    app().PREFSPrefssaveallxml1();
    EXPECT_TRUE(testing_support::readAll(optionsPath()).contains("<renameimagenumber>12</renameimagenumber>"));
    EXPECT_TRUE(testing_support::readAll(optionsPath()).contains("<KeepOrginals>true</KeepOrginals>"));

    Prefs::renameimagenumber = 50; // as the options window sets it
    app().PREFSPrefssaveallxml1();
    EXPECT_TRUE(testing_support::readAll(optionsPath()).contains("<renameimagenumber>50</renameimagenumber>"));
}
