// The application's open step: the data folder and its support files, the
// version text, and the order in which defaults, setup, options and a job apply.
#include "app/build_settings.h"
#include "platform/special_folders.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Each is one entry of the options file, ended by a carriage return, so entries can be joined as
// the job test below does.
const QByteArray kOptionsPreviewOn = "<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >\r";
const QByteArray kOptionsPreviewOff = "<prefs.PreviewAfterCreation >false</prefs.PreviewAfterCreation >\r";

QByteArray shippedDefaultSetup()
{
    // Read from the source tree, not the resource folder the program unpacks from, so the tests
    // compare the unpacked copy with a separate file, byte for byte.
    return readAll(QStringLiteral(STAMPWELL_SOURCE_DIR) + QStringLiteral("/resources/support/watermark/DefaultWatermark.swlss"));
}

} // namespace

TEST_F(ShellTest, FirstStartUnpacksTheSupportArchive)
{
    startWith();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    const QFileInfo tool(dataFolder() + QStringLiteral("/Support/exiftool"));
    // The execute permission has to survive the unpacking, or the program could not run the tool.
    EXPECT_TRUE(tool.isFile() && tool.isExecutable());
    EXPECT_FALSE(QDir(dataFolder() + QStringLiteral("/Frame images")).entryList(QDir::Files).isEmpty());
    const QString setup = dataFolder() + QStringLiteral("/watermark/DefaultWatermark.swlss");
    EXPECT_EQ(readAll(setup), shippedDefaultSetup());
    // The shipped setup loads in the same start.
    EXPECT_EQ(settings::appCore().WMfilePath, setup);
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("\u00A9 Stampwell"));
    EXPECT_EQ(WaterVars::W1FontName, QStringLiteral("DejaVu Sans"));
}

TEST_F(ShellTest, AnUnpackCutShortIsCompletedWithoutTouchingTheUsersFiles)
{
    startWith();
    const QString setup = dataFolder() + QStringLiteral("/watermark/DefaultWatermark.swlss");
    QByteArray mine = shippedDefaultSetup();
    mine.replace("\xC2\xA9 Stampwell", "Mine");
    writeAll(setup, mine);
    const QString frame = dataFolder() + QStringLiteral("/Frame images/Classic gold.png");
    writeAll(frame, "my own frame");
    // The missing tool is what makes the next start unpack again; prepareDataFolderWithoutArchive
    // relies on the same sign the other way round.
    ASSERT_TRUE(QFile::remove(dataFolder() + QStringLiteral("/Support/exiftool")));

    // Clears what the first start loaded, so the text checked at the end has to come from the
    // second start.
    settings::resetModel();
    startWith();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(QFileInfo(dataFolder() + QStringLiteral("/Support/exiftool")).isExecutable());
    // Both files were in the archive's way during the second unpack and must still hold the user's
    // bytes, though the tool beside them came back.
    EXPECT_EQ(readAll(setup), mine);
    EXPECT_EQ(readAll(frame), QByteArray("my own frame"));
    EXPECT_EQ(WaterVars::W1Text, QStringLiteral("Mine"));
}

TEST_F(ShellTest, AMissingArchiveIsReportedAndStartUpGoesOnWithFactoryDefaults)
{
    // The folder exists but is empty, so only the archive is missing. It must be set before the
    // open step looks for it.
    platform::setResourceFolder(testing_support::freshFolder(QStringLiteral("noresources")));
    startWith();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("SWL Error code: 9")});
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    // The default name is set even though no setup was loaded; the empty path is what tells the
    // two cases apart.
    EXPECT_EQ(settings::appCore().WMName, QStringLiteral("DefaultWatermark.swlss"));
    EXPECT_TRUE(settings::appCore().WMfilePath.isEmpty());
    EXPECT_EQ(WaterVars::W2Text, QStringLiteral(" ")); // the factory defaults
    EXPECT_EQ(settings::appCore().KCr, QStringLiteral("\r"));
    EXPECT_TRUE(settings::appCore().XAvailable);
}

TEST_F(ShellTest, ADataFolderThatCannotBeMadeEndsTheOpenStepThere)
{
    // A plain file stands where the data home should be. No folder can be made beneath a file
    // whatever the user's permissions, so this also fails for root.
    const QString blocker = testing_support::freshFolder(QStringLiteral("blocked")) + QStringLiteral("/file");
    writeAll(blocker, "not a folder");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    // The arguments ask for a job, so the empty calls list below shows that it was skipped, not
    // that none was wanted.
    startWith({QStringLiteral("-f"), QStringLiteral("/"), QStringLiteral("-o"), QStringLiteral("/tmp")});
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("startup error 001  App.open")});
    // The steps after the failing one are skipped: no settings, no job.
    EXPECT_TRUE(settings::appCore().KCr.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ShellTest, TheVersionTextCarriesTheReleaseStage)
{
    const struct {
        int stage;
        const char* text;
    } cases[] = {{1, "3.0.0  Alpha 1"}, {2, "3.0.0  Beta 1"}, {3, "3.0.0 "}, {0, "3.0.0 "}};
    // Only stages 1 and 2 show a stage name and the number 1 passed here. Stages 3 and 0 give
    // "3.0.0 " with its trailing space, which the comparison requires.
    for (const auto& c : cases)
        EXPECT_EQ(app::VersionText({3, 0, 0, c.stage, 1, {}}), QLatin1String(c.text)) << c.stage;

    startWith();
    // The open step stores the text in the settings and the main window shows that same text, so
    // both are held to one source.
    EXPECT_EQ(settings::appCore().CurrentVersionQOR, app::VersionText(app::buildSettings()));
    EXPECT_EQ(mainWindow()->VersionText()->Text(), settings::appCore().CurrentVersionQOR);
}

