// The full walk over constructed JPEG files.
#include "jpeg_builder.h"
#include "metadata/byte_reader.h"
#include "metadata/iptc_picture.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace jpegtest;

namespace {

// The three texts go in with one arg call, so a percent sign in a value is not taken for another
// placeholder.
QString line(const char* name, const char* type, const QString& value)
{
    return QStringLiteral("Tag Name = %1\t Tag type = %2\t TagValue = %3\n").arg(name, type, value);
}

QString iptcLine(const char* name, const char* value)
{
    return QStringLiteral("Tag Name = %1\t TagValue = %2\n").arg(name, QString::fromUtf8(value));
}

QString closing(const char* directory)
{
    return QString(31, '*') + "End of " + directory + QString(31, '*') + "\n";
}

// IFD0 -> SubIFD (ExifOffset), IFD0 -> IFD1 (next), SubIFD -> linked (next).
Tiff camera(bool intel)
{
    Tiff t(intel);
    // The 1 in pointer() and the 2 and 3 after the entry lists are places in the order of the
    // addIfd calls, naming directories added further down: 1 is the SubIFD, 2 is IFD1, 3 the
    // linked one. Inserting a directory means renumbering them.
    t.addIfd({t.ascii(0x010f, "Canon"), t.ascii(0x0110, "Canon EOS 5D"), t.shorts(0x0112, {6}),
              t.rational(0x011a, 72, 1), t.pointer(0x8769, 1)},
             2);
    t.addIfd({t.rational(0x829a, 1, 125), t.rational(0x829d, 28, 10), t.shorts(0x8827, {100}),
              t.ascii(0x9003, "2024:05:06 07:08:09"), t.raw(0x9000, UNDEFINED, 4, "0230")},
             3);
    t.addIfd({t.shorts(0x0103, {6}), t.rational(0x011a, 180, 1)});
    t.addIfd({t.raw(0x0001, ASCII, 4, QByteArray("R98\0", 4)), t.raw(0x0002, UNDEFINED, 4, "0100")});
    return t;
}

QString cameraListing(const Tiff& t)
{
    // The sections stand in the order of the walk: IFD0, SubIFD, IFD1, then the linked directory.
    // ExifOffset depends on the file's layout and so comes from offsets(); the other values are
    // fixed display texts, such as f 2.8 for 28/10.
    return line("Make", "ASCII", "Canon") + line("Model", "ASCII", "Canon EOS 5D")
         + line("Orientation", "USHORT", "90 deg CCW") + line("xResolution", "URATIONAL", "72")
         + line("ExifOffset", "ULONG", QString::number(t.offsets()[1])) + closing("IFD0")
         + line("ExposureTime", "URATIONAL", "1/125 sec") + line("FNumber", "URATIONAL", "f 2.8")
         + line("ISOSpeedRatings", "USHORT", "100") + line("DateTimeOriginal", "ASCII", "2024:05:06 07:08:09")
         + line("ExifVersion", "UNDEFINED", "version 2.3") + closing("SubIFD")
         + line("Compression", "USHORT", "JPEG Compression") + line("xResolution", "URATIONAL", "180")
         + closing("IFD1") + line("InteroperabilityIndex", "ASCII", "R98")
         + line("InteroperabilityVersion", "UNDEFINED", "version 1") + closing("interOperabilityIFD");
}

QString writeFile(const QByteArray& bytes, const QString& name = "photo.jpg")
{
    const QString path = testing_support::freshFolder() + "/" + name;
    testing_support::writeAll(path, bytes);
    return path;
}

// A missing table comes back as a text of its own, so a test fails on the comparison instead of
// dereferencing a null imgEXIF.
QString value(const IPTCpicture& p, const char* key)
{
    return p.imgEXIF ? p.imgEXIF->Value(key).toString() : QStringLiteral("<no table>");
}

// The listing without the elapsed ticks at its end.
QString withoutTicks(const QString& overview)
{
    QString s = overview;
    // Only digits at the end go. The line break before them stays, which is the one closing() ends
    // with, so the result can equal a listing built from line() and closing().
    s.remove(QRegularExpression("\\d+$"));
    return s;
}

} // namespace

