// The per-file pipeline end to end: real JPEG, PNG and TIFF files, the real
// exiftool, the output read back.
#include "engine/pipeline.h"
#include "engine/renderer.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "platform/dates.h"
#include "platform/folder_item.h"
#include "settings/model.h"
#include "support/colour_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// Each test writes a source file, adjusts the global settings, runs the pipeline through mark and
// then reads back the files, their tags and the collected messages. The settings are globals that
// the pipeline itself also changes (quality, running number, resolution), so a test that runs
// several cases has to put back whatever the next case depends on.
class MarkImg : public PipelineTest {
protected:
    // Runs before each test body, so a test's own settings are changes on top of the simple setup.
    // A test that resets the model midway has to call it again.
    MarkImg() { simpleSetup(); }

    // A 120 x 80 photo at 300 dpi carrying EXIF, IPTC, a profile and an EXIF thumbnail.
    QString richSource(const QString& name, int orientation = 1)
    {
        // The pixels are stored turned to suit the orientation, and exiftool writes the matching
        // tag further down. The two have to agree, or the photo would not show upright. The JPEG
        // comes first because exiftool edits an existing file.
        const QString file = path(name);
        writeJpeg(storedFor(uprightPhoto(120, 80), orientation), file, 300);
        const QString thumb = path(QStringLiteral("thumb-src.jpg"));
        writeJpeg(uprightPhoto(40, 30), thumb);
        // In exiftool's syntax "#=" writes the raw number instead of its text form, and "<=" takes
        // the value from the named file. That is why the thumbnail file has to exist until this
        // call is done.
        exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-Model=Test Body"),
                  QStringLiteral("-DateTimeOriginal=2021:06:05 14:30:00"), QStringLiteral("-By-line=Tester"),
                  QStringLiteral("-XResolution=300"), QStringLiteral("-YResolution=300"),
                  QStringLiteral("-ResolutionUnit=inches"), QStringLiteral("-Orientation#=%1").arg(orientation),
                  QStringLiteral("-ThumbnailImage<=") + thumb,
                  QStringLiteral("-ICC_Profile<=") + testing_support::fixture(QStringLiteral("test_rgb.icc")), file});
        // Removed so that tests listing the folder find just the source and what the pipeline
        // made.
        QFile::remove(thumb);
        return file;
    }

    // Without a destination the pipeline gets an empty FolderItem and asks through the save
    // dialog, which the tests answer with saveAnswer. With one, the output goes to that name,
    // subject to the extension rules.
    void mark(const QString& source, const QString& destination = {})
    {
        WaterVars::MarkImg(FolderItem(source), destination.isEmpty() ? FolderItem() : FolderItem(destination), false);
    }

    QStringList filesIn(const QString& dir) const
    {
        // Hidden files are included so that a leftover dot file shows up, and sorting by name lets
        // the result be compared with a fixed list.
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// The source has 300 dpi in both its JFIF and EXIF data, plus a thumbnail, so the 72 dpi and the
// missing thumbnail below have to come from the pipeline and not from a source that lacked them.
TEST_F(MarkImg, CopiesMetadataAndProfileButNoThumbnailAt72Dpi)
{
    const QString source = richSource(QStringLiteral("rich.jpg"));
    const QString out = path(QStringLiteral("out.jpg"));
    mark(source, out);

    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QStringLiteral("Stampwell Camera"));
    EXPECT_EQ(tagValue(out, QStringLiteral("Model")), QStringLiteral("Test Body"));
    EXPECT_EQ(tagValue(out, QStringLiteral("DateTimeOriginal")), QStringLiteral("2021:06:05 14:30:00"));
    EXPECT_EQ(tagValue(out, QStringLiteral("By-line")), QStringLiteral("Tester"));
    // A thumbnail copied from the source would still show the photo without its mark. The length
    // tag is checked too, so that no entry pointing to a dropped thumbnail remains.
    EXPECT_TRUE(tagValue(out, QStringLiteral("ThumbnailImage")).isEmpty());
    EXPECT_TRUE(tagValue(out, QStringLiteral("ThumbnailLength")).isEmpty());
    EXPECT_EQ(kit::ReadICCProfile(out), testing_support::readAll(testing_support::fixture(QStringLiteral("test_rgb.icc"))));
    EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:XResolution")), QStringLiteral("72"));
    EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:YResolution")), QStringLiteral("72"));
    // The EXIF resolution may be missing or 72, but the source's 300 must not come through, since
    // it would contradict the JFIF header.
    const QString exifResolution = tagValue(out, QStringLiteral("IFD0:XResolution"));
    EXPECT_TRUE(exifResolution.isEmpty() || exifResolution == QStringLiteral("72")) << exifResolution.toStdString();
    // The pipeline leaves the resolution it used in the settings: 72 here, 300 in the next test,
    // where the source's own is kept.
    EXPECT_EQ(Prefs::OrginalDPIHorz, 72);
    // Nothing left behind: no hidden output, no exiftool backup.
    EXPECT_EQ(filesIn(folder), QStringList({"out.jpg", "rich.jpg"}));
    EXPECT_EQ(FolderItem(out).MacType(), QStringLiteral("JPEG"));
    EXPECT_EQ(FolderItem(out).MacCreator(), QStringLiteral("ogle"));
}