TEST_F(ShellTest, TheOptionsFileHasTheLastWordOnPreviewAfterCreation)
{
    // A null options pointer means that no options file is written. In the third row the setup
    // switches the preview off and the stored true then switches it on again; in the fourth the
    // factory default is on and the stored false switches it off.
    const struct {
        bool defaultSetup;
        const QByteArray* options;
        bool preview;
    } cases[] = {
        {true, nullptr, false},             // loading a setup switches it off
        {false, nullptr, true},             // the factory defaults switch it on
        {true, &kOptionsPreviewOn, true},   // the stored value wins
        {false, &kOptionsPreviewOff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defaultSetup << " " << (c.options != nullptr));
        // SetUp runs once per test, not per row, so each row makes its own data home and model.
        // Otherwise the setup file written for the first row would still be there for the second.
        dataHome = testing_support::freshFolder(QStringLiteral("home"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        settings::resetModel();
        // Without the dummy tool the start would unpack the archive and put a default setup into
        // the rows that are meant to have none.
        prepareDataFolderWithoutArchive();
        if (c.defaultSetup) {
            QDir().mkpath(dataFolder() + QStringLiteral("/watermark"));
            writeAll(dataFolder() + QStringLiteral("/watermark/DefaultWatermark.swlss"), shippedDefaultSetup());
        }
        if (c.options)
            writeAll(dataFolder() + QStringLiteral("/swl_options"), *c.options);
        startWith();
        EXPECT_EQ(Prefs::PreviewAfterCreation, c.preview);
        EXPECT_EQ(settings::appCore().WMName, QStringLiteral("DefaultWatermark.swlss"));
        // The path is filled exactly in the rows that wrote a setup file, while the name is the
        // same in all four.
        EXPECT_EQ(settings::appCore().WMfilePath.isEmpty(), !c.defaultSetup);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ShellTest, AJobRunsLastWithTheDefaultsSetupAndOptionsInPlace)
{
    prepareDataFolderWithoutArchive();
    QDir().mkpath(dataFolder() + QStringLiteral("/watermark"));
    writeAll(dataFolder() + QStringLiteral("/watermark/DefaultWatermark.swlss"), shippedDefaultSetup());
    QByteArray other = shippedDefaultSetup();
    other.replace("\xC2\xA9 Stampwell", "Other setup");
    writeAll(dataFolder() + QStringLiteral("/watermark/Other.swlss"), other);
    // Interactive mode is stored as true on purpose: the job must be seen with it off, which shows
    // that it is cleared after the options are read.
    writeAll(dataFolder() + QStringLiteral("/swl_options"),
             "<ImgQualPop>1</ImgQualPop>\r<interactivemode>true</interactivemode>\r" + kOptionsPreviewOn);
    const QString source = testing_support::freshFolder(QStringLiteral("src"));
    const QString output = testing_support::freshFolder(QStringLiteral("out"));

    QString seen;
    // Takes the place of the fixture's recorder and notes the settings at the moment the job
    // reaches the engine. Reading them after startWith would not show what was in place when the
    // job ran. If the engine is never called, seen stays empty and the comparison fails.
    app::App::instance().engine.Markfld = [&](const platform::FolderItem&, const platform::FolderItem&) {
        // The flags print as 1 or 0. The last field is 1 for an empty version text, so the
        // expected 0 means that it was already set.
        seen = QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(WaterVars::W1Text)
                   .arg(Prefs::ImgQualPop)
                   .arg(Prefs::InteractiveMode)
                   .arg(settings::appCore().KCr == QLatin1String("\r"))
                   .arg(settings::appCore().CurrentVersionQOR.isEmpty());
    };
    // The setup is named without its extension: "Other" has to find Other.swlss in the watermark
    // folder.
    startWith({QStringLiteral("-f"), source, QStringLiteral("-w"), QStringLiteral("Other"), QStringLiteral("-o"),
               output});
    // The job's setup over the default one, the options' quality, the box cleared.
    EXPECT_EQ(seen, QStringLiteral("Other setup|1|0|1|0"));
    EXPECT_EQ(app::App::instance().job(), app::App::Job::Ran);
}
