// The places the program keeps in "swl_places": where each dialog starts,
// where windows open again, what a damaged or hostile file gives, and that
// a write never costs another program's rows or leaves the file cut short.
#include "settings/remembered_places.h"
#include "settings_test_support.h"

#include <QDir>
#include <QFile>

using settings::Place;

namespace {

class RememberedPlacesTest : public SettingsTest {
protected:
    QString placesFile() const { return dataFolder + QStringLiteral("/swl_places"); }
    QString folder(const QString& name) const
    {
        const QString path = dataFolder + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
};

} // namespace

TEST_F(RememberedPlacesTest, EachDialogStartsWhereItsLastChoiceWasOrTheNearestFolderLeft)
{
    // Nothing chosen yet: the home folder.
    for (const Place p : {Place::SourceFolder, Place::SinglePhoto, Place::OutputFolder, Place::PictureMark, Place::FramePicture})
        EXPECT_EQ(settings::dialogStart(p), QDir::homePath());

    const QString photos = folder(QStringLiteral("photos"));
    const QString out = folder(QStringLiteral("out/2024/may"));
    const QString logos = folder(QStringLiteral("logos"));
    testing_support::writeAll(logos + QStringLiteral("/logo.png"), "png");
    settings::rememberChoice(Place::SourceFolder, photos);
    settings::rememberChoice(Place::OutputFolder, out);
    settings::rememberChoice(Place::PictureMark, logos + QStringLiteral("/logo.png")); // a file: its folder
    settings::rememberChoice(Place::SinglePhoto, photos + QStringLiteral("/gone.jpg"));
    EXPECT_EQ(settings::dialogStart(Place::SourceFolder), photos);
    EXPECT_EQ(settings::dialogStart(Place::OutputFolder), out);
    EXPECT_EQ(settings::dialogStart(Place::PictureMark), logos);
    EXPECT_EQ(settings::dialogStart(Place::SinglePhoto), photos);
    EXPECT_EQ(settings::dialogStart(Place::FramePicture), QDir::homePath()); // each place its own

    // A folder that has gone: its nearest parent that is still there.
    QDir(dataFolder + QStringLiteral("/out/2024")).removeRecursively();
    EXPECT_EQ(settings::dialogStart(Place::OutputFolder), dataFolder + QStringLiteral("/out"));
}

TEST_F(RememberedPlacesTest, WindowsOpenAgainWhereTheyWereLeft)
{
    EXPECT_FALSE(settings::windowPlace(QStringLiteral("watermark")));
    settings::keepWindowPlace(QStringLiteral("watermark"), {QRect(120, 80, 640, 480), false});
    settings::keepWindowPlace(QStringLiteral("HelpWin"), {QRect(-1200, 30, 700, 600), true}); // a screen to the left
    const auto editor = settings::windowPlace(QStringLiteral("watermark"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->content, QRect(120, 80, 640, 480));
    EXPECT_FALSE(editor->maximized);
    const auto help = settings::windowPlace(QStringLiteral("HelpWin"));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->content, QRect(-1200, 30, 700, 600));
    EXPECT_TRUE(help->maximized);
    EXPECT_FALSE(settings::windowPlace(QStringLiteral("watermark2")));
}

// Two programs on one data folder: each write reads the file again and keeps
// the rows the other wrote meanwhile.
TEST_F(RememberedPlacesTest, AWriteKeepsTheRowsAnotherProgramWrote)
{
    const QString photos = folder(QStringLiteral("photos"));
    const QString out = folder(QStringLiteral("out"));
    settings::rememberChoice(Place::SourceFolder, photos);
    // The other program's own write, straight into the file.
    QByteArray other = testing_support::readAll(placesFile());
    other.replace("<OutputFolder></OutputFolder>", "<OutputFolder>" + out.toUtf8() + "</OutputFolder>");
    other += "<Window.About>10 20 561 296</Window.About>\r";
    testing_support::writeAll(placesFile(), other);

    settings::keepWindowPlace(QStringLiteral("watermark"), {QRect(1, 2, 600, 470), false});
    EXPECT_EQ(settings::dialogStart(Place::SourceFolder), photos);
    EXPECT_EQ(settings::dialogStart(Place::OutputFolder), out);
    ASSERT_TRUE(settings::windowPlace(QStringLiteral("About")));
    EXPECT_EQ(settings::windowPlace(QStringLiteral("About"))->content, QRect(10, 20, 561, 296));
}

TEST_F(RememberedPlacesTest, ADamagedOrHostileFileGivesDefaultsAndNoWrongPlace)
{
    const QString photos = folder(QStringLiteral("photos"));
    const struct {
        const char* what;
        QByteArray text;
    } files[] = {
        {"empty", ""},
        {"cut short", "<SourceFolder>" + photos.toUtf8() + "</Sour"},
        {"junk", "\xff\xfe<<<>>>\r\n"},
        {"a relative folder", "<SourceFolder>photos</SourceFolder>\r"},
        {"window values that are no place",
         "<Window.watermark>10 20 abc 40</Window.watermark>\r<Window.HelpWin>10 20 0 -5</Window.HelpWin>\r"
         "<Window.About>1 2 3 4 5 6</Window.About>\r<Window.CPwin>1 2 3 4 minimised</Window.CPwin>\r"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        testing_support::writeAll(placesFile(), f.text);
        EXPECT_EQ(settings::dialogStart(Place::SourceFolder), QDir::homePath());
        for (const char* window : {"watermark", "HelpWin", "About", "CPwin"})
            EXPECT_FALSE(settings::windowPlace(QLatin1String(window))) << window;
    }

    // A folder whose path holds its own element's closing tag would end the
    // element early: it is not kept, and the other rows stay readable.
    const QString odd = folder(QStringLiteral("a/</SourceFolder>"));
    settings::rememberChoice(Place::OutputFolder, photos);
    settings::rememberChoice(Place::SourceFolder, odd);
    EXPECT_EQ(settings::dialogStart(Place::SourceFolder), QDir::homePath());
    EXPECT_EQ(settings::dialogStart(Place::OutputFolder), photos);
}

TEST_F(RememberedPlacesTest, AWriteThatFailsLeavesTheFileWhole)
{
    const QString photos = folder(QStringLiteral("photos"));
    settings::rememberChoice(Place::SourceFolder, photos);
    const QByteArray before = testing_support::readAll(placesFile());
    {
        FileSizeLimit full(16);
        settings::rememberChoice(Place::OutputFolder, folder(QStringLiteral("out")));
        settings::keepWindowPlace(QStringLiteral("watermark"), {QRect(1, 2, 600, 470), false});
    }
    EXPECT_EQ(testing_support::readAll(placesFile()), before);
    EXPECT_EQ(settings::dialogStart(Place::SourceFolder), photos);

    // Without a data folder nothing is kept and every dialog starts at home.
    Prefs::appStoreFolder = platform::FolderItem();
    settings::rememberChoice(Place::SourceFolder, photos);
    EXPECT_EQ(settings::dialogStart(Place::SourceFolder), QDir::homePath());
    EXPECT_FALSE(settings::windowPlace(QStringLiteral("watermark")));
}
