// The metadata copy, tag by tag: each tag lands in the group its source holds
// it in, with the value it stores, and the output has no group its source
// lacked but what a JPEG needs; judged in exiftool's "-j -G1 -a -n" form and
// by its "-validate", in single runs and in the batch's session.
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "settings/setup_value.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"
#include "support/phone_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

using Tags = QMap<QString, QJsonValue>; // "Group:Tag" -> value

// The part before the first colon, "ExifIFD" for "ExifIFD:Flash". A key without a colon comes back
// whole.
QString groupOf(const QString& key) { return key.section(QLatin1Char(':'), 0, 0); }
// The part after the first colon, which is empty for a key without one. Two keys with the same
// name in different groups are how a moved tag is recognised.
QString nameOf(const QString& key) { return key.section(QLatin1Char(':'), 1); }

// "exiftool -j -G1 -a -n" of each file (the values as stored, not as
// printed), less what the file system and exiftool itself say and how the
// file stores its picture (a TIFF's IFD0 structure, a PNG's or WebP's
// chunks, a HEIF's boxes), which the output has its own of. One exiftool
// for all of them.
QMap<QString, Tags> tagsOf(const QStringList& files)
{
    // The group in each key and "-a" belong together: without "-a" exiftool drops a tag whose name
    // it has already reported, so a title or size held in both EXIF and XMP would show up in one
    // group only.
    QProcess p;
    p.start(QStringLiteral("exiftool"),
            QStringList{QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-a"), QStringLiteral("-n")} + files);
    // No time limit, as QProcess would otherwise stop waiting after 30 seconds, and one run reads
    // every file of a test.
    p.waitForFinished(-1);
    static const QSet<QString> notCopied{QStringLiteral("System"),    QStringLiteral("File"),
                                         QStringLiteral("ExifTool"),  QStringLiteral("Composite"),
                                         QStringLiteral("RIFF"),      QStringLiteral("QuickTime"),
                                         QStringLiteral("Meta")};
    // These names are dropped in IFD0 only. The same name elsewhere, such as XMP-tiff:ImageWidth,
    // is metadata that has to be copied, so it stays in the comparison.
    static const QSet<QString> storage{
        QStringLiteral("ImageWidth"),    QStringLiteral("ImageHeight"),     QStringLiteral("BitsPerSample"),
        QStringLiteral("Compression"),   QStringLiteral("PhotometricInterpretation"),
        QStringLiteral("StripOffsets"),  QStringLiteral("SamplesPerPixel"), QStringLiteral("RowsPerStrip"),
        QStringLiteral("StripByteCounts"), QStringLiteral("PlanarConfiguration"), QStringLiteral("ExtraSamples")};
    QMap<QString, Tags> all;
    for (const QJsonValue& file : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        const QJsonObject found = file.toObject();
        // The key is the path as it was given to exiftool, so callers must look a file up by the
        // same string they passed in.
        Tags& tags = all[found.value(QStringLiteral("SourceFile")).toString()];
        for (auto it = found.begin(); it != found.end(); ++it) {
            const QString group = groupOf(it.key());
            // SourceFile is the key without a colon and no tag. The PNG test is on the prefix, so
            // that it also covers groups whose names only begin with PNG.
            if (!it.key().contains(QLatin1Char(':')) || notCopied.contains(group)
                || group.startsWith(QLatin1String("PNG"))
                || (group == QLatin1String("IFD0") && storage.contains(nameOf(it.key()))))
                continue;
            tags.insert(it.key(), it.value());
        }
    }
    return all;
}

// The warnings "exiftool -validate" gives on each file, sorted. One exiftool for all of them.
QMap<QString, QStringList> warningsOf(const QStringList& files)
{
    // "-s3" prints bare values, one warning to a line, and "-a" keeps the second and later
    // warnings, which share one tag name and would otherwise be dropped.
    QProcess p;
    p.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-api"), QStringLiteral("validate"),
                                                    QStringLiteral("-a"), QStringLiteral("-s3"),
                                                    QStringLiteral("-Warning")} + files);
    p.waitForFinished(-1);
    // With several files exiftool puts a line of this form before each one's values. The loop
    // switches to the file named there and credits the lines that follow to it.
    const QString header = QStringLiteral("======== ");
    QMap<QString, QStringList> all;
    QString file = files.value(0); // one file comes without a header
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(header))
            file = line.mid(header.size());
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char(' '))) // not the count of files read
            all[file] << line;
    }
    for (QStringList& warnings : all)
        warnings.sort();
    // A file without warnings has no entry. Reading it from a const map gives an empty list, so
    // the loops over an output's warnings then do nothing.
    return all;
}

