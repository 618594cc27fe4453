// Our reader against the real exiftool, on JPEGs that exiftool wrote.
#include "metadata/iptc_picture.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Returns the path of a plain 64 by 48 JPEG that exiftool has tagged in the given byte order, "MM"
// for Motorola or "II" for Intel. A failed save or run is only recorded: the ASSERT macros need a
// void function, so the path comes back either way.
QString tagged(const char* byteOrder)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = testing_support::freshFolder() + "/exiftool.jpg";
    EXPECT_TRUE(image.save(path, "JPEG", 80));
    // The # in -Orientation#=6 passes the stored number instead of a text, and the two -Keywords
    // arguments add up to a list. The coded character set marks the IPTC strings as UTF-8, which
    // the ø in the city needs.
    const platform::ProcessResult r = platform::runProcessDirect(
        "exiftool", {"-q", "-overwrite_original", QString("-ExifByteOrder=") + byteOrder, "-Make=Canon",
                     "-Model=Canon EOS R5", "-DateTimeOriginal=2024:05:06 07:08:09", "-ExposureTime=1/125",
                     "-FNumber=2.8", "-ISO=100", "-FocalLength=18.5", "-Orientation#=6", "-Artist=Jane Doe",
                     QString::fromUtf8("-Copyright=\xC2\xA9 2024 Jane Doe"), "-codedcharacterset=utf8",
                     "-By-line=Jane Doe", "-City=Troms\xC3\xB8", "-Keywords=sky", "-Keywords=sea",
                     "-Caption-Abstract=A fjord at dawn", path});
    EXPECT_TRUE(r.started && r.exitCode == 0) << r.standardError.toStdString();
    return path;
}

// The -j output is an array with one object per file. If exiftool printed no JSON, at(0) is
// undefined and the result is an empty object, which the test checks for before comparing.
QJsonObject exiftoolSays(const QString& path)
{
    const platform::ProcessResult r = platform::runProcessDirect(
        "exiftool", {"-j", "-Make", "-Model", "-DateTimeOriginal", "-ExposureTime", "-FNumber", "-ISO",
                     "-FocalLength", "-Orientation#", "-Artist", "-Copyright", "-By-line", "-City", "-Keywords",
                     "-Caption-Abstract", path});
    return QJsonDocument::fromJson(r.standardOutput).array().at(0).toObject();
}

// Reduces a JSON value to one text. Of a list only the last item counts, so the keywords sky and
// sea give "sea"; a number such as 100 gives "100".
QString text(const QJsonValue& v)
{
    return v.isArray() ? v.toArray().last().toVariant().toString() : v.toVariant().toString();
}

} // namespace

TEST(ExiftoolCrossCheck, SameValuesAsExiftool)
{
    for (const char* order : {"MM", "II"}) {
        const QString path = tagged(order);
        const QJsonObject their = exiftoolSays(path);
        ASSERT_FALSE(their.isEmpty());
        IPTCpicture p;
        p.ProcessHeader(platform::FolderItem(path));
        // The lambda below dereferences imgEXIF, so a missing table has to end the test here.
        ASSERT_TRUE(p.imgEXIF) << p.EXIFOverview.toStdString();
        auto ours = [&](const char* key) { return p.imgEXIF->Value(key).toString(); };

        // Same text: the tag names (ours, theirs) where both show plain text.
        const struct { const char* ours; const char* theirs; } same[] = {
            {"Make", "Make"}, {"Model", "Model"}, {"DateTimeOriginal", "DateTimeOriginal"}, {"Artist", "Artist"},
            {"Copyright", "Copyright"}, {"ISOSpeedRatings", "ISO"}, {"FocalLength", "FocalLength"},
            {"Byline", "By-line"}, {"City", "City"}, {"Keywords", "Keywords"}, {"Caption", "Caption-Abstract"},
        };
        for (const auto& s : same)
            EXPECT_EQ(ours(s.ours), text(their[s.theirs])) << s.ours << " " << order;
        // Our labels around their numbers.
        EXPECT_EQ(ours("ExposureTime"), text(their["ExposureTime"]) + " sec") << order;
        EXPECT_EQ(ours("FNumber"), "f " + text(their["FNumber"])) << order;
        EXPECT_EQ(text(their["Orientation"]), "6");
        EXPECT_EQ(ours("Orientation"), "90 deg CCW") << order;
        // A fresh reader answers the orientation query, so the table that p has filled cannot
        // supply the text.
        EXPECT_EQ(IPTCpicture().ProcessHeader_orienation(platform::FolderItem(path)), "90 deg CCW") << order;
    }
}
