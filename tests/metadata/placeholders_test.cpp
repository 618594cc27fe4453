// Placeholder expansion over real files.
#include "jpeg_builder.h"
#include "metadata/placeholders.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace jpegtest;
using platform::FolderItem;
using Prefs::CreateNewDesc;

namespace {

// A real JPEG of the given size, with the segments put right after its
// start-of-image marker.
QString makeJpeg(const QString& name, int width, int height, const QByteArray& segments = {})
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 30));
    const QString path = testing_support::freshFolder() + "/" + name;
    // The first two bytes are the start-of-image marker, which has to stay in front. The rest of
    // the encoded picture follows the inserted segments untouched, so the file can still be
    // decoded.
    testing_support::writeAll(path, bytes.left(2) + segments + bytes.mid(2));
    return path;
}

QString makeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = testing_support::freshFolder() + "/" + name;
    testing_support::writeAll(path, bytes);
    return path;
}

// Covers both sources of metadata in one file: Make, Model and an FNumber of 28/10 behind the Exif
// pointer, then a byline (2:80) and a city (2:90) as IPTC datasets.
QByteArray cameraSegments()
{
    Tiff t(true);
    t.addIfd({t.ascii(0x010f, "Canon"), t.ascii(0x0110, "EOS R5"), t.pointer(0x8769, 1)});
    t.addIfd({t.rational(0x829d, 28, 10)});
    return exifApp1(t.build()) + app13(dataset(2, 80, "Jane Doe") + dataset(2, 90, "Oslo"));
}

} // namespace

