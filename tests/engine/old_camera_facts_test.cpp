// Facts that cameras of 1998-2000 kept only where a JPEG's metadata has no
// place for them (a Canon PowerShot's CIFF record in APP0, an Olympus APP12
// picture info) reach the output's EXIF, never over a value the source's
// EXIF has. Fixtures are built byte by byte as those cameras wrote them.
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <utility>
#include <vector>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray segment(uchar marker, const QByteArray& payload)
{
    QByteArray s("\xff");
    s += char(marker);
    s += char((payload.size() + 2) >> 8);
    s += char((payload.size() + 2) & 0xff);
    return s + payload;
}

// A CIFF heap: the values one after another (each at an even offset), then
// the directory (a count, ten bytes an entry: tag, size, offset), its offset
// in the heap's last four bytes.
QByteArray ciffHeap(const std::vector<std::pair<quint16, QByteArray>>& entries)
{
    QByteArray values, directory = le16(quint16(entries.size()));
    for (const auto& [tag, value] : entries) {
        directory += le16(tag) + le32(quint32(value.size())) + le32(quint32(values.size()));
        values += value;
        if (values.size() % 2)
            values += '\0';
    }
    return values + directory + le32(quint32(values.size()));
}

// The APP0 record of a PowerShot: the image properties hold when it was
// taken (Unix time), the picture's size and, in the camera object, the make
// and the model.
QByteArray powerShotRecord(const QByteArray& make, const QByteArray& model, quint32 taken)
{
    const QByteArray camera = ciffHeap({{0x080a, make + '\0' + model + '\0'}});
    const QByteArray imageInfo = le32(640) + le32(480) + le32(0x3f800000) + le32(0) + le32(8) + le32(24) + le32(0);
    const QByteArray properties =
        ciffHeap({{0x180e, le32(taken) + le32(0) + le32(0)}, {0x1810, imageInfo}, {0x2807, camera}});
    return QByteArray("II\x1a\0\0\0HEAPJPGM", 14) + QByteArray(12, '\0') + ciffHeap({{0x300a, properties}});
}

// An Olympus APP12 segment: its picture info and camera info as text.
QByteArray pictureInfo(const QByteArray& lines)
{
    return segment(0xEC, QByteArray("OLYMP\0\x01\0", 8) + "[picture info]\r\n" + lines
                             + "[camera info]\r\nType=C2000Z\r\n" + '\0');
}

// A JPEG of ours with the segments right after its start, its JFIF segment
// left out: these cameras wrote none.
void writeCameraJpeg(const QString& file, const QByteArray& segments)
{
    writeJpeg(uprightPhoto(64, 48), file);
    QByteArray bytes = testing_support::readAll(file);
    if (bytes.mid(2, 2) == "\xff\xe0")
        bytes.remove(2, 2 + ((uchar(bytes[4]) << 8) | uchar(bytes[5])));
    testing_support::writeAll(file, bytes.left(2) + segments + bytes.mid(2));
}

struct Fact {
    const char* tag;  // as exiftool -G1 names it in the output
    const char* value; // exiftool -n
};

struct OldCamera {
    const char* name;
    std::function<void(const QString&)> make;
    std::vector<Fact> read;  // how exiftool reads the source: the fixture is what it claims
    std::vector<Fact> facts; // what the output's EXIF holds
};