// A JSON document can hold an array or an object but no bare value, so a number is wrapped in an
// array and the brackets are cut off again: 4 becomes "[4]" and then "4". A string is returned
// without quotes.
QString shown(const QJsonValue& value)
{
    return value.isString() ? value.toString()
                            : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                                  .mid(1)
                                  .chopped(1);
}

// The output's own, whatever its source held: its JFIF segment, its
// resolution (the source's only with the option), the toolkit that wrote its XMP.
bool isOwn(const QString& key)
{
    // On the source's side these tags are passed over, so they are neither lost nor changed. On
    // the output's side they are accepted only in a group the source has, or in JFIF.
    static const QSet<QString> own{QStringLiteral("IFD0:XResolution"), QStringLiteral("IFD0:YResolution"),
                                   QStringLiteral("IFD0:ResolutionUnit"), QStringLiteral("XMP-x:XMPToolkit")};
    return key.startsWith(QLatin1String("JFIF:")) || own.contains(key);
}

// The picture sizes, which say the output's size wherever they are.
std::optional<int> sizeFor(const QString& key, const QSize& size)
{
    // The suffix matches the tag in ExifIFD as well as in XMP-exif. Nothing is returned for a key
    // that is no picture size, and the caller then compares the value with the source's.
    if (key.endsWith(QLatin1String(":ExifImageWidth")) || key == QLatin1String("XMP-tiff:ImageWidth"))
        return size.width();
    if (key.endsWith(QLatin1String(":ExifImageHeight")) || key == QLatin1String("XMP-tiff:ImageHeight"))
        return size.height();
    return std::nullopt;
}

// What a JPEG's directory must hold, so exiftool writes it into every one it makes.
bool isRequired(const QString& key)
{
    // Being listed here does not excuse a tag by itself: differences() also wants its group to be
    // in the source. ExifIFD:ExifVersion is thus fine for a source with an ExifIFD and an addition
    // for one without.
    static const QSet<QString> required{
        QStringLiteral("IFD0:XResolution"),          QStringLiteral("IFD0:YResolution"),
        QStringLiteral("IFD0:ResolutionUnit"),       QStringLiteral("IFD0:YCbCrPositioning"),
        QStringLiteral("ExifIFD:ExifVersion"),       QStringLiteral("ExifIFD:ComponentsConfiguration"),
        QStringLiteral("ExifIFD:FlashpixVersion"),   QStringLiteral("ExifIFD:ColorSpace"),
        QStringLiteral("ExifIFD:ExifImageWidth"),    QStringLiteral("ExifIFD:ExifImageHeight"),
        QStringLiteral("GPS:GPSVersionID"),          QStringLiteral("IPTC:ApplicationRecordVersion"),
        QStringLiteral("InteropIFD:InteropVersion")};
    return required.contains(key);
}