TEST(ReaderWalk, CameraFileWithoutApp0InBothByteOrders)
{
    for (bool intel : {true, false}) {
        const Tiff t = camera(intel);
        IPTCpicture p;
        p.ProcessHeader(platform::FolderItem(writeFile(jpeg({exifApp1(t.build())}))));
        EXPECT_EQ(p.JFIFData, "0");
        ASSERT_TRUE(p.imgEXIF);
        EXPECT_TRUE(p.EXIFOverview.contains(QRegularExpression("\\n\\d+$"))) << "ends with the elapsed ticks";
        EXPECT_EQ(withoutTicks(p.EXIFOverview), cameraListing(t)) << "intel " << intel;
        EXPECT_EQ(value(p, "MAKE"), "Canon");
        EXPECT_EQ(value(p, "xresolution"), "180") << "the value read last wins";
        // xResolution keeps the fourth place it got from IFD0 although its value now comes from
        // IFD1: writing a key again changes the value, not the order.
        EXPECT_EQ(p.imgEXIF->Keys().first(4), QStringList({"Make", "Model", "Orientation", "xResolution"}));
    }
}

TEST(ReaderWalk, App0SegmentShiftsEveryOffset)
{
    // Long values and sub-directories are found relative to the TIFF header,
    // which now stands 18 bytes further on.
    const Tiff t = camera(false);
    IPTCpicture p;
    p.ProcessHeader(jpeg({app0(), exifApp1(t.build())}));
    EXPECT_EQ(p.JFIFData, "");
    // The length field counts its own two bytes but not the marker, so 16 here and 2 for the
    // marker make the shift of 18.
    EXPECT_EQ(p.JfifSize, "16");
    EXPECT_EQ(withoutTicks(p.EXIFOverview), cameraListing(t));
}

TEST(ReaderWalk, Ifd0OffsetBeyondTheHeader)
{
    for (bool intel : {true, false}) {
        Tiff t(intel);
        // The TIFF header takes 8 bytes, so 10 leaves a gap of two. A reader that assumed 8
        // instead of following the header's offset would take the gap for the entry count.
        t.ifd0Offset = 10;
        t.addIfd({t.ascii(0x010f, "Nikon")});
        IPTCpicture p;
        p.ProcessHeader(jpeg({exifApp1(t.build())}));
        EXPECT_EQ(value(p, "Make"), "Nikon");
    }
}

TEST(ReaderWalk, WhichDirectoriesAreRead)
{
    // IFD0 links to a next directory but has no ExifOffset. The listing must end after IFD0: the
    // next link alone does not get IFD1 read.
    Tiff noExifOffset(true);
    noExifOffset.addIfd({noExifOffset.ascii(0x010f, "A")}, 1);
    noExifOffset.addIfd({noExifOffset.ascii(0x0110, "B")});

    // Here the SubIFD links on to a third directory, but IFD0 has no next link, so "C" must not
    // show in the listing.
    Tiff noIfd1(true);
    noIfd1.addIfd({noIfd1.pointer(0x8769, 1)});
    noIfd1.addIfd({noIfd1.ascii(0x0110, "B")}, 2);
    noIfd1.addIfd({noIfd1.ascii(0x0131, "C")});

    IPTCpicture a;
    a.ProcessHeader(jpeg({exifApp1(noExifOffset.build())}));
    EXPECT_EQ(withoutTicks(a.EXIFOverview), line("Make", "ASCII", "A") + closing("IFD0"));

    IPTCpicture b;
    b.ProcessHeader(jpeg({exifApp1(noIfd1.build())}));
    EXPECT_EQ(withoutTicks(b.EXIFOverview), line("ExifOffset", "ULONG", QString::number(noIfd1.offsets()[1]))
                                                + closing("IFD0") + line("Model", "ASCII", "B") + closing("SubIFD"))
        << "no IFD1, so no linked directory either";
}

