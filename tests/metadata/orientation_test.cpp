// The orientation query and the dictionary parse.
#include "jpeg_builder.h"
#include "metadata/iptc_picture.h"
#include "platform/msgbox.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace jpegtest;

namespace {

// The callback receives the Tiff so that its values are encoded in the byte order of the file
// being built. `before` goes ahead of the EXIF segment.
QByteArray withIfd0(bool intel, const std::function<std::vector<Entry>(const Tiff&)>& entries,
                    const QByteArray& before = {})
{
    Tiff t(intel);
    t.addIfd(entries(t));
    return jpeg({before, exifApp1(t.build())});
}

} // namespace

// 9 has no text of its own and comes back as the bare number.
TEST(Orientation, TextsInBothByteOrders)
{
    const struct { uint32_t value; const char* text; } cases[] = {
        {1, "Normal (0 deg)"}, {3, "Upsidedown"}, {6, "90 deg CCW"}, {8, "90 deg CW"}, {9, "9"},
    };
    for (bool intel : {true, false})
        for (const auto& c : cases) {
            IPTCpicture p;
            const QByteArray file = withIfd0(intel, [&](const Tiff& t) {
                return std::vector<Entry>{t.ascii(0x010f, "Canon"), t.shorts(0x0112, {c.value})};
            });
            EXPECT_EQ(p.ProcessHeader_orienation(file), c.text) << c.value << " intel " << intel;
            EXPECT_FALSE(p.imgEXIF) << "the found exit leaves the table alone";
        }
}

// Given 3 and then 6 in IFD0, the query answers for 3. An orientation found only in the linked
// IFD1 gives an empty text.
TEST(Orientation, OnlyTheFirstEntryOfIfd0Counts)
{
    IPTCpicture twice;
    EXPECT_EQ(twice.ProcessHeader_orienation(withIfd0(true, [](const Tiff& t) {
                  return std::vector<Entry>{t.shorts(0x0112, {3}), t.shorts(0x0112, {6})};
              })),
              "Upsidedown");

    Tiff t(false);
    // The link names directory 1 before it exists; it is resolved when build() runs.
    t.addIfd({t.ascii(0x010f, "Canon")}, 1);
    t.addIfd({t.shorts(0x0112, {6})});
    IPTCpicture inIfd1;
    EXPECT_EQ(inIfd1.ProcessHeader_orienation(jpeg({exifApp1(t.build())})), "");
    EXPECT_EQ(inIfd1.EXIFOverview, "Tag Name = Make\t Tag type = ASCII\t TagValue = Canon\n")
        << "IFD0 listed, no closing line";
}

TEST(Orientation, OtherExits)
{
    IPTCpicture noApp1;
    // Without an EXIF segment the query goes on to the IPTC data and fills the table, unlike the
    // found exit.
    EXPECT_EQ(noApp1.ProcessHeader_orienation(jpeg({app13(dataset(2, 90, "Oslo"))})), "");
    ASSERT_TRUE(noApp1.imgEXIF);
    // The dataset is stored as "City", so this lookup also shows that keys ignore case.
    EXPECT_EQ(noApp1.imgEXIF->Value("city").toString(), "Oslo");
    EXPECT_TRUE(noApp1.EXIFOverview.endsWith("Oslo\nno data"));

    // One entry over the limit of 1000 gives up on the directory, even though its first entry is
    // already an orientation.
    IPTCpicture tooMany;
    EXPECT_EQ(tooMany.ProcessHeader_orienation(withIfd0(true, [](const Tiff& t) {
                  return std::vector<Entry>(1001, t.shorts(0x0112, {6}));
              })),
              "");
    EXPECT_EQ(tooMany.EXIFOverview, "error");

    // Exactly 1000 entries are still read to the end: the orientation is the last one, behind 999
    // others.
    IPTCpicture thousand;
    EXPECT_EQ(thousand.ProcessHeader_orienation(withIfd0(true, [](const Tiff& t) {
                  std::vector<Entry> e(999, t.shorts(0x0131, {1}));
                  e.push_back(t.shorts(0x0112, {8}));
                  return e;
              })),
              "90 deg CW");
}

// A nil item is answered quietly with an empty text, while a path that cannot be read also reports
// a message. The last part sends the built bytes through a real file instead of passing them
// directly.
TEST(Orientation, NilAndUnreadableFiles)
{
    platform::MsgCapture messages;
    IPTCpicture nil;
    EXPECT_EQ(nil.ProcessHeader_orienation(platform::FolderItem()), "");
    EXPECT_TRUE(messages.messages.isEmpty());

    IPTCpicture missing;
    EXPECT_EQ(missing.ProcessHeader_orienation(platform::FolderItem(testing_support::freshFolder() + "/gone.jpg")),
              "");
    EXPECT_EQ(messages.messages, QStringList({"Error in ProcessHeader_orienation"}));

    const QString path = testing_support::freshFolder() + "/turned.jpg";
    testing_support::writeAll(path, withIfd0(false, [](const Tiff& t) {
                                  return std::vector<Entry>{t.shorts(0x0112, {6})};
                              }));
    IPTCpicture onDisk;
    EXPECT_EQ(onDisk.ProcessHeader_orienation(platform::FolderItem(path)), "90 deg CCW");
}

// Parse needs more than a readable IFD0: without a pointer to the Exif directory it returns no
// table, though a file without EXIF still gets one from its IPTC data.
TEST(Parse, ExitsDifferFromTheFullWalk)
{
    IPTCpicture noExifOffset;
    // The table is set beforehand so that the check below proves Parse clears it.
    noExifOffset.imgEXIF = std::make_shared<platform::Dictionary>();
    EXPECT_FALSE(noExifOffset.Parse(withIfd0(true, [](const Tiff& t) {
        return std::vector<Entry>{t.ascii(0x010f, "Canon")};
    })));
    EXPECT_FALSE(noExifOffset.imgEXIF);

    IPTCpicture noApp1;
    // Dataset number 0 has no name. It appears in the overview with an empty one but gets no key.
    const auto table = noApp1.Parse(jpeg({app13(dataset(2, 90, "Oslo") + dataset(2, 0, "v4"))}));
    ASSERT_TRUE(table);
    // Shared pointers compare by address, so this demands the very same table, not an equal copy.
    EXPECT_EQ(table, noApp1.imgEXIF);
    EXPECT_EQ(table->Keys(), QStringList({"City"})) << "the unnamed dataset is listed, not stored";
    EXPECT_EQ(noApp1.EXIFOverview, "Tag Name = City\t TagValue = Oslo\nTag Name = \t TagValue = v4\n\nEOF");

    // The complete route: IFD0 points through tag 0x8769 to directory 1, where 4/1 is read as "f
    // 4".
    Tiff t(false);
    t.addIfd({t.pointer(0x8769, 1)});
    t.addIfd({t.rational(0x829d, 4, 1)});
    IPTCpicture regular;
    const auto full = regular.Parse(jpeg({exifApp1(t.build())}));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Value("FNumber").toString(), "f 4");

    IPTCpicture nil;
    EXPECT_FALSE(nil.Parse(platform::FolderItem()));
    EXPECT_EQ(nil.EXIFOverview, "");
}