// With the option on, the 300 dpi has to arrive in the JFIF header as well as in the EXIF data, so
// that readers of either one agree.
TEST_F(MarkImg, KeepsTheSourceResolutionWhenAsked)
{
    Prefs::OrginalDPI = true;
    const QString source = richSource(QStringLiteral("rich.jpg"));
    const QString out = path(QStringLiteral("out.jpg"));
    mark(source, out);
    EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:XResolution")), QStringLiteral("300"));
    EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:XResolution")), QStringLiteral("300"));
    EXPECT_EQ(Prefs::OrginalDPIVert, 300);
}

TEST_F(MarkImg, PngAndTiffSourcesKeepTheirProfile)
{
    const QByteArray icc = testing_support::readAll(testing_support::fixture(QStringLiteral("test_rgb.icc")));
    // One loop covers sources with and without a profile: plain.png has none, so there the
    // comparison is between two empty results.
    for (const char* fixture : {"icc.png", "alpha_cm.tif", "plain.png"}) {
        const QString source = path(QString::fromUtf8(fixture));
        // The fixtures are copied first because the output is written beside its source, which
        // would otherwise be the fixture folder.
        QFile::copy(testing_support::fixture(QString::fromUtf8(fixture)), source);
        mark(source, source); // not a JPEG name: written beside it with ".jpeg" added
        const QString out = source + QStringLiteral(".jpeg");
        ASSERT_TRUE(QFile::exists(out)) << fixture;
        EXPECT_EQ(kit::ReadICCProfile(out), kit::ReadICCProfile(source)) << fixture;
        EXPECT_TRUE(QFile::exists(source));
    }
    // The loop's comparison would also pass if both reads came back empty. Comparing with the
    // known profile bytes rules that out for icc.png.
    EXPECT_EQ(kit::ReadICCProfile(path(QStringLiteral("icc.png.jpeg"))), icc);
    EXPECT_TRUE(kit::ReadICCProfile(path(QStringLiteral("plain.png.jpeg"))).isEmpty());
}

TEST_F(MarkImg, CmykPhotosComeOutInRgbWithoutTheirCmykProfile)
{
    using testing_support::Ink;
    // Four patches side by side: three with a single ink at 255, and one mixing all four, so that
    // a swapped or inverted channel gives a clearly wrong colour.
    const std::vector<Ink> inks = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {60, 20, 200, 40}};
    const int patch = 64;
    // The same inks are stored in both CMYK layouts and must give the same RGB colours. Reading
    // one layout as the other would turn the patches into different colours.
    for (const auto storage : {testing_support::CmykStorage::Plain, testing_support::CmykStorage::AdobeCmyk}) {
        SCOPED_TRACE(storage == testing_support::CmykStorage::Plain ? "plain" : "Adobe");
        const QString source = path(QStringLiteral("cmyk.jpg"));
        const QString out = path(QStringLiteral("out.jpg"));
        testing_support::writeCmykJpeg(source, inks, patch, storage, testing_support::cmykTestProfile());
        mark(source, out);
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        // The output pixels are RGB, so a CMYK profile left in the file would describe them
        // wrongly. The tag check below confirms the result with a second reader.
        EXPECT_TRUE(kit::ReadICCProfile(out).isEmpty());
        EXPECT_TRUE(tagValue(out, QStringLiteral("ICC_Profile:ColorSpaceData")).isEmpty());
        const platform::PicturePtr result = kit::OpenAsJPEG(out);
        ASSERT_TRUE(result);
        // Samples the middle column of each patch, x = 32, 96, 160 and 224 for patches of 64, so
        // that JPEG blur at the patch borders does not reach the sample.
        for (size_t i = 0; i < inks.size(); ++i) {
            // Above the text in the middle.
            const QRgb got = result->image().pixel(int(i) * patch + patch / 2, 6);
            // The differences of the three channels are added together: 5 + 5 + 5 = 15 still
            // passes, 16 does not. This leaves room for JPEG loss but not for a wrong conversion.
            const QRgb want = testing_support::inkColour(inks[i]);
            EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want))
                          + std::abs(qBlue(got) - qBlue(want)),
                      15)
                << "patch " << i;
        }
    }
}