TEST(ReaderWalk, MoreThanAThousandEntriesIsAnError)
{
    auto directory = [](const Tiff& t, int n) {
        std::vector<Entry> entries;
        // The entries share the Software tag and differ in value, 0 to n - 1. The listing gets a
        // line for each, while the table keeps one key with the last value, 999 for 1000 entries.
        for (int i = 0; i < n; ++i)
            entries.push_back(t.shorts(uint16_t(0x0131), {uint32_t(i)}));
        return entries;
    };
    Tiff full(true);
    full.addIfd(directory(full, 1000));
    IPTCpicture p;
    p.ProcessHeader(jpeg({exifApp1(full.build())}));
    EXPECT_EQ(p.EXIFOverview.count("Tag Name = Software"), 1000);
    EXPECT_EQ(value(p, "Software"), "999");

    // 0 makes IFD0 itself too large; 1 gives IFD0 a single ExifOffset and makes the SubIFD too
    // large, so the limit must also hold after a directory was read.
    for (int where : {0, 1}) {
        Tiff t(false);
        t.addIfd(where == 0 ? directory(t, 1001) : std::vector<Entry>{t.pointer(0x8769, 1)});
        t.addIfd(directory(t, 1001));
        IPTCpicture q;
        // The APP13 segment stands first, so City comes before the oversized directory. Listing
        // and table both have to drop it.
        q.ProcessHeader(jpeg({app13(dataset(2, 90, "Paris")), exifApp1(t.build())}));
        EXPECT_EQ(q.EXIFOverview, "error");
        EXPECT_FALSE(q.imgEXIF) << "nothing read before is kept";
    }
}

TEST(ReaderWalk, ExifThenXmpThenApp13)
{
    Tiff t(true);
    t.addIfd({t.ascii(0x010f, "Canon")});
    const QByteArray xmp = xmpApp1();
    const QByteArray iptc = dataset(2, 80, "Jane Doe") + dataset(2, 90, "Paris");
    IPTCpicture p;
    p.ProcessHeader(jpeg({exifApp1(t.build()), xmp, app13(iptc)}));
    EXPECT_EQ(withoutTicks(p.EXIFOverview), line("Make", "ASCII", "Canon") + closing("IFD0")
                                                + iptcLine("Byline", "Jane Doe") + iptcLine("City", "Paris"));
    EXPECT_EQ(p.imgEXIF->Keys(), QStringList({"Make", "Byline", "City"}));
    EXPECT_EQ(p.JfifSize, QString::number(xmp.size() - 2)) << "the XMP segment was passed over";
}

// Both sources write the key Keywords and the later one in the file wins, even with an empty
// value: EXIF after IPTC replaces "sky" with nothing, IPTC after EXIF leaves "sky".
TEST(ReaderWalk, IptcBeforeAndAfterExifDecidesWhichKeywordsWins)
{
    // The Windows keyword tag is a byte array, which shows as empty text.
    Tiff t(true);
    t.addIfd({t.raw(0x9c9e, UBYTE, 6, QByteArray("a\0b\0\0\0", 6))});
    const QByteArray iptc = app13(dataset(2, 25, "sky"), true);

    IPTCpicture before;
    before.ProcessHeader(jpeg({app0(), iptc, exifApp1(t.build())}));
    EXPECT_EQ(before.imgEXIF->Keys(), QStringList({"Keywords"}));
    EXPECT_EQ(value(before, "Keywords"), "");

    IPTCpicture after;
    after.ProcessHeader(jpeg({app0(), exifApp1(t.build()), iptc}));
    EXPECT_EQ(value(after, "Keywords"), "sky");
}

TEST(ReaderWalk, IptcDatasets)
{
    QByteArray iptc = dataset(1, 90, "\x1b%G") + dataset(2, 0, hex("0004")) + dataset(2, 25, "one")
                    + dataset(2, 25, "two") + dataset(2, 25, "three") + dataset(2, 120, "  A caption \xC3\xA9 ");
    for (int i = 0; i < 5; ++i)
        iptc += dataset(2, 20, "cat" + QByteArray::number(i));
    iptc += dataset(2, 5, "abc");
    IPTCpicture p;
    p.ProcessHeader(jpeg({app13(iptc)}));
    EXPECT_TRUE(p.EXIFOverview.endsWith("no data"));
    // Repeated datasets each get a line in the listing but share one key, so the table holds only
    // the last keyword.
    EXPECT_EQ(p.EXIFOverview.count("Tag Name = Keywords"), 3);
    EXPECT_EQ(value(p, "Keywords"), "three");
    EXPECT_EQ(value(p, "Caption"), QString::fromUtf8("A caption \xC3\xA9"));
    EXPECT_EQ(value(p, "ObjectName"), "abc");
    EXPECT_FALSE(p.imgEXIF->HasKey("City")) << "1:90 is the envelope's character set, not a city";
    EXPECT_TRUE(p.imgEXIF->HasKey("")) << "unnamed datasets share the empty key";
}