// How the output's tags differ from its source's: "lost G:T", "moved G:T to
// H:T", "changed G:T from a to b", "added G:T".
QStringList differences(const Tags& source, const Tags& output, const QSize& size)
{
    // The groups the output may have. A tag exiftool had to write is accepted only inside one of
    // these.
    QSet<QString> groups{QStringLiteral("JFIF")}; // the export writes it
    for (auto it = source.begin(); it != source.end(); ++it)
        groups.insert(groupOf(it.key()));
    QStringList lost, changed, added;
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (isOwn(it.key()))
            continue;
        // A size tag is measured against the output's size, any other against the source's value.
        // With an output 40 wide, ExifImageWidth 96 in the source and 40 in the output is right,
        // while 96 left standing in the output counts as changed.
        if (!output.contains(it.key()))
            lost << it.key();
        else if (const std::optional<int> own = sizeFor(it.key(), size); own ? output[it.key()].toInt() != *own
                                                                               : output[it.key()] != it.value())
            changed << QStringLiteral("changed %1 from %2 to %3")
                           .arg(it.key(), shown(it.value()), shown(output[it.key()]));
    }
    for (auto it = output.begin(); it != output.end(); ++it) {
        if (source.contains(it.key()))
            continue;
        // A needed size tag must still hold the right number: an ExifImageWidth the source lacked
        // is accepted in a 40 wide output if it says 40, and reported as added if it says anything
        // else.
        const std::optional<int> own = sizeFor(it.key(), size);
        const bool needed = (isOwn(it.key()) || isRequired(it.key())) && groups.contains(groupOf(it.key()));
        if (!needed || (own && it.value().toInt() != *own))
            added << it.key();
    }
    QStringList said;
    // A lost tag is paired with the first added one of the same name. XMP-aux:SerialNumber that
    // turns up as ExifIFD:SerialNumber is one move, not a loss and an addition.
    for (const QString& key : std::as_const(lost)) {
        const auto to = std::find_if(added.begin(), added.end(),
                                     [&](const QString& other) { return nameOf(other) == nameOf(key); });
        if (to == added.end()) {
            said << QStringLiteral("lost ") + key;
        } else {
            said << QStringLiteral("moved %1 to %2").arg(key, *to);
            // Taken out so that it cannot serve as the target of a second move or be listed again
            // as added.
            added.erase(to);
        }
    }
    said << changed;
    for (const QString& key : std::as_const(added))
        said << QStringLiteral("added ") + key;
    // An empty list means the copy is faithful. Moves and losses come first, then changes, then
    // additions, each in the sorted order of the map's keys, so a test can compare the list with a
    // fixed one.
    return said;
}

// The setup lives in the global WaterVars fields, which the runs read, so the constructor fills
// them before a test body starts. The photos get a folder of their own because the batch is handed
// that folder whole.
class CopiedGroups : public PipelineTest {
protected:
    CopiedGroups()
    {
        simpleSetup();
        // Made smaller, so the sizes the copy brings differ from the source's.
        WaterVars::SWLScale = true;
        // A 96 by 64 photo comes out 40 wide and 64 * 40 / 96 = 26.67, so 27, high. No source here
        // is 40 wide, so a size copied over unchanged is noticed.
        WaterVars::SWLscaleSize = 40;
        WaterVars::SWLScaleSide = 2; // the width
        photos = path(QStringLiteral("photos"));
        QDir().mkpath(photos);
    }
    QString photo(const QString& name) const { return photos + QLatin1Char('/') + name; }

    QString photos;
};