TEST_F(MarkImg, DamagedAndForeignProfilesStayBehind)
{
    const QByteArray good = testing_support::readAll(testing_support::fixture(QStringLiteral("test_rgb.icc")));
    QByteArray tagPastTheEnd = good;
    // An ICC profile has a 128-byte header, a 4-byte tag count and then 12-byte entries of
    // signature, offset and size. Index 160 is therefore the high byte of the third entry's
    // offset, and 0x7F there makes the offset at least 0x7F000000.
    tagPastTheEnd[128 + 4 + 12 * 2 + 4] = char(0x7F); // wtpt's offset, far past the end
    QByteArray hugeSize = good;
    // The first four bytes of an ICC profile give its total size, high byte first. Here they claim
    // far more than the data holds.
    hugeSize.replace(0, 4, QByteArray("\x7F\xFF\xFF\xFF", 4));
    const struct {
        QByteArray profile;
        const char* what;
    } cases[] = {
        {tagPastTheEnd, "a tag past the end"},
        {hugeSize, "header size 0x7FFFFFFF"},
        {good.left(good.size() - 12), "cut short"},
        {testing_support::grayTestProfile(), "a grey profile"},
    };
    // richSource writes rich.jpg anew each round with the good profile, so one case's damage does
    // not carry over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = richSource(QStringLiteral("rich.jpg"));
        ASSERT_TRUE(kit::EmbedICCProfile(source, c.profile));
        // Makes sure the bad profile is really in the source and can be read back byte for byte.
        // Otherwise an output without a profile would prove nothing.
        ASSERT_EQ(kit::ReadICCProfile(source), c.profile);
        const QString out = path(QStringLiteral("out.jpg"));
        mark(source, out);
        ASSERT_TRUE(QFile::exists(out));
        // Just the profile is dropped: the camera model still arrives, so a bad profile does not
        // cost the photo its other metadata.
        EXPECT_TRUE(kit::ReadICCProfile(out).isEmpty());
        EXPECT_EQ(tagValue(out, QStringLiteral("Model")), QStringLiteral("Test Body"));
    }
    // Checked after all the cases: leaving a profile behind is done quietly and must not be
    // reported as a failure.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(MarkImg, TurnedSourcesDisplayUprightWithOrWithoutTheMetadataCopy)
{
    // Thumbnails are on because they have to come out upright too, in each of the three modes.
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 30;
    for (int orientation : {6, 8}) {
        for (int mode : {0, 1, 2}) { // copy on, copy on but no exiftool, copy off
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << " mode " << mode);
            // The mode without exiftool adds a message, and that mode compares the whole list, so
            // each round starts with an empty one.
            messages.messages.clear();
            WaterVars::DoNotCopyMetadata = mode == 2;
            const QString source = richSource(QStringLiteral("s%1.jpg").arg(orientation), orientation);
            const QByteArray searchPath = qgetenv("PATH");
            // Both ways to exiftool are closed: its copy in the Support folder is renamed, and
            // PATH is pointed at a folder that has none.
            if (mode == 1) {
                QFile::rename(dataFolder + QStringLiteral("/Support/exiftool"), dataFolder + QStringLiteral("/Support/x"));
                qputenv("PATH", QFile::encodeName(dataFolder)); // no exiftool there either
            }
            const QString out = path(QStringLiteral("o%1-%2.jpg").arg(orientation).arg(mode));
            mark(source, out);
            // Put back right after the run, because the tag checks and the next round's richSource
            // need exiftool again.
            if (mode == 1) {
                qputenv("PATH", searchPath);
                QFile::rename(dataFolder + QStringLiteral("/Support/x"), dataFolder + QStringLiteral("/Support/exiftool"));
                EXPECT_EQ(messages.messages, QStringList{"Can not copy metadata, missing exiftool"});
            }
            // With the copy on, the output keeps the orientation tag even when exiftool is
            // missing. With the copy off there is no tag, so the stored pixels have to be upright
            // by themselves.
            EXPECT_EQ(tagValue(out, QStringLiteral("Orientation")), mode == 2 ? QString() : QString::number(orientation));
            // The thumbnail lies in "thumbnails" beside the output, under the output's name with
            // "t_" in front, and has to pass the same checks as the photo.
            for (const QString& file : {out, path(QStringLiteral("thumbnails/t_")) + QFileInfo(out).fileName()}) {
                const QImage shown = displayed(file);
                ASSERT_FALSE(shown.isNull()) << file.toStdString();
                // The upright photo is 120 x 80, so a missing or extra quarter turn shows as
                // portrait. A half turn keeps the shape, which is why the red top and the blue
                // left part are checked as well.
                EXPECT_GT(shown.width(), shown.height()) << file.toStdString();
                EXPECT_TRUE(isRed(shown.pixel(shown.width() / 2, 1))) << file.toStdString();
                EXPECT_TRUE(isBlue(shown.pixel(shown.width() / 4, shown.height() / 2))) << file.toStdString();
            }
        }
    }
    // The turn is kept in a global while a photo is worked on. It must be back at 0, or the next
    // photo would start with this one's turn.
    EXPECT_EQ(WaterVars::WRotation, 0);
}

// The drawn marks land on the top of the picture as it is shown.
TEST_F(MarkImg, MarksGoOnTheUprightPicturesTop)
{
    WaterVars::BorderTop = true;
    WaterVars::BorderTopHeight = 4;
    WaterVars::BorderTopColor = settings::Color::RGB(0, 255, 0);
    // Draws the top band on a blank 20 x 20 picture first. If the top row is still white, this
    // renderer draws no band, and the test is skipped instead of failing for a reason unrelated to
    // orientation.
    const platform::PicturePtr probe = WaterVars::WaterMarkImg(platform::Picture::create(20, 20));
    if (!probe || probe->image().pixel(10, 0) == qRgb(255, 255, 255))
        GTEST_SKIP() << "this renderer draws no marks yet";
    for (int orientation : {6, 8}) {
        const QString out = path(QStringLiteral("m%1.jpg").arg(orientation));
        mark(richSource(QStringLiteral("m%1-src.jpg").arg(orientation), orientation), out);
        const QImage shown = displayed(out);
        // Row 1 lies inside the 4-pixel green band and row 7 just below it, in the photo's own red
        // top. Together they show that the band is on the displayed top edge and not on the edge
        // that was on top in storage.
        const QRgb top = shown.pixel(shown.width() / 2, 1);
        EXPECT_TRUE(qGreen(top) > 200 && qRed(top) < 60) << orientation;
        EXPECT_TRUE(isRed(shown.pixel(shown.width() / 2, 7))) << orientation;
    }
}