TEST(ReaderWalk, FilesWithoutExif)
{
    IPTCpicture none;
    none.ProcessHeader(jpeg({app0()}));
    EXPECT_EQ(none.EXIFOverview, "no data");
    ASSERT_TRUE(none.imgEXIF);
    EXPECT_TRUE(none.imgEXIF->isEmpty());

    IPTCpicture png;
    png.ProcessHeader(hex("89504E470D0A1A0A 0000000D 49484452") + exifApp1(camera(true).build()));
    EXPECT_EQ(png.EXIFOverview, "no data");
    ASSERT_TRUE(png.imgEXIF);
    EXPECT_TRUE(png.imgEXIF->isEmpty());

    // Cut off inside the EXIF segment's length field.
    const QByteArray head = hex("FFD8") + app13(dataset(2, 90, "Oslo"));
    IPTCpicture cut;
    // The three bytes left are the marker and the first half of the length. City stays, unlike
    // after an oversized directory.
    cut.ProcessHeader(head + exifApp1(camera(true).build()).left(3));
    EXPECT_EQ(cut.EXIFOverview, iptcLine("City", "Oslo") + "no data");
    EXPECT_EQ(value(cut, "City"), "Oslo");

    IPTCpicture otherApp13;
    // The marker is that of APP13 and a City dataset is inside, but the segment opens with a name
    // other than Photoshop's, so it is not read.
    otherApp13.ProcessHeader(jpeg({segment(0xED, QByteArray("Adobe_CM\0", 9) + dataset(2, 90, "X"))}));
    EXPECT_EQ(otherApp13.EXIFOverview, "no data");
}

TEST(ReaderWalk, NilAndUnreadableFiles)
{
    IPTCpicture nil;
    nil.EXIFOverview = "before";
    nil.ProcessHeader(platform::FolderItem());
    EXPECT_EQ(nil.EXIFOverview, "");
    EXPECT_FALSE(nil.imgEXIF);

    IPTCpicture missing;
    missing.EXIFOverview = "before";
    // A failed read throws and leaves the object as it was, so ProcessHeader has to get the bytes
    // before it clears EXIFOverview.
    EXPECT_THROW(missing.ProcessHeader(platform::FolderItem(testing_support::freshFolder() + "/gone.jpg")),
                 metadata::Unreadable);
    EXPECT_EQ(missing.EXIFOverview, "before");
    EXPECT_FALSE(missing.imgEXIF);

    IPTCpicture folder;
    EXPECT_THROW(folder.ProcessHeader(platform::FolderItem(testing_support::freshFolder())), metadata::Unreadable);
}