// Each source goes through a single run and through the batch, and both outputs are held against
// the source by the same rules. A copy that works in one way of running and not in the other fails
// under the name of its output.
TEST_F(CopiedGroups, EveryTagLandsInTheGroupItCameFromWithItsValue)
{
    const QString icc = testing_support::fixture(QStringLiteral("test_rgb.icc"));
    const struct {
        const char* name;
        // Writes the source picture under the given path and then puts the tags into it with
        // exiftool.
        std::function<void(const QString& file)> make;
    } cases[] = {
        {"camera.jpg",
         [&](const QString& file) {
             // EXIF, GPS, IPTC, XMP with sizes of its own, and a colour profile.
             writeJpeg(uprightPhoto(96, 64), file, 300);
             // A "#" after a tag name hands exiftool the stored number instead of the printed
             // words, as for Flash. The "<=" form reads the value from a file, here the profile.
             // The sizes are set in EXIF, XMP-exif and XMP-tiff, so each of the three has to be
             // brought to the output's size.
             exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-Model=S1"),
                       QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"), QStringLiteral("-ExifIFD:FNumber=4"),
                       QStringLiteral("-ExifIFD:ExposureTime=1/30"), QStringLiteral("-ExifIFD:Flash#=24"),
                       QStringLiteral("-ExifIFD:LensModel=S 35mm"), QStringLiteral("-ExifIFD:ExifImageWidth=96"),
                       QStringLiteral("-ExifIFD:ExifImageHeight=64"), QStringLiteral("-GPSLatitude=51.38"),
                       QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=2.36"),
                       QStringLiteral("-GPSLongitudeRef=W"), QStringLiteral("-IPTC:By-line=Ann"),
                       QStringLiteral("-IPTC:Keywords=harbour"), QStringLiteral("-XMP-aux:SerialNumber=123"),
                       QStringLiteral("-XMP-aux:OwnerName=Ann"), QStringLiteral("-XMP-photoshop:City=Bath"),
                       QStringLiteral("-XMP-photoshop:Credit=Stampwell"), QStringLiteral("-XMP-dc:Title=Harbour"),
                       QStringLiteral("-XMP-exif:ExifImageWidth=96"), QStringLiteral("-XMP-exif:ExifImageHeight=64"),
                       QStringLiteral("-XMP-tiff:ImageWidth=96"), QStringLiteral("-XMP-tiff:ImageHeight=64"),
                       QStringLiteral("-ICC_Profile<=") + icc, file});
         }},
        {"maker note.jpg",
         [](const QString& file) {
             // Its maker note has a serial number and an exposure time of its
             // own; its focal length and aperture print rounded.
             QFile::copy(testing_support::fixture(QStringLiteral("maker_note.jpg")), file);
             // The serial number and owner are in XMP-aux only, where they must stay although the
             // maker note holds a serial number too. A copy that went through the printed form
             // would turn a focal length of 15.4375 into 15.4 and be reported as changed.
             exiftool({QStringLiteral("-XMP-aux:SerialNumber=123"), QStringLiteral("-XMP-aux:OwnerName=Ann"),
                       QStringLiteral("-ExifIFD:FocalLength#=15.4375"), QStringLiteral("-ExifIFD:ApertureValue#=7.025"),
                       file});
         }},
        {"adobe rgb.jpg",
         [](const QString& file) {
             // Shot in Adobe RGB: no profile, the colour space uncalibrated and
             // the DCF marker R03; values whose printed forms are rounded.
             writeJpeg(uprightPhoto(96, 64), file, 300);
             // An exposure of 0.0207039337 s prints as 1/48, which read back is 0.0208333. The
             // comparison is on stored numbers, so a copy by way of printed text shows up here.
             exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-Model=AR1"),
                       QStringLiteral("-ExifIFD:ColorSpace#=65535"), QStringLiteral("-InteropIFD:InteropIndex=R03"),
                       QStringLiteral("-InteropIFD:InteropVersion=0100"),
                       QStringLiteral("-ExifIFD:ExposureTime#=0.0207039337"),
                       QStringLiteral("-ExifIFD:ShutterSpeedValue#=5.5939"), QStringLiteral("-ExifIFD:FNumber#=11.4"),
                       QStringLiteral("-ExifIFD:ApertureValue#=7.025"),
                       QStringLiteral("-ExifIFD:MaxApertureValue#=2.97"),
                       QStringLiteral("-ExifIFD:ExposureCompensation#=-0.6666667"),
                       QStringLiteral("-ExifIFD:FocalLength#=15.4375"),
                       QStringLiteral("-ExifIFD:CompressedBitsPerPixel#=2"),
                       QStringLiteral("-ExifIFD:ExifImageWidth=96"), QStringLiteral("-ExifIFD:ExifImageHeight=64"),
                       file});
         }},
        {"gps.jpg",
         [](const QString& file) {
             // A phone's position, height, time and heading.
             writeJpeg(uprightPhoto(96, 64), file);
             // The position is stored as degrees, minutes and seconds, and the hemisphere is a tag
             // of its own. 52 30 12.3456 is 52 + 30/60 + 12.3456/3600 = 52.503429 degrees, so
             // rounding the seconds on the way would change the value compared.
             exiftool({QStringLiteral("-Make=Stampwell Phone"), QStringLiteral("-GPSLatitude=52 30 12.3456"),
                       QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=13 22 45.678"),
                       QStringLiteral("-GPSLongitudeRef=E"), QStringLiteral("-GPSAltitude=34.56"),
                       QStringLiteral("-GPSAltitudeRef#=0"), QStringLiteral("-GPSTimeStamp=10:11:12.34"),
                       QStringLiteral("-GPSDateStamp=2024:05:06"), QStringLiteral("-GPSImgDirection=123.456"),
                       QStringLiteral("-GPSImgDirectionRef=T"), QStringLiteral("-GPSDOP=1.725"), file});
         }},
        {"iptc utf8.jpg",
         [](const QString& file) {
             // IPTC that says its text is UTF-8, accents in it.
             writeJpeg(uprightPhoto(80, 60), file);
             // The character set tag has to arrive with the texts. Without it exiftool reads IPTC
             // as Latin text, and each accented letter, two bytes in UTF-8, would come out as two
             // wrong characters.
             exiftool({QStringLiteral("-IPTC:CodedCharacterSet=UTF8"), QStringLiteral("-IPTC:City=Zürich"),
                       QStringLiteral("-IPTC:By-line=Zoë Åberg"), QStringLiteral("-IPTC:Caption-Abstract=Café am Fluss"),
                       QStringLiteral("-IPTC:Keywords=Brücke"), QStringLiteral("-XMP-dc:Title=Brücke"), file});
         }},
        {"agency.jpg",
         [](const QString& file) {
             // IPTC and XMP, no EXIF at all.
             writeJpeg(uprightPhoto(80, 60), file);
             // With no EXIF in the source, its groups lack IFD0 and ExifIFD. Even the resolution
             // and version tags exiftool writes into a new directory are then reported as added,
             // so the copy must not create one.
             exiftool({QStringLiteral("-IPTC:By-line=Ann"), QStringLiteral("-IPTC:City=Bath"),
                       QStringLiteral("-XMP-dc:Title=Harbour"), QStringLiteral("-XMP-photoshop:Headline=Boats"),
                       file});
         }},
        {"phone.png",
         [](const QString& file) {
             // EXIF and XMP in a PNG's own chunks.
             ASSERT_TRUE(uprightPhoto(96, 64).save(file, "PNG"));
             // The tags go into EXIF and XMP groups, which are compared, while the PNG's own
             // groups are left out by tagsOf. The focal length 4.2578125 again has more digits
             // than its printed form.
             exiftool({QStringLiteral("-Make=Stampwell Phone"), QStringLiteral("-ExifIFD:FocalLength#=4.2578125"),
                       QStringLiteral("-ExifIFD:ExposureTime#=0.0207039337"),
                       QStringLiteral("-InteropIFD:InteropIndex=R98"), QStringLiteral("-ExifIFD:ExifImageWidth=96"),
                       QStringLiteral("-ExifIFD:ExifImageHeight=64"), QStringLiteral("-GPSLatitude=52 30 12.3456"),
                       QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-XMP-dc:Title=Harbour"), file});
         }},
        {"scan.tif",
         [](const QString& file) {
             // A TIFF's own structure (four samples, its strips) and metadata written into it.
             QFile::copy(testing_support::fixture(QStringLiteral("alpha_cm.tif")), file);
             // The strips and sample counts sit in IFD0 next to Make. tagsOf drops the former by
             // name, or they would count as lost in the JPEG, and keeps the latter.
             exiftool({QStringLiteral("-Make=Stampwell Scanner"),
                       QStringLiteral("-ExifIFD:DateTimeOriginal=2024:01:02 03:04:05"), QStringLiteral("-ExifIFD:Flash#=24"), QStringLiteral("-IPTC:By-line=Renée"),
                       QStringLiteral("-IPTC:CodedCharacterSet=UTF8"), QStringLiteral("-InteropIFD:InteropIndex=R98"),
                       QStringLiteral("-XMP-dc:Title=Scan"), file});
         }},
    };
    // Every source has to exist before the first run, as the batch below takes whatever the folder
    // holds.
    for (const auto& c : cases)
        c.make(photo(QString::fromUtf8(c.name)));

    // Both ways of running give an output the same file name, so each needs a folder of its own.
    const QString single = path(QStringLiteral("single"));
    const QString batched = path(QStringLiteral("batched"));
    QDir().mkpath(single);
    QDir().mkpath(batched);
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        WaterVars::MarkImg(FolderItem(photo(name)), FolderItem(single + QLatin1Char('/') + name), false);
    }
    WaterVars::Markfld(FolderItem(photos), FolderItem(batched));
    // A run that had something to report leaves its text here, and the joined messages then become
    // the failure's explanation.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();

    const auto outputs = [&](const QString& name) {
        // A source ending in .jpg keeps its name; another gets the new extension after its old
        // one, so "phone.png" becomes "phone.png.jpeg" and "scan.tif" becomes "scan.tif.jpeg".
        const QString written = name.endsWith(QLatin1String(".jpg")) ? name : name + QStringLiteral(".jpeg");
        return QStringList{single + QLatin1Char('/') + written, batched + QLatin1Char('/') + written};
    };
    // Eight sources with two outputs each make 24 files, which two exiftool runs read in one go
    // instead of 48.
    QStringList files;
    for (const auto& c : cases)
        files << photo(QString::fromUtf8(c.name)) << outputs(QString::fromUtf8(c.name));
    const QMap<QString, Tags> tags = tagsOf(files);
    const QMap<QString, QStringList> warnings = warningsOf(files);
    for (const auto& c : cases) {
        const QString source = photo(QString::fromUtf8(c.name));
        for (const QString& out : outputs(QString::fromUtf8(c.name))) {
            SCOPED_TRACE(out.toStdString());
            const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(out);
            // The size read below comes from this header, so a missing or unreadable output must
            // end the test here.
            ASSERT_TRUE(header);
            EXPECT_EQ(header->width, 40);
            // The height is taken from the file and not worked out, since the sources differ in
            // shape: 96 by 64 gives 27 and 80 by 60 gives 30.
            EXPECT_EQ(differences(tags[source], tags[out], QSize(header->width, header->height)), QStringList());
            // A warning the source already gives is no fault of the copy; only a new one fails.
            for (const QString& warning : warnings[out])
                EXPECT_TRUE(warnings[source].contains(warning)) << warning.toStdString();
        }
    }
}

