// The resolution a kept-dpi output carries, wherever the source keeps it.
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "platform/folder_item.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

using namespace pipeline_test;

namespace {

// Marks small JPEGs whose resolution sits in the JFIF header, in EXIF IFD0, in both or nowhere,
// and checks which one the written photo carries. The fixture keeps the source's resolution and
// turns the metadata copy off. Each test writes a source, edits its tags with exiftool, runs
// WaterVars::MarkImg, then compares the Prefs globals it leaves and the JFIF tags of the output.
class SourceResolution : public PipelineTest {
protected:
    SourceResolution()
    {
        // The switches follow the common set-up, so they hold whatever it assigns. With no
        // metadata copied, the tags read back are not simply the source's own.
        simpleSetup();
        Prefs::OrginalDPI = true;
        WaterVars::DoNotCopyMetadata = true;
    }
};

TEST_F(SourceResolution, ExifIfd0GivesItWhenTheJfifHeaderGivesNone)
{
    const QStringList noJfif{QStringLiteral("-JFIF:all=")};
    const QStringList inches{QStringLiteral("-IFD0:XResolution=300"), QStringLiteral("-IFD0:YResolution=300"),
                             QStringLiteral("-IFD0:ResolutionUnit=inches")};
    // A thumbnail's directory with its own resolution must not count.
    const QStringList ifd1{QStringLiteral("-IFD1:XResolution=72"), QStringLiteral("-IFD1:YResolution=72"),
                           QStringLiteral("-IFD1:ResolutionUnit=inches")};
    struct Case {
        const char* name;
        // Goes into the JFIF header before exiftool edits it. As 72 is also the fallback, the case
        // where the header must win uses 200 to tell the two apart.
        double jfifDpi;
        QStringList exif;
        int x, y;
    };
    // A JFIF density with a unit comes first, then IFD0, then 72. Expected values are per inch: 50
    // per centimetre x 2.54 = 127. With unit 0 the header's 72 is only a ratio, so IFD0's 300 is
    // taken.
    const Case cases[] = {
        {"EXIF only, with a thumbnail directory", 72, noJfif + inches + ifd1, 300, 300},
        {"EXIF only, Intel order, x and y differ", 72,
         noJfif + QStringList{"-ExifByteOrder#=II", "-IFD0:XResolution=300", "-IFD0:YResolution=150",
                              "-IFD0:ResolutionUnit=inches"},
         300, 150},
        {"EXIF in centimetres", 72,
         noJfif + QStringList{"-IFD0:XResolution=50", "-IFD0:YResolution=50", "-IFD0:ResolutionUnit=cm"}, 127, 127},
        {"EXIF without a unit means inches", 72, noJfif + QStringList{"-IFD0:XResolution=240", "-IFD0:YResolution=240"},
         240, 240},
        {"a JFIF header with an aspect ratio only", 72, QStringList{"-JFIF:ResolutionUnit#=0"} + inches, 300, 300},
        {"a JFIF density wins", 200, inches, 200, 200},
        {"EXIF says no unit", 72, noJfif + QStringList{"-IFD0:XResolution=300", "-IFD0:YResolution=300",
                                                       "-IFD0:ResolutionUnit=none"},
         72, 72},
        {"no resolution anywhere", 72, noJfif, 72, 72},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(QStringLiteral("s%1.jpg").arg(n));
        // The counter moves on only here, so a case's source and output share a number.
        const QString out = path(QStringLiteral("o%1.jpg").arg(n++));
        writeJpeg(uprightPhoto(40, 30), source, c.jfifDpi);
        exiftool(c.exif + QStringList{source});
        WaterVars::MarkImg(platform::FolderItem(source), platform::FolderItem(out), false);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Prefs::OrginalDPIHorz, c.x);
        EXPECT_EQ(Prefs::OrginalDPIVert, c.y);
        EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:XResolution")), QString::number(c.x));
        EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:YResolution")), QString::number(c.y));
        EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:ResolutionUnit")), QStringLiteral("1"));
    }
}

TEST_F(SourceResolution, NotKeptIs72WhateverTheExifSays)
{
    Prefs::OrginalDPI = false;
    const QString source = path(QStringLiteral("s.jpg"));
    const QString out = path(QStringLiteral("o.jpg"));
    writeJpeg(uprightPhoto(40, 30), source);
    // A missing unit means inches, so these tags would give 300 if the resolution were kept.
    exiftool({QStringLiteral("-JFIF:all="), QStringLiteral("-IFD0:XResolution=300"),
              QStringLiteral("-IFD0:YResolution=300"), source});
    WaterVars::MarkImg(platform::FolderItem(source), platform::FolderItem(out), false);
    EXPECT_EQ(tagValue(out, QStringLiteral("JFIF:XResolution")), QStringLiteral("72"));
    EXPECT_EQ(Prefs::OrginalDPIHorz, 72);
}

} // namespace