// The file's dates and comment are set in a run that also copies metadata. A write to the file
// after the facts were set would move the modification date to now, so the first date check also
// guards the order of these steps.
TEST_F(MarkImg, FileFactsSurviveTheMetadataCopy)
{
    WaterVars::nonvisual_createdbox = true;
    WaterVars::nonvisual_created = QStringLiteral("2019-03-04 05:06:07");
    WaterVars::nonvisual_modifiedbox = true;
    WaterVars::nonvisual_modified = QStringLiteral("2020-01-02 03:04:05");
    WaterVars::nonvisual_commentbox = true;
    WaterVars::nonvisual_comment = QStringLiteral("watermarked for the web");
    const QString out = path(QStringLiteral("facts.jpg"));
    mark(richSource(QStringLiteral("rich.jpg")), out);

    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QStringLiteral("Stampwell Camera"));
    const FolderItem file(out);
    EXPECT_EQ(platform::sqlDateTime(file.ModificationDate()), QStringLiteral("2020-01-02 03:04:05"));
    // Reads the extended attribute directly instead of through FolderItem, so the comment is known
    // to be stored under the name that other programs on Linux look for.
    EXPECT_EQ(platform::getXattr(out, "user.xdg.comment"), QByteArray("watermarked for the web"));
    EXPECT_EQ(file.MacType(), QStringLiteral("JPEG"));
}

// With nonvisual_only set, nothing is drawn or encoded: the file picked in the dialog gets its
// facts, and its contents stay as they are. A text file serves as the source because decoding it
// as a picture would fail.
TEST_F(MarkImg, FileFactsRoadTouchesOnlyTheChosenFile)
{
    WaterVars::nonvisual_only = true;
    WaterVars::nonvisual_modifiedbox = true;
    WaterVars::nonvisual_modified = QStringLiteral("2018-07-08 09:10:11");
    WaterVars::nonvisual_commentbox = true; // an empty comment is written too
    WaterVars::SWLThumbs = true;
    WaterVars::W1Text.clear(); // nothing to draw does not matter here
    const QString notAPicture = path(QStringLiteral("notes.txt"));
    testing_support::writeAll(notAPicture, "plain text");
    // Gives the file a comment first, so that writing the empty one makes a visible difference.
    FolderItem(notAPicture).setComment(QStringLiteral("old comment"));
    saveAnswer = notAPicture;
    mark(notAPicture);

    EXPECT_EQ(saveSuggestions, QStringList{"notes.txt"});
    EXPECT_EQ(platform::sqlDateTime(FolderItem(notAPicture).ModificationDate()), QStringLiteral("2018-07-08 09:10:11"));
    EXPECT_TRUE(FolderItem(notAPicture).Comment().isEmpty());
    EXPECT_EQ(testing_support::readAll(notAPicture), QByteArray("plain text"));
    // Thumbnails are switched on above and the watermark text is empty, yet this road neither
    // makes a thumbnail folder nor opens the setup editor.
    EXPECT_FALSE(QDir(path(QStringLiteral("thumbnails"))).exists());
    EXPECT_EQ(setupEditorShown, 0);

    // A file that does not exist cannot take the facts. The single message expected for both runs
    // also shows that the first run reported nothing.
    saveAnswer = path(QStringLiteral("missing.jpg"));
    mark(notAPicture);
    // A text file has no metadata: the copy leaves it as it is, unrefused.
    EXPECT_EQ(messages.messages, QStringList({"Problems watermarking the image"}));
}

TEST_F(MarkImg, SaveDialogNamesAndTheRunningNumber)
{
    const QString source = path(QStringLiteral("IMG_1234.JPG"));
    writeJpeg(uprightPhoto(60, 40), source);
    Prefs::renameimage = true;
    Prefs::renameImageBefore = QStringLiteral("wm_");
    Prefs::renameimageafter = QStringLiteral("_web");
    // No answer has been set for the save dialog yet, so this run ends there, but the suggested
    // name has already been recorded.
    mark(source); // cancelled
    Prefs::renameimagenumbering = true;
    Prefs::renameimagenumber = 7;
    mark(source); // cancelled: the number is used up all the same
    saveAnswer = path(QStringLiteral("chosen.tif"));
    mark(source);

    // Without numbering the name is the prefix, the source's name, the suffix and the source's
    // extension. With numbering, a dash and the number padded to four digits replace the source's
    // name, so 7 gives "wm_-0007_web.JPG".
    EXPECT_EQ(saveSuggestions, QStringList({"wm_IMG_1234_web.JPG", "wm_-0007_web.JPG", "wm_-0008_web.JPG"}));
    // Started at 7: the cancelled run used 7 and the saved one 8, which leaves 9 for the next
    // photo. The first run came before numbering was on and used none.
    EXPECT_EQ(Prefs::renameimagenumber, 9);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("chosen.tif.jpeg"))));
    EXPECT_TRUE(messages.messages.isEmpty());
    // The number reached the options file.
    EXPECT_TRUE(testing_support::readAll(dataFolder + QStringLiteral("/swl_options")).contains("<renameimagenumber>9<"));
}