// The orientation stands in EXIF and in XMP, and both must say 1 once the pixels are upright. A
// viewer that found a 6 left in either would turn the picture again.
TEST_F(CopiedGroups, APhotoTurnedByTheUserIsUprightInEveryGroupThatHoldsAnOrientation)
{
    const QString source = photo(QStringLiteral("turned.jpg"));
    writeJpeg(storedFor(uprightPhoto(64, 48), 6), source);
    // Orientation 6 means the stored picture is to be turned a quarter clockwise for display; "#"
    // writes that number as it is.
    exiftool({QStringLiteral("-IFD0:Orientation#=6"), QStringLiteral("-XMP-tiff:Orientation#=6"), source});
    const QString out = path(QStringLiteral("out.jpg"));
    // The last argument is the user's own quarter turn, on top of the turn the tag asks for.
    WaterVars::MarkImg(FolderItem(source), FolderItem(out), false, 1);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:Orientation")), QStringLiteral("1"));
    EXPECT_EQ(tagValue(out, QStringLiteral("XMP-tiff:Orientation")), QStringLiteral("1"));
}

// This one calls copyMetadata directly on an output the test wrote itself, so neither scaling nor
// marking takes part in the result.
TEST_F(CopiedGroups, AWebPSourcesMetadataArrivesAsItStoresIt)
{
    // As a phone's WebP holds it: EXIF with rounded printed forms, the DCF marker, XMP.
    const QString ppm = photo(QStringLiteral("phone.ppm")), source = photo(QStringLiteral("phone.webp"));
    // A PPM holds pixels and no metadata, so the EXIF and XMP in the WebP are those exiftool adds
    // below.
    ASSERT_TRUE(uprightPhoto(96, 64).save(ppm, "PPM"));
    QProcess cwebp;
    cwebp.start(QStringLiteral("cwebp"), {QStringLiteral("-quiet"), ppm, QStringLiteral("-o"), source});
    ASSERT_TRUE(cwebp.waitForFinished(-1) && cwebp.exitCode() == 0) << "cwebp (Debian's webp) is needed";
    exiftool({QStringLiteral("-Make=Stampwell Phone"), QStringLiteral("-ExifIFD:FocalLength#=4.2578125"),
              QStringLiteral("-ExifIFD:ExposureTime#=0.0207039337"), QStringLiteral("-InteropIFD:InteropIndex=R98"),
              QStringLiteral("-ExifIFD:ExifImageWidth=96"), QStringLiteral("-ExifIFD:ExifImageHeight=64"),
              QStringLiteral("-XMP-dc:Title=Harbour"), source});
    const QString out = path(QStringLiteral("out.jpg"));
    // 40 by 27 is the 96 by 64 source scaled to a width of 40. The same size is passed to the copy
    // and to differences(), which expects it in the size tags.
    writeJpeg(uprightPhoto(40, 27), out);
    const std::optional<engine::CopyFailure> failure =
        engine::copyMetadata(FolderItem(source), FolderItem(out), QSize(40, 27), settings::currentPrefs());
    // The reason is read only when there is a failure, because gtest evaluates the streamed text
    // only if the expectation fails.
    EXPECT_FALSE(failure) << failure->reason.toStdString();
    const QMap<QString, Tags> tags = tagsOf({source, out});
    EXPECT_EQ(differences(tags[source], tags[out], QSize(40, 27)), QStringList());
    const QMap<QString, QStringList> warnings = warningsOf({source, out});
    for (const QString& warning : warnings[out])
        EXPECT_TRUE(warnings[source].contains(warning)) << warning.toStdString();
}

