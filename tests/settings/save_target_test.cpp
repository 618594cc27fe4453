// Where Save writes without asking: the file last loaded or saved, while it
// is there and still the current setup file.
#include "settings/library.h"
#include "settings/save_target.h"
#include "settings_test_support.h"

#include <QDir>
#include <QFile>

namespace {

class SaveTargetTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        app().CreateLoadSettingXMLonOpen();
        QDir().mkpath(library());
    }
    platform::FolderItem put(const QString& name)
    {
        const QString path = library() + QLatin1Char('/') + name;
        testing_support::writeAll(path, "<W1Text>x</W1Text>\r");
        return platform::FolderItem(path);
    }
};

} // namespace

TEST_F(SaveTargetTest, FollowsLoadsAndSavesWhileTheyStayCurrent)
{
    using settings::SetupAction;
    settings::SaveTarget target;
    EXPECT_TRUE(target.file().isNull());

    const platform::FolderItem a = put(QStringLiteral("A.swlss"));
    const platform::FolderItem b = put(QStringLiteral("B.swlss"));
    target.follow(settings::loadSavedSetupFile(a));
    EXPECT_EQ(target.file(), a);

    // A load or save that did nothing leaves the target.
    target.follow(SetupAction{});
    target.follow(settings::loadSavedSetupFile(platform::FolderItem(library() + QStringLiteral("/gone.swlss"))));
    EXPECT_EQ(target.file(), a);

    // Another setup made current elsewhere: Save must ask.
    settings::loadSavedSetupFile(b);
    EXPECT_TRUE(target.file().isNull());
    EXPECT_EQ(target.followed(), a);
    settings::loadSavedSetupFile(a);
    EXPECT_EQ(target.file(), a);

    // The file gone, or no setup file current: Save must ask.
    ASSERT_TRUE(QFile::remove(a.path()));
    EXPECT_TRUE(target.file().isNull());
    put(QStringLiteral("A.swlss"));
    EXPECT_EQ(target.file(), a);
    app().WMfilePath.clear();
    EXPECT_TRUE(target.file().isNull());

    // A save moves it.
    target.follow(WaterVars::SavedSetupsSave(QStringLiteral("C")));
    EXPECT_EQ(target.file().path(), library() + QStringLiteral("/C.swlss"));
}