TEST_F(MarkImg, OutputNamesByTheExtensionAndJfifRules)
{
    const QString source = path(QStringLiteral("photo.jpg"));
    writeJpeg(uprightPhoto(60, 40), source);
    // Pairs of the name asked for and the name written. A JPEG extension is kept in either case,
    // and another one such as ".tif" stays with ".jpeg" added. In the last pair the inner
    // "jpg.jfif" becomes ".jpg", while the final ".jpeg" stays.
    const std::pair<const char*, const char*> cases[] = {
        {"a.JPG", "a.JPG"}, {"b.jpeg", "b.jpeg"}, {"c.tif", "c.tif.jpeg"}, {"holiday_jpg.jfif.jpeg", "holiday_.jpg.jpeg"},
    };
    for (const auto& [given, written] : cases) {
        mark(source, path(QString::fromUtf8(given)));
        EXPECT_TRUE(QFile::exists(path(QString::fromUtf8(written)))) << written;
    }
    // The name as it was asked for must not exist as well, or the photo would have been written
    // twice.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("holiday_jpg.jfif.jpeg"))));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Source and destination are the same file, so the old metadata has to be taken over before the
// original is gone. The tags checked below can come from nowhere else.
TEST_F(MarkImg, ReplacingItsOwnSourceKeepsTheSourcesMetadata)
{
    const QString source = richSource(QStringLiteral("self.jpg"));
    const QByteArray before = testing_support::readAll(source);
    mark(source, source);
    EXPECT_TRUE(messages.messages.isEmpty());
    // Shows that the file was really replaced. Without this the tag checks would also pass on an
    // untouched source.
    EXPECT_NE(testing_support::readAll(source), before);
    EXPECT_EQ(tagValue(source, QStringLiteral("Model")), QStringLiteral("Test Body"));
    EXPECT_EQ(tagValue(source, QStringLiteral("By-line")), QStringLiteral("Tester"));
    // One file in the folder, hidden ones included: neither a temporary output nor a backup of the
    // original is left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(MarkImg, SameFileCautionFromTheSelectionSheet)
{
    Prefs::MarkSingleImage = true;
    const QString photo = path(QStringLiteral("photo.jpg"));
    writeJpeg(uprightPhoto(60, 40), photo);
    const QByteArray original = testing_support::readAll(photo);

    // First the question is cancelled: the dialog returns the photo itself, the user backs out,
    // and the file must be the same byte for byte.
    questionAnswer = platform::Answer::Cancel;
    saveAnswer = photo;
    mark(photo);
    EXPECT_EQ(messages.messages, QStringList{"User canceled"});
    EXPECT_EQ(testing_support::readAll(photo), original);

    questionAnswer = platform::Answer::Action;
    mark(photo);
    // The question comes again on the second run: the earlier answer is not remembered.
    EXPECT_EQ(questions, QStringList({"You have selected to save the same file as the original",
                                      "You have selected to save the same file as the original"}));
    EXPECT_EQ(lastQuestion.explanation,
              QStringLiteral("You have selected to save the same file as the original and this will replace the "
                             "original, Click save if this is ok and Cancel if not. \n\nNote that watermarking is "
                             "not reversible."));
    EXPECT_EQ(lastQuestion.actionCaption, QStringLiteral("Save"));
    EXPECT_TRUE(lastQuestion.cancelIsDefault); // Return keeps the original
    EXPECT_TRUE(lastQuestion.alternateCaption.isEmpty());
    EXPECT_NE(testing_support::readAll(photo), original);
    // Still the one message from the cancelled run, so saving over the original after a yes adds
    // none.
    EXPECT_EQ(messages.messages, QStringList{"User canceled"});

    // A TIFF kept under its own name is written beside it: the source stays and nothing is asked.
    const QString tif = path(QStringLiteral("photo.tif"));
    QFile::copy(testing_support::fixture(QStringLiteral("alpha_cm.tif")), tif);
    const QByteArray tiff = testing_support::readAll(tif);
    saveAnswer = tif;
    mark(tif);
    // The count stays at 2 from the JPEG runs. The comparison has to use the final name:
    // "photo.tif.jpeg" is a different file from the source, so there is nothing to warn about.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(QFile::exists(tif + QStringLiteral(".jpeg")));
    EXPECT_EQ(testing_support::readAll(tif), tiff);
}

TEST_F(MarkImg, FailureMessages)
{
    const QString photo = path(QStringLiteral("photo.jpg"));
    writeJpeg(uprightPhoto(60, 40), photo);
    const QString text = path(QStringLiteral("notes.jpg"));
    testing_support::writeAll(text, "not a picture");

    // Scaling the long side from 60 to 1 leaves 40 / 60 of a pixel for the short side, which comes
    // out as 0. The reason appears in two messages, from the scaling and from the caller that got
    // no picture.
    const QString kOnePixel = QStringLiteral("60 x 40 pixels scaled to 1 pixel on its long side would be 1 x 0 pixels, "
                                             "which is no picture");
    // A border of 20000 and the matte of 5 on both sides add 40010: 60 becomes 40070 and 40
    // becomes 40050. That is about 1605 megapixels.
    const QString kFrame = QStringLiteral("the frame and matte make the photo 40070 x 40050 pixels, more than the 400 "
                                          "megapixels Stampwell works on");
    // One run of the pipeline. setUp changes a fresh simple setup, and expected is the full list
    // of messages in order, so an extra message fails the case as much as a missing one.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString source;
        QString destination;
        QStringList expected;
    };
    // The cases share one folder but write to different output names, so the checks after the loop
    // can tell for each case whether a photo was written.
    const Case cases[] = {
        {"nothing to draw", [] { WaterVars::W1Text.clear(); }, photo, path(QStringLiteral("o1.jpg")),
         {"Please setup your watermark"}},
        {"undecodable", [] {}, text, path(QStringLiteral("o2.jpg")), {"unable to open picture"}},
        {"no picture from the scaling", [] { WaterVars::SWLScale = true; WaterVars::SWLscaleSize = 1; }, photo,
         path(QStringLiteral("o3.jpg")),
         {"Problems making image in ScaleImg: " + kOnePixel, "Problems watermarking the image P1 = nil for replace: " + kOnePixel}},
        {"a frame past the largest picture", [] { WaterVars::ShowFrame = true; FrameVars::Frame_border_width = 20000; },
         photo, path(QStringLiteral("o15.jpg")),
         {"error in drawframe: " + kFrame, "Problems watermarking the image P1 = nil for replace: " + kFrame}},
        {"output folder missing", [] {}, photo, path(QStringLiteral("nowhere/o4.jpg")),
         {QStringLiteral("\"%1\" was not written: no file could be made in \"%2\": No such file or directory")
              .arg(photo, path(QStringLiteral("nowhere")))}},
        {"bad date", [] { WaterVars::nonvisual_modifiedbox = true; WaterVars::nonvisual_modified = QStringLiteral("soon"); },
         photo, path(QStringLiteral("o5.jpg")), {"Error in MarkImg"}},
        {"thumbnails blocked", [this] {
             // A plain file with the folder's name keeps the thumbnail folder from being made. It
             // stays there for the later cases, which do not turn thumbnails on.
             WaterVars::SWLThumbs = true;
             WaterVars::SWLThumbsSize = 20;
             testing_support::writeAll(path(QStringLiteral("thumbnails")), "a file in the way");
         }, photo, path(QStringLiteral("o6.jpg")),
         {"error in creating thumbnails in \"" + path(QStringLiteral("thumbnails")) + "\" (File exists)"}},
        {"blanks only are no text", [] {
             // Texts and picture path are blanks in different mixes. Blanks have to count as
             // empty, or the run would write a photo with no visible mark.
             WaterVars::W1Text = QStringLiteral(" \t ");
             WaterVars::W2Text = QStringLiteral(" ");
             WaterVars::WiPath = QStringLiteral(" ");
         }, photo, path(QStringLiteral("o7.jpg")), {"Please setup your watermark"}},
        {"one letter is a text", [] { WaterVars::W1Text.clear(); WaterVars::W2Text = QStringLiteral(" x "); }, photo,
         path(QStringLiteral("o8.jpg")), {}},
        {"picture mark unreadable", [this] { WaterVars::WiPath = path(QStringLiteral("gone.png")); }, photo,
         path(QStringLiteral("o9.jpg")), {"unable to open picture: " + path(QStringLiteral("gone.png"))}},
        {"frame picture unreadable", [this] {
             // notes.jpg holds plain text, so it exists but cannot be decoded. The failure is
             // reported, and the photo is still written.
             WaterVars::ShowFrame = true;
             FrameVars::Frame_Type = 1;
             FrameVars::Single_image_frame_path = FolderItem(path(QStringLiteral("notes.jpg")));
         }, photo, path(QStringLiteral("o10.jpg")), {"unable to open picture: " + path(QStringLiteral("notes.jpg"))}},
        {"an unreadable picture mark is no mark", [this] {
             // The same missing picture as in the earlier case, but now without a text. After the
             // load fails nothing is left to draw, so the setup message follows and no photo is
             // written.
             WaterVars::W1Text.clear();
             WaterVars::WiPath = path(QStringLiteral("gone.png"));
         }, photo, path(QStringLiteral("o11.jpg")),
         {"unable to open picture: " + path(QStringLiteral("gone.png")), "Please setup your watermark"}},
        {"a frame alone is something to draw", [] { WaterVars::W1Text.clear(); WaterVars::ShowFrame = true; }, photo,
         path(QStringLiteral("o12.jpg")), {}},
        {"an edge band alone is something to draw", [] {
             WaterVars::W1Text.clear();
             WaterVars::BorderRight = true;
             WaterVars::BorderRightHeight = 3;
         }, photo, path(QStringLiteral("o13.jpg")), {}},
        {"a picture mark off the photo is named and the photo written", [] {
             // The picture is loaded here as well as named by its path. Its position lies far
             // outside the 60 x 40 photo, so the mark is reported, while the text is still drawn
             // and the photo saved.
             WaterVars::WiPath = testing_support::fixture(QStringLiteral("plain.png"));
             WaterVars::WIpicture = kit::OpenAsPicture(WaterVars::WiPath);
             WaterVars::WICustom = true;
             WaterVars::WIPicX = QStringLiteral("2759");
             WaterVars::WIPicY = QStringLiteral("2080");
         }, photo, path(QStringLiteral("o14.jpg")),
         {"The picture mark lies outside the photo at 2759, 2080; the photo is 60 x 40 pixels"}},
    };
    for (const Case& c : cases) {
        // Drops what the previous case changed. The reset also clears the simple setup, the data
        // folder and the quality, so these have to follow it, and the case's own setUp comes last
        // so that nothing overwrites it.
        settings::resetModel();
        simpleSetup();
        Prefs::appStoreFolder = FolderItem(dataFolder);
        Prefs::ImageQuality = 85;
        messages.messages.clear();
        c.setUp();
        // Taken after setUp, because some cases clear or replace the text. A run must leave the
        // text as the user typed it, even when it fails or the text is blanks.
        const QString w1 = WaterVars::W1Text;
        mark(c.source, c.destination);
        EXPECT_EQ(messages.messages, c.expected) << c.name;
        EXPECT_EQ(WaterVars::W1Text, w1) << c.name;
        EXPECT_EQ(WaterVars::WRotation, 0) << c.name;
    }
    // One for each case that ends with "Please setup your watermark": no text, blanks alone, and
    // an unreadable picture mark without a text.
    EXPECT_EQ(setupEditorShown, 3);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o9.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o10.jpg"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o11.jpg"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o1.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o5.jpg")))); // written before the fact failed
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o7.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o8.jpg"))));
    EXPECT_EQ(QImage(path(QStringLiteral("o12.jpg"))).size(), QSize(60 + 14, 40 + 14)); // frame 2 and matte 5 a side
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o13.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("o14.jpg"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o3.jpg"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o15.jpg"))));
}