// A phone's HEIC, turned by its irot box, an AVIF and a WebP bring their
// EXIF, GPS and XMP over whole into a JPEG or a WebP, in single runs and in
// the batch's session; only the orientation says the output is upright.
TEST_F(CopiedGroups, PhoneAndWebPicturesBringTheirMetadataWhole)
{
    using namespace testing_support;
    // The helper gives an empty text when the encoder is there. Either one missing skips the whole
    // test, the WebP included.
    if (!heifEncoderMissing(HeifCoding::Hevc).isEmpty() || !heifEncoderMissing(HeifCoding::Av1).isEmpty())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    const QImage upright = uprightPhoto(96, 64);
    // The pixels are stored turned, and both the box and, further down, the EXIF say 6. The other
    // two pictures are stored upright and tagged 1, so they have no orientation to change.
    ASSERT_TRUE(writeHeif(storedFor(upright, 6), photo(QStringLiteral("IMG_0001.HEIC")), HeifPicture().turned(6)));
    ASSERT_TRUE(writeHeif(upright, photo(QStringLiteral("web.avif")), HeifPicture().av1()));
    ASSERT_TRUE(writeWebP(upright, photo(QStringLiteral("phone.webp")), 90, displayP3Profile()));
    const QStringList names{QStringLiteral("IMG_0001.HEIC"), QStringLiteral("web.avif"), QStringLiteral("phone.webp")};
    for (const QString& name : names) {
        const int orientation = name.endsWith(QLatin1String(".HEIC")) ? 6 : 1;
        exiftool({QStringLiteral("-Make=Stampwell Phone"), QStringLiteral("-Model=P1"),
                  QStringLiteral("-IFD0:Orientation#=%1").arg(orientation),
                  QStringLiteral("-XMP-tiff:Orientation#=%1").arg(orientation),
                  QStringLiteral("-IFD0:XResolution=300"), QStringLiteral("-IFD0:YResolution=300"),
                  QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"), QStringLiteral("-ExifIFD:FocalLength#=4.2578125"),
                  QStringLiteral("-ExifIFD:ExposureTime#=0.0207039337"), QStringLiteral("-ExifIFD:ColorSpace#=65535"),
                  QStringLiteral("-ExifIFD:ExifImageWidth=96"), QStringLiteral("-ExifIFD:ExifImageHeight=64"),
                  QStringLiteral("-GPSLatitude=52 30 12.3456"), QStringLiteral("-GPSLatitudeRef=N"),
                  QStringLiteral("-GPSAltitude=34.56"), QStringLiteral("-XMP-dc:Title=Harbour"),
                  QStringLiteral("-XMP-photoshop:City=Bath"), photo(name)});
    }
    // 0 stands for JPEG output and 1 for WebP, as the names built below show. The field is global
    // and must be set before the runs that read it.
    for (const int format : {0, 1}) {
        Prefs::OutputFormat = format;
        // A WebP keeps its name as a WebP.
        const auto written = [&](const QString& name) {
            // With format 1 "phone.webp" stays as it is and "web.avif" becomes "web.avif.webp";
            // with format 0 they become "phone.webp.jpeg" and "web.avif.jpeg".
            return format == 1 && name.endsWith(QLatin1String(".webp")) ? name
                                                                         : name + (format == 0 ? QStringLiteral(".jpeg")
                                                                                               : QStringLiteral(".webp"));
        };
        // The format is part of the folder name, so the second pass does not meet the first one's
        // outputs.
        const QString single = path(QStringLiteral("single %1").arg(format));
        const QString batched = path(QStringLiteral("batched %1").arg(format));
        QDir().mkpath(single);
        QDir().mkpath(batched);
        for (const QString& name : names)
            WaterVars::MarkImg(FolderItem(photo(name)), FolderItem(single + QLatin1Char('/') + name), false);
        WaterVars::Markfld(FolderItem(photos), FolderItem(batched));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();

        QStringList files;
        for (const QString& name : names)
            files << photo(name) << single + QLatin1Char('/') + written(name)
                  << batched + QLatin1Char('/') + written(name);
        const QMap<QString, Tags> tags = tagsOf(files);
        const QMap<QString, QStringList> warnings = warningsOf(files);
        for (const QString& name : names) {
            const QString source = photo(name);
            // The expected list names IFD0 before XMP-tiff because differences() reports changes
            // in the sorted order of the keys.
            const QStringList wanted = name.endsWith(QLatin1String(".HEIC"))
                                         ? QStringList{QStringLiteral("changed IFD0:Orientation from 6 to 1"),
                                                       QStringLiteral("changed XMP-tiff:Orientation from 6 to 1")}
                                         : QStringList();
            for (const QString& folder : {single, batched}) {
                const QString out = folder + QLatin1Char('/') + written(name);
                SCOPED_TRACE(out.toStdString());
                // The output may be a WebP, which has no JPEG header to read, so the picture is
                // opened to learn its size.
                const kit::PicturePtr picture = kit::OpenAsPicture(out);
                ASSERT_TRUE(picture);
                const QSize size = picture->image().size();
                EXPECT_EQ(size.width(), 40);
                // differences() passes over the resolution as the output's own, so the source's
                // 300 against the expected 72 needs the separate check below.
                EXPECT_EQ(differences(tags[source], tags[out], size), wanted);
                // The output's own density, whatever the source's EXIF said.
                EXPECT_EQ(tags[out].value(QStringLiteral("IFD0:XResolution")).toInt(), 72);
                for (const QString& warning : warnings[out])
                    EXPECT_TRUE(warnings[source].contains(warning)) << warning.toStdString();
            }
        }
    }
}

} // namespace