const std::vector<OldCamera>& oldCameras()
{
    static const std::vector<OldCamera> cameras = {
        {"powershot.jpg",
         [](const QString& file) {
             // No EXIF at all: make, model and date are in the CIFF record only.
             writeCameraJpeg(file, segment(0xE0, powerShotRecord("Canon", "Canon PowerShot A5", 963838800)));
         },
         {{"CIFF:Make", "Canon"}, {"CIFF:DateTimeOriginal", "2000:07:17 13:00:00"}},
         {{"IFD0:Make", "Canon"},
          {"IFD0:Model", "Canon PowerShot A5"},
          {"ExifIFD:DateTimeOriginal", "2000:07:17 13:00:00"}}},
        {"olympus.jpg",
         [](const QString& file) {
             // EXIF 2.1 with the camera's name; date, exposure, aperture and
             // flash in the picture info only.
             writeCameraJpeg(file, pictureInfo("TimeDate=964150154\r\nShutter=20000\r\nFNumber=F4.5\r\n"
                                               "Flash=1\r\nZoom=00000000\r\nMacro=0\r\n"));
             exiftool({QStringLiteral("-IFD0:Make=OLYMPUS OPTICAL CO.,LTD"), QStringLiteral("-IFD0:Model=C2000Z"),
                       QStringLiteral("-ExifIFD:ExifVersion=0210"), file});
         },
         {{"PictureInfo:FNumber", "4.5"}, {"PictureInfo:ExposureTime", "0.02"}},
         {{"IFD0:Make", "OLYMPUS OPTICAL CO.,LTD"},
          {"ExifIFD:DateTimeOriginal", "2000:07:21 03:29:14"},
          {"ExifIFD:ExposureTime", "0.02"},
          {"ExifIFD:FNumber", "4.5"},
          {"ExifIFD:Flash", "1"}}},
        {"olympus dated.jpg",
         [](const QString& file) {
             // The same, but its EXIF has a date and an aperture of its own.
             writeCameraJpeg(file, pictureInfo("TimeDate=964150154\r\nShutter=20000\r\nFNumber=F4.5\r\nFlash=1\r\n"));
             exiftool({QStringLiteral("-IFD0:Make=OLYMPUS OPTICAL CO.,LTD"), QStringLiteral("-IFD0:Model=C2000Z"),
                       QStringLiteral("-ExifIFD:DateTimeOriginal=2000:07:20 10:00:00"),
                       QStringLiteral("-ExifIFD:FNumber=5.6"), file});
         },
         {{"PictureInfo:DateTimeOriginal", "2000:07:21 03:29:14"}, {"ExifIFD:FNumber", "5.6"}},
         {{"ExifIFD:DateTimeOriginal", "2000:07:20 10:00:00"},
          {"ExifIFD:FNumber", "5.6"},
          {"ExifIFD:ExposureTime", "0.02"},
          {"ExifIFD:Flash", "1"}}},
    };
    return cameras;
}

class OldCameraFacts : public PipelineTest {
protected:
    OldCameraFacts() { simpleSetup(); }
};

TEST_F(OldCameraFacts, ReachTheOutputsExifButNeverOverItsOwnValues)
{
    const QString photos = path(QStringLiteral("photos")), batched = path(QStringLiteral("batched"));
    const QString single = path(QStringLiteral("single")), tagByTag = path(QStringLiteral("tag by tag"));
    for (const QString& f : {photos, batched, single, tagByTag})
        ASSERT_TRUE(QDir().mkpath(f));
    for (const OldCamera& camera : oldCameras()) {
        const QString source = photos + QLatin1Char('/') + QLatin1String(camera.name);
        camera.make(source);
        for (const Fact& fact : camera.read)
            ASSERT_EQ(tagValue(source, QLatin1String(fact.tag)), QLatin1String(fact.value)) << camera.name;
        WaterVars::MarkImg(FolderItem(source), FolderItem(single + QLatin1Char('/') + QLatin1String(camera.name)),
                           false);
        // The copy's other form, as a source that is no JPEG gets it.
        const QString out = tagByTag + QLatin1Char('/') + QLatin1String(camera.name);
        writeJpeg(uprightPhoto(64, 48), out);
        EXPECT_TRUE(engine::runMetadataCopy(QStringLiteral("exiftool"),
                                            engine::metadataCopyArguments(engine::CopyForm::TagByTag, source, out, true))
                        .done);
    }
    WaterVars::Markfld(FolderItem(photos), FolderItem(batched));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();

    for (const OldCamera& camera : oldCameras()) {
        const QString source = photos + QLatin1Char('/') + QLatin1String(camera.name);
        for (const QString& folder : {single, batched, tagByTag}) {
            const QString out = folder + QLatin1Char('/') + QLatin1String(camera.name);
            SCOPED_TRACE(out.toStdString());
            for (const Fact& fact : camera.facts)
                EXPECT_EQ(tagValue(out, QLatin1String(fact.tag)), QLatin1String(fact.value)) << fact.tag;
            if (folder != tagByTag) {
                const QStringList before = validationWarnings(source);
                for (const QString& warning : validationWarnings(out))
                    EXPECT_TRUE(before.contains(warning)) << warning.toStdString();
            }
        }
    }
}

} // namespace