// A quality below 25 is raised to 85, and the setting itself is changed, not just the value used
// for the file. The cases 24 and 25 sit on either side of the limit.
TEST_F(MarkImg, QualityFloorAndPreview)
{
    const QString photo = path(QStringLiteral("photo.jpg"));
    writeJpeg(uprightPhoto(60, 40), photo);
    Prefs::PreviewAfterCreation = true;
    for (int quality : {0, 24, 25}) {
        Prefs::ImageQuality = quality;
        mark(photo, path(QStringLiteral("q%1.jpg").arg(quality)));
        EXPECT_EQ(Prefs::ImageQuality, quality < 25 ? 85 : 25);
    }
    // With the preview on, each finished file is opened once, in the order it was written.
    EXPECT_EQ(opened, QStringList({path(QStringLiteral("q0.jpg")), path(QStringLiteral("q24.jpg")), path(QStringLiteral("q25.jpg"))}));
    // The floor's 85 against the asked-for 25: a visibly larger file.
    EXPECT_GT(QFileInfo(path(QStringLiteral("q0.jpg"))).size(), QFileInfo(path(QStringLiteral("q25.jpg"))).size());
}

TEST_F(MarkImg, ThumbnailsBesideTheOutput)
{
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 30;
    WaterVars::SWLThumbsSide = 0;
    const QString photo = path(QStringLiteral("photo.jpg"));
    writeJpeg(uprightPhoto(300, 200), photo);
    // The output folder does not exist yet. The pipeline does not make it, so this run writes
    // nothing and its message is cleared below.
    mark(photo, path(QStringLiteral("out/photo.jpg")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/photo.jpg")))); // no folder "out"
    QDir(folder).mkdir(QStringLiteral("out"));
    messages.messages.clear();
    // The second run finds the thumbnail folder and both files already there and has to replace
    // them without a message.
    for (int run = 0; run < 2; ++run)
        mark(photo, path(QStringLiteral("out/photo.jpg")));
    const platform::PicturePtr thumb = kit::OpenAsJPEG(path(QStringLiteral("out/thumbnails/t_photo.jpg")), false);
    ASSERT_TRUE(thumb);
    // The size of 30 applies to the 300-pixel side, and the other side follows: 200 x 30 / 300 =
    // 20.
    EXPECT_EQ(thumb->Width(), 30);
    EXPECT_EQ(thumb->Height(), 20);
    EXPECT_EQ(FolderItem(path(QStringLiteral("out/thumbnails/t_photo.jpg"))).MacCreator(), QStringLiteral("ogle"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Random pixels: a JPEG that stays large.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run, so the file sizes that the test depends on
    // do not vary.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        // The low 24 bits are random colour. The top byte is set to 0xFF, as Format_RGB32 expects.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

TEST_F(MarkImg, LargeSourcesArePrescaledInMemory)
{
    WaterVars::SWLScale = true;
    WaterVars::SWLscaleSize = 200;
    WaterVars::SWLScaleSide = 0;
    Prefs::OrginalDPI = true;
    const QString jpeg = path(QStringLiteral("big.jpg"));
    kit::JpegExportOptions options;
    options.quality = 100;
    options.xResolution = options.yResolution = 240;
    // Noise at quality 100 hardly compresses, which is what makes the file large enough for this
    // test.
    ASSERT_TRUE(kit::SaveAsJPEG(*platform::Picture::fromImage(noise(1800, 1200)), jpeg, options));
    const QString png = path(QStringLiteral("big.png"));
    ASSERT_TRUE(noise(1200, 1100).save(png));
    for (const QString& source : {jpeg, png}) {
        // Guards the test itself: should the encoder ever make smaller files, this stops the test
        // instead of letting it pass without a large source.
        ASSERT_GT(QFileInfo(source).size(), 3500000);
        const QString out = source + QStringLiteral("-out.jpg");
        mark(source, out);
        const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(out);
        ASSERT_TRUE(header) << source.toStdString();
        EXPECT_EQ(header->width, 200);
        // The 200 goes to the width, and the height is rounded to whole pixels: 1200 x 200 / 1800
        // = 133.3 gives 133, and 1100 x 200 / 1200 = 183.3 gives 183.
        EXPECT_EQ(header->height, source == jpeg ? 133 : 183);
    }
    // The resolution has to come from the original file, since a picture scaled down on the way
    // could lose its 240 dpi.
    EXPECT_EQ(tagValue(jpeg + QStringLiteral("-out.jpg"), QStringLiteral("JFIF:XResolution")), QStringLiteral("240"));
    // The smaller picture stays in memory, so no intermediate file may turn up in the data folder.
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("/small.jpeg")));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(MarkImg, CameraRawIsToldByItsLastExtension)
{
    // Two dots in the name: cutting at the first one would give "photo.nef", which is no camera
    // raw extension. The contents are a small DNG, so the photo can be written just if the raw
    // road is taken.
    const QString raw = path(QStringLiteral("my.photo.nef"));
    QFile::copy(testing_support::fixture(QStringLiteral("tiny.dng")), raw);
    mark(raw, path(QStringLiteral("raw.jpg")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(kit::ReadJPEGHeader(path(QStringLiteral("raw.jpg"))));
}

TEST(GetOrientation, TurnsByOrientationText)
{
    // This test does not use the fixture, so it resets the global settings itself.
    settings::resetModel();
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(), false), 0);
    const QString folder = testing_support::freshFolder(QStringLiteral("orient"));
    // Each entry is the EXIF orientation, the quarter turns without the flag and the turns with
    // it. The flag gives the opposite turn, (4 - turns) % 4: 6 gives 3 or 1, 8 gives 1 or 3, and 3
    // gives 2 both ways. The mirrored orientations 2, 5 and 7 are not turned.
    const std::tuple<int, int, int> cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 2, 2}, {5, 0, 0}, {6, 3, 1}, {7, 0, 0}, {8, 1, 3}};
    for (const auto& [value, turns, flagged] : cases) {
        const QString file = folder + QStringLiteral("/o%1.jpg").arg(value);
        writeJpeg(uprightPhoto(16, 16), file);
        exiftool({QStringLiteral("-Orientation#=%1").arg(value), file});
        EXPECT_EQ(WaterVars::GetOrientation(FolderItem(file), false), turns) << value;
        EXPECT_EQ(WaterVars::GetOrientation(FolderItem(file), true), flagged) << value;
    }
    const QString plain = folder + QStringLiteral("/plain.jpg");
    writeJpeg(uprightPhoto(16, 16), plain);
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(plain), false), 0);
    // A TIFF's own first directory, in either byte order; a cut-short one has none.
    const QString tiff = folder + QStringLiteral("/o.tif");
    QFile::copy(testing_support::fixture(QStringLiteral("icc_orient6.tif")), tiff);
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(tiff), false), 3);
    exiftool({QStringLiteral("-Orientation#=8"), tiff});
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(tiff), false), 1);
    // A minimal big-endian TIFF: the header points to a directory at byte 8 with one entry, tag
    // 0x0112 (orientation), a short with the value 3, hence two turns. The length is given because
    // the data contains zero bytes, which would end a plain C string.
    const QByteArray motorola("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x03\0\0\0\0\0\0", 26);
    testing_support::writeAll(folder + QStringLiteral("/mm.tif"), motorola);
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(folder + QStringLiteral("/mm.tif")), false), 2);
    // The entry starts at byte 10, so 16 bytes end in the middle of its count field, before the
    // value. The answer has to be 0 and not whatever lies past the end.
    testing_support::writeAll(folder + QStringLiteral("/short.tif"), motorola.left(16));
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(folder + QStringLiteral("/short.tif")), false), 0);
    // A little-endian header whose directory offset is 0x7FFFFFFF in a file of 8 bytes. The offset
    // has to be checked against the file's size before anything is read there.
    testing_support::writeAll(folder + QStringLiteral("/far.tif"), QByteArray("II*\0\xff\xff\xff\x7f", 8));
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(folder + QStringLiteral("/far.tif")), false), 0);
    EXPECT_EQ(WaterVars::GetOrientation(FolderItem(testing_support::fixture(QStringLiteral("plain.png"))), false), 0);
}

} // namespace