// Malformed files found by hand and by the fuzzer: each must end quietly.
TEST(ReaderWalk, HostileHeadersEndQuietly)
{
    {   // ExifOffset pointing back at IFD0: read once.
        Tiff t(true);
        // Offset 8 is where IFD0 itself starts, right behind the header, and the 0 passed to
        // addIfd names IFD0 as the next directory too. Following either link would list Make
        // again.
        std::vector<Entry> ifd0 = {t.ascii(0x010f, "Loop"), t.longs(0x8769, {8})};
        t.addIfd(ifd0, 0);
        IPTCpicture p;
        p.ProcessHeader(jpeg({exifApp1(t.build())}));
        EXPECT_EQ(p.EXIFOverview.count("Tag Name = Make"), 1);
        EXPECT_EQ(p.EXIFOverview.count("End of"), 1);
    }
    {   // A text of 4 GB at offset 0: cut at the end of the file.
        Tiff t(false);
        // Offset 0 is the TIFF header, which starts with "MM" in Motorola order. The count has to
        // be limited to the bytes present, and what is left begins with those two letters.
        t.addIfd({t.field(0x010e, ASCII, 0xFFFFFFFF, hex("00000000"))});
        IPTCpicture p;
        p.ProcessHeader(jpeg({exifApp1(t.build())}));
        EXPECT_TRUE(value(p, "ImageDescription").startsWith("MM"));
    }
    {   // Padding after a SHORT is not part of it.
        Tiff t(true);
        // A SHORT fills two of the field's four bytes. Read as one four-byte number the field
        // would be 0xFFFF0006, which is no orientation.
        t.addIfd({t.field(0x0112, USHORT, 1, hex("0600FFFF"))});
        IPTCpicture p;
        p.ProcessHeader(jpeg({exifApp1(t.build())}));
        EXPECT_EQ(value(p, "Orientation"), "90 deg CCW");
    }
    {   // Entry count of 50 with two entries before the end of the file.
        // Two numbers claim too much: the segment length says 256 bytes where 42 exist, counting
        // the length field, and 0x0032 says 50 entries where two of 12 bytes each exist. Both
        // entries are still listed and the directory gets its closing line.
        QByteArray bytes = hex("FFD8 FFE1 0100") + QByteArray("Exif\0\0", 6) + hex("4D4D002A 00000008 0032")
                         + hex("0131 0002 00000002 41000000") + hex("0110 0002 00000002 42000000");
        IPTCpicture p;
        p.ProcessHeader(bytes);
        EXPECT_EQ(withoutTicks(p.EXIFOverview),
                  line("Software", "ASCII", "A") + line("Model", "ASCII", "B") + closing("IFD0"));
    }
    {   // A directory beyond the end, a segment length under 2, an endless run of fill bytes.
        Tiff t(true);
        t.addIfd({t.longs(0x8769, {0x7FFFFFF0})});
        IPTCpicture p;
        p.ProcessHeader(jpeg({exifApp1(t.build())}));
        EXPECT_EQ(p.EXIFOverview.count("End of"), 1);
        IPTCpicture q;
        // A segment length includes its own two bytes, so 1 and 0 are impossible, and stepping on
        // by them would not get past the length field.
        q.ProcessHeader(hex("FFD8 FFE0 0001 FFE1 0000"));
        EXPECT_EQ(q.EXIFOverview, "no data");
        IPTCpicture r;
        r.ProcessHeader(hex("FFD8") + QByteArray(1000, char(0xFF)));
        EXPECT_EQ(r.EXIFOverview, "no data");
    }
    {   // Segments full of empty datasets: the listing stops growing at 10000.
        // Three segments of 4000 make 12000 datasets and none reaches 10000 alone, so the limit
        // has to count across segments.
        QByteArray empty;
        for (int i = 0; i < 4000; ++i)
            empty += dataset(2, 0, {});
        IPTCpicture p;
        p.ProcessHeader(jpeg({app13(empty), app13(empty), app13(empty)}));
        EXPECT_EQ(p.EXIFOverview.count("Tag Name"), 10000);
    }
    {   // IPTC resource and dataset sizes running past their segment.
        QByteArray iptc = dataset(2, 90, "Rome") + hex("1C 02 78 FFFF") + "x";
        QByteArray seg = app13(iptc);
        IPTCpicture p;
        p.ProcessHeader(jpeg({seg}));
        EXPECT_EQ(value(p, "City"), "Rome");
        IPTCpicture q;
        // The segment length 0x25 is right: 2 + 14 + 12 + 9 = 37 bytes for length, name, resource
        // header and dataset. Only the resource size FFFFFFFF is too large and has to be cut to
        // the segment for City to be found.
        q.ProcessHeader(hex("FFD8 FFED 0025") + QByteArray("Photoshop 3.0\0", 14) + hex("3842494D 0404 0000 FFFFFFFF")
                        + dataset(2, 90, "Oslo"));
        EXPECT_EQ(value(q, "City"), "Oslo");
    }
}