// Neither a missing file nor a nil item causes a message here, because a text without placeholders
// does not need the file. The arrows and the lone > must not be mistaken for a tag.
TEST(Placeholders, TextsWithoutPlaceholdersComeBackUnchanged)
{
    platform::MsgCapture messages;
    const FolderItem gone(testing_support::freshFolder() + "/gone.jpg");
    EXPECT_EQ(CreateNewDesc(gone, "© 2024 <- not a tag -> a > b"), "© 2024 <- not a tag -> a > b");
    EXPECT_EQ(CreateNewDesc(FolderItem(), ""), "");
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Placeholder names match in any case. The size is in units of 1024 bytes: 1536 gives 1.5 and
// 3000000 gives 2929.69. The type follows the file name's extension, also in any case, since both
// files hold nothing but the letter x.
TEST(Placeholders, FileFacts)
{
    platform::MsgCapture messages;
    const FolderItem small(makeFile("notes.bin", QByteArray(1536, 'x')));
    const FolderItem large(makeFile("big.JPG", QByteArray(3000000, 'x')));
    EXPECT_EQ(CreateNewDesc(small, "<!--BriskoFileName--> / <!--briskofilename--> <!--BriskoFileSize--> "
                                   "<!--BriskoFileType-->"),
              "notes.bin / notes.bin 1.5 kb anytype");
    EXPECT_EQ(CreateNewDesc(large, "<!--BriskoFileSize--> <!--BRISKOFILETYPE-->"), "2929.69 kb image/jpeg");

    // A fixed time makes the expected date independent of when the test runs.
    const QDateTime when(QDate(2021, 3, 14), QTime(15, 9, 26));
    ASSERT_TRUE(small.setModificationDate(when));
    EXPECT_EQ(CreateNewDesc(small, "<!--BriskoModifiedDate-->"), platform::longDate(when));
    EXPECT_EQ(CreateNewDesc(small, "<!--BriskoCreationDate-->"), platform::longDate(small.CreationDate()));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(Placeholders, KilobyteMask)
{
    // At most two decimals, without trailing zeros: 1029 / 1024 is 1.0049 and becomes "1", while
    // 1034 / 1024 is 1.0098 and becomes "1.01".
    const struct { qint64 bytes; const char* text; } cases[] = {
        {1536, "1.5"}, {3000000, "2929.69"}, {2048, "2"}, {512, "0.5"}, {0, "0"}, {1029, "1"}, {1034, "1.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(metadata::formatKilobytes(c.bytes), c.text) << c.bytes;
}

// Width and height differ in each picture, so swapping them would be noticed.
TEST(Placeholders, PictureSize)
{
    platform::MsgCapture messages;
    const FolderItem photo(makeJpeg("wide.jpg", 3000, 2000));
    EXPECT_EQ(CreateNewDesc(photo, "<!--BriskoImgWidth-->x<!--BriskoImgHeight-->"), "3000x2000");
    EXPECT_EQ(CreateNewDesc(photo, "h=<!--BriskoImgHeight-->"), "h=2000");

    // Cut off in the middle of its image data: the header still gives the size.
    const QByteArray whole = testing_support::readAll(photo.path());
    const FolderItem damaged(makeFile("damaged.jpg", whole.left(whole.size() / 2)));
    EXPECT_EQ(CreateNewDesc(damaged, "<!--BriskoImgWidth-->x<!--BriskoImgHeight-->"), "3000x2000");

    QImage png(17, 5, QImage::Format_ARGB32);
    png.fill(Qt::red);
    const QString pngPath = testing_support::freshFolder() + "/mark.png";
    ASSERT_TRUE(png.save(pngPath, "PNG"));
    EXPECT_EQ(CreateNewDesc(FolderItem(pngPath), "<!--BriskoImgWidth-->x<!--BriskoImgHeight-->"), "17x5");

    // The name starts like a PNG but has no picture behind it. Only the width placeholder turns
    // empty; the file name is still filled in and the text is returned.
    const FolderItem broken(makeFile("broken.png", "\x89PNG not really"));
    EXPECT_EQ(CreateNewDesc(broken, "<!--BriskoFileName--> <!--BriskoImgWidth-->px"), "broken.png px");
    // A single message for the whole test also means that the truncated JPEG above was measured
    // without complaint.
    EXPECT_EQ(messages.messages, QStringList({"unable to open picture"}));
}

// EXIF and IPTC values share the same placeholder prefix. The tag name is matched in any case, and
// a placeholder used twice is replaced in both places.
TEST(Placeholders, MetadataFromTheFile)
{
    platform::MsgCapture messages;
    const FolderItem photo(makeJpeg("photo.jpg", 40, 30, cameraSegments()));
    EXPECT_EQ(CreateNewDesc(photo, "<!--EXIF...Model--> at <!--exif...fnumber-->, <!--EXIF...Byline--> in "
                                   "<!--EXIF...City--> <!--EXIF...Model-->"),
              "EOS R5 at f 2.8, Jane Doe in Oslo EOS R5");
    EXPECT_EQ(CreateNewDesc(photo, "a <!--EXIF...LensModel--> b"), "a  b") << "an unknown tag vanishes";
    EXPECT_EQ(CreateNewDesc(photo, "<!--EXIFModel-->x"), "x") << "without the dots it is no placeholder";

    // A Motorola file with nothing but IFD0. Parse returns no table when the Exif pointer is
    // missing, so this shows that expansion does not depend on that pointer.
    Tiff single(false);
    single.addIfd({single.ascii(0x010f, "Nikon")});
    const FolderItem one(makeJpeg("one.jpg", 8, 8, exifApp1(single.build())));
    EXPECT_EQ(CreateNewDesc(one, "<!--EXIF...Make-->"), "Nikon");
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Values as cameras write them, drawn as a photographer reads them. Each row
// is one photo, Intel and Motorola files alternating.
TEST(Placeholders, CameraValuesDrawnAsAPhotographerReadsThem)
{
    // Gps: the text gives the GPS directory, "N 52/1 30/1 123/10; E 13/1 22/1 456/10".
    enum Kind { Rational, SRational, Short, Text, Gps };
    // Exposure times under a quarter second are drawn as 1/n with n rounded: 10/2187 is 1/218.7,
    // so 1/219, and 10/41 becomes 1/4. From 0.25 up they are decimals with one place, so 1/4
    // itself reads 0.3. A zero denominator leaves the raw pair, as in "1/0 sec".
    const struct {
        // The reader's own key, used to build the placeholder, so it must match the reader's
        // spelling, as in "AperatureValue".
        const char* name;
        // The tag number decides where the value is looked up; the loop below puts it into the
        // directory where that tag belongs.
        uint16_t tag;
        // Selects both the encoding and the directory. For shutter speed 7375/1000 the value is
        // 2^7.375, about 166, hence "1/166 sec"; for aperture 5625/1000 it is 2^2.8125, about
        // 7.02, hence "f 7". An exponent too large to work with, such as that of -2147483647,
        // leaves the stored number in the text.
        Kind kind;
        // 64 bits hold negative numerators as well as the full unsigned range. The cast to
        // uint32_t below turns -7 into the bit pattern that an SRATIONAL stores.
        int64_t a, b;        // numerator and denominator, or the short
        QByteArray text;     // the ASCII value, its terminating NUL added
        // UTF-8, because of the degree and minute signs. In GPS rows 51.26 minutes become
        // 51′15.6″, and 59.99 seconds round to 60 and carry, so 10°59′ turns into 11°0′0″. A
        // missing longitude, a zero denominator, 91 degrees of latitude or an unknown hemisphere
        // letter each leave the text empty.
        const char* drawn;
    } rows[] = {
        {"ExposureTime", 0x829a, Rational, 560852, 100000000, {}, "1/178 sec"},
        {"ExposureTime", 0x829a, Rational, 10, 2187, {}, "1/219 sec"},
        {"ExposureTime", 0x829a, Rational, 4, 300, {}, "1/75 sec"},
        {"ExposureTime", 0x829a, Rational, 1, 125, {}, "1/125 sec"},
        {"ExposureTime", 0x829a, Rational, 10, 41, {}, "1/4 sec"},
        {"ExposureTime", 0x829a, Rational, 1, 4, {}, "0.3 sec"},
        {"ExposureTime", 0x829a, Rational, 1, 3, {}, "0.3 sec"},
        {"ExposureTime", 0x829a, Rational, 20, 10, {}, "2 sec"},
        {"ExposureTime", 0x829a, Rational, 5, 2, {}, "2.5 sec"},
        {"ExposureTime", 0x829a, Rational, 1, 0, {}, "1/0 sec"},
        {"FocalLength", 0x920a, Rational, 247, 16, {}, "15.4 mm"},
        {"FocalLength", 0x920a, Rational, 500, 10, {}, "50 mm"},
        {"FocalLength", 0x920a, Rational, 185, 10, {}, "18.5 mm"},
        {"FocalLength", 0x920a, Rational, 5, 0, {}, "5/0 mm"},
        // APEX values: a shutter speed value v is 2^-v s, an aperture value the f-number 2^(v/2).
        {"ShutterSpeedValue", 0x9201, SRational, 7375, 1000, {}, "1/166 sec"},
        {"ShutterSpeedValue", 0x9201, SRational, 8, 1, {}, "1/256 sec"},
        {"ShutterSpeedValue", 0x9201, SRational, 0, 1, {}, "1 sec"},
        {"ShutterSpeedValue", 0x9201, SRational, -1, 1, {}, "2 sec"},
        {"ShutterSpeedValue", 0x9201, SRational, -2147483647, 1, {}, "-2.147484e+09 sec"},
        {"ShutterSpeedValue", 0x9201, SRational, 1, 0, {}, "1/0 sec"},
        {"AperatureValue", 0x9202, Rational, 5625, 1000, {}, "f 7"},
        {"AperatureValue", 0x9202, Rational, 3, 1, {}, "f 2.8"},
        {"AperatureValue", 0x9202, Rational, 7025, 1000, {}, "f 11.4"},
        {"AperatureValue", 0x9202, Rational, 0, 1, {}, "f 1"},
        {"MaxApertureValue", 0x9205, Rational, 297, 100, {}, "f 2.8"},
        {"MaxApertureValue", 0x9205, Rational, 5625, 1000, {}, "f 7"},
        {"FNumber", 0x829d, Rational, 288, 100, {}, "f 2.9"},
        {"FNumber", 0x829d, Rational, 28, 10, {}, "f 2.8"},
        {"FNumber", 0x829d, Rational, 70, 10, {}, "f 7"},
        {"FNumber", 0x829d, Rational, 1, 0, {}, "f 1/0"},
        {"ExposureBiasValue", 0x9204, SRational, 4, 3, {}, "+1.33 EV"},
        {"ExposureBiasValue", 0x9204, SRational, -7, 10, {}, "-0.7 EV"},
        {"ExposureBiasValue", 0x9204, SRational, -2, 3, {}, "-0.67 EV"},
        {"ExposureBiasValue", 0x9204, SRational, 2, 1, {}, "+2 EV"},
        {"ExposureBiasValue", 0x9204, SRational, 0, 1, {}, "0 EV"},
        {"ExposureBiasValue", 0x9204, SRational, -1, 1000, {}, "0 EV"},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 52/1 30/1 123/10; E 13/1 22/1 456/10", "52°30′12.3″ N, 13°22′45.6″ E"},
        {"GPSInfo", 0x8825, Gps, 0, 0, "S 33/1 5126/100 0/1; W 151/1 12/1 4/1", "33°51′15.6″ S, 151°12′4″ W"},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 10/1 59/1 5999/100; E 0/1 0/1 0/1", "11°0′0″ N, 0°0′0″ E"},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 5250341/100000; e 1337933/100000", "52°30′12.3″ N, 13°22′45.6″ E"},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 52/1 30/1 0/1", ""},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 52/0 30/1 0/1; E 13/1 0/1 0/1", ""},
        {"GPSInfo", 0x8825, Gps, 0, 0, "N 91/1 0/1 0/1; E 13/1 0/1 0/1", ""},
        {"GPSInfo", 0x8825, Gps, 0, 0, "X 52/1 0/1 0/1; E 13/1 0/1 0/1", ""},
        {"Flash", 0x9209, Short, 24, 0, {}, "Auto, Did not fire"},
        {"Flash", 0x9209, Short, 25, 0, {}, "Auto, Fired"},
        {"Flash", 0x9209, Short, 31, 0, {}, "Auto, Fired, Return detected"},
        {"Flash", 0x9209, Short, 8, 0, {}, "On, Did not fire"},
        {"Flash", 0x9209, Short, 15, 0, {}, "On, Return detected"},
        {"Flash", 0x9209, Short, 20, 0, {}, "Off, Did not fire, Return not detected"},
        {"Flash", 0x9209, Short, 32, 0, {}, "No flash function"},
        {"Flash", 0x9209, Short, 48, 0, {}, "Off, No flash function"},
        {"Flash", 0x9209, Short, 65, 0, {}, "Fired, Red-eye reduction"},
        {"Flash", 0x9209, Short, 88, 0, {}, "Auto, Did not fire, Red-eye reduction"},
        {"Flash", 0x9209, Short, 95, 0, {}, "Auto, Fired, Red-eye reduction, Return detected"},
        // The texts the program always had.
        {"Flash", 0x9209, Short, 0, 0, {}, "No Flash"},
        {"Flash", 0x9209, Short, 1, 0, {}, "Flash"},
        {"Flash", 0x9209, Short, 7, 0, {}, "Flash and strobe return light detected"},
        {"Flash", 0x9209, Short, 16, 0, {}, "No Flash"},
        {"Flash", 0x9209, Short, 89, 0, {}, "Red Eye"},
        // Undefined: the reserved return bits, and past the standard's values.
        {"Flash", 0x9209, Short, 3, 0, {}, "Unknown 3"},
        {"Flash", 0x9209, Short, 96, 0, {}, "Unknown 96"},
        {"Model", 0x0110, Text, 0, 0, QByteArray("ION230\0F", 8), "ION230"},
        {"Copyright", 0x8298, Text, 0, 0, "Jane Doe                      ", "Jane Doe"},
        {"Copyright", 0x8298, Text, 0, 0, QByteArray("Jane Doe\0\0   \0 ", 15), "Jane Doe"},
        {"ImageDescription", 0x010e, Text, 0, 0, "OLYMPUS DIGITAL CAMERA         ", "OLYMPUS DIGITAL CAMERA"},
        {"ImageDescription", 0x010e, Text, 0, 0, QByteArray(31, ' '), ""},
    };
    // Flash values are bit fields: 1 is fired, 2 and 4 the return light, 8 and 16 the mode, 32 no
    // flash function, 64 red-eye reduction. So 95 = 64 + 16 + 8 + 4 + 2 + 1 lists auto, fired,
    // red-eye and return detected. Some values keep a fixed text instead: 16 is "No Flash" and 89
    // "Red Eye".
    platform::MsgCapture messages;
    bool intel = false;
    for (const auto& row : rows) {
        // Inserting a row flips the byte order of the rows after it, so a value that must be
        // tested in both orders needs two adjacent rows.
        intel = !intel;
        Tiff t(intel);
        const Entry entry = row.kind == Rational  ? t.rational(row.tag, uint32_t(row.a), uint32_t(row.b))
                          : row.kind == SRational ? t.rational(row.tag, uint32_t(row.a), uint32_t(row.b), SRATIONAL)
                          : row.kind == Short     ? t.shorts(row.tag, {uint32_t(row.a)})
                                                  : t.ascii(row.tag, row.text);
        // The text tags belong to IFD0 and need no pointer. Their value ends at the first NUL and
        // loses trailing blanks, so "ION230\0F" reads "ION230" and a description made of blanks
        // alone is empty.
        if (row.kind == Text) {
            t.addIfd({entry});
        } else if (row.kind == Gps) {
            std::vector<Entry> gps;
            // GPS tags are numbered in the order of the text: 1 and 2 for the latitude's letter
            // and value, 3 and 4 for the longitude's. A row with one coordinate therefore has no
            // tags 3 and 4.
            uint16_t tag = 1;
            // Coordinates are separated by semicolons, their words by single blanks. trimmed()
            // removes the blank after a semicolon, which would otherwise make the first word
            // empty.
            for (const QByteArray& coordinate : row.text.split(';')) {
                const QList<QByteArray> words = coordinate.trimmed().split(' ');
                gps.push_back(t.ascii(tag++, words.first()));
                QByteArray parts;
                // Each num/den word adds eight bytes in the file's byte order. The count is the
                // number of such words, 3 for degrees, minutes and seconds or 1 for decimal
                // degrees: 5250341/100000 is 52.50341 degrees, drawn as 52°30′12.3″.
                for (const QByteArray& part : words.mid(1))
                    parts += t.u32(part.split('/')[0].toUInt()) + t.u32(part.split('/')[1].toUInt());
                gps.push_back(t.raw(tag++, URATIONAL, uint32_t(words.size() - 1), parts));
            }
            // The GPS directory is index 1 and is reached through tag 0x8825 of IFD0, so it has to
            // be the next one added.
            t.addIfd({t.ascii(0x010f, "Camera"), t.pointer(0x8825, 1)});
            t.addIfd(gps);
        } else {
            // The remaining values are Exif tags, which are found behind pointer 0x8769 and not in
            // IFD0.
            t.addIfd({t.ascii(0x010f, "Camera"), t.pointer(0x8769, 1)});
            t.addIfd({entry});
        }
        const FolderItem photo(makeJpeg("camera.jpg", 8, 8, exifApp1(t.build())));
        // The brackets make an empty result or a stray blank at either end visible.
        EXPECT_EQ(CreateNewDesc(photo, "[" + metadata::exifPlaceholder(row.name) + "]"),
                  "[" + QString::fromUtf8(row.drawn) + "]")
            << row.name << " " << row.a << "/" << row.b << " " << row.text.toStdString();
    }
    // Values that cannot be drawn, such as the bad GPS rows, turn empty without a message.
    EXPECT_TRUE(messages.messages.isEmpty());
}

// What is left of the tags is removed one per pass, each from <!-- to the next >, so a single > is
// enough to close one. With nine in the text, a to g go and h and i remain.
TEST(Placeholders, CleanUpRunsSevenPasses)
{
    // The file's name itself contains a tag, which the last check needs.
    const FolderItem file(makeFile("x<!--y>z.jpg", "abc"));
    EXPECT_EQ(CreateNewDesc(file, "1<!--a>2<!--b>3<!--c>4<!--d>5<!--e>6<!--f>7<!--g>8<!--h>9<!--i>"),
              "12345678<!--h>9<!--i>");
    // Without a closing > nothing is removed, not even the opening characters.
    EXPECT_EQ(CreateNewDesc(file, "tail <!-- open"), "tail <!-- open");
    // A tag may run across a line break.
    EXPECT_EQ(CreateNewDesc(file, "<!--multi\nline-->ok"), "ok");
    EXPECT_EQ(CreateNewDesc(file, "[<!--BriskoFileName-->]"), "[xz.jpg]") << "an inserted name is cleaned too";
}

// Failing to get a file fact costs the whole text, not just the placeholder: the result is empty
// and one message is reported. With a nil item, however, a metadata placeholder merely vanishes
// and the words around it stay.
TEST(Placeholders, Failures)
{
    platform::MsgCapture messages;
    EXPECT_EQ(CreateNewDesc(FolderItem(), "by <!--BriskoFileName-->"), "");
    EXPECT_EQ(messages.messages, QStringList({"Error in CreateNewDesc"}));

    // Cleared so that the next check sees only messages of its own call.
    messages.messages.clear();
    EXPECT_EQ(CreateNewDesc(FolderItem(), "model <!--EXIF...Model-->!"), "model !");
    EXPECT_TRUE(messages.messages.isEmpty());

    // A path without a file is treated more strictly than a nil item: here the metadata
    // placeholder fails as well, which makes two messages for two calls.
    const FolderItem gone(testing_support::freshFolder() + "/gone.jpg");
    EXPECT_EQ(CreateNewDesc(gone, "<!--BriskoModifiedDate-->"), "");
    EXPECT_EQ(CreateNewDesc(gone, "<!--EXIF...Model-->"), "");
    EXPECT_EQ(messages.messages, QStringList({"Error in CreateNewDesc", "Error in CreateNewDesc"}));
}
