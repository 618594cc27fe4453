/*
 * Pins down the tagged text of a watermark setup from both sides: what is written from the model,
 * and what the model holds after text is read. The settings are static fields, so the fixture
 * resets them and applies the factory defaults before each test. Text then takes one of two ways:
 * a single name and value given straight to the readers, or a file in the data folder that goes
 * through the full load. Message captures show which input is taken silently and which is
 * reported. The last test asks whether files count as setups at all.
 */
#include "platform/msgbox.h"
#include "settings/library.h"
#include "settings_test_support.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using Elements = std::vector<std::pair<QString, QString>>;

// The setup right after the factory defaults, element by element.
const Elements kFactorySetup = {
    {"W1Text", ""}, {"w1size", "0"}, {"w1sizelist", "6"}, {"W1Font", "0"}, {"w1FontName", ""},
    {"W1Bold", "false"}, {"W1Underline", "false"}, {"W1Italic", "false"}, {"W1Color", "000000"},
    {"W1Position", "4"}, {"W1Rotation", "0"}, {"W1Transparency", "255"}, {"W1PicX", ""}, {"W1PicY", ""},
    {"W1Custom", "false"}, {"W1Type", "false"}, {"WaterVars.w1scale", "true"}, {"WaterVars.W1ScalePop", "1"},
    {"w1Shadow", "false"}, {"W1Bevel", "false"}, {"w1BevelColor", "000000"}, {"W1Emboss", "false"},
    {"W2Text", " "}, {"w2size", "0"}, {"w2sizelist", "6"}, {"W2Font", "0"}, {"w2FontName", ""},
    {"W2Bold", "false"}, {"W2Underline", "false"}, {"W2Italic", "false"}, {"W2Color", "000000"},
    {"W2Position", "0"}, {"W2Rotation", "0"}, {"W2Transparency", "255"}, {"W2PicX", ""}, {"W2PicY", ""},
    {"W2Custom", "false"}, {"WaterVars.w2scale", "true"}, {"WaterVars.W2ScalePop", "1"},
    {"w2Shadow", "false"}, {"W2Bevel", "false"}, {"w2BevelColor", "000000"}, {"W2Emboss", "false"},
    {"WiCustom", "false"}, {"WiPicX", ""}, {"WiPicY", ""}, {"WiPath", ""}, {"WiPosition", "0"},
    {"WaterVars.wiscale", "false"}, {"WaterVars.WiScalePop", "0"}, {"wiInvert", "false"},
    {"BorderTop", "false"}, {"BorderTopColor", "BFBFBF"}, {"BorderTopHeight", "5"},
    {"BorderRight", "false"}, {"BorderRightColor", "BFBFBF"}, {"BorderRightHeight", "5"},
    {"BorderLeft", "false"}, {"BorderLeftColor", "BFBFBF"}, {"BorderLeftHeight", "5"},
    {"BorderBottom", "false"}, {"BorderBottomColor", "BFBFBF"}, {"BorderBottomHeight", "5"},
    {"OrginalDPI", "false"}, {"OrginalDPIHorz", "0"}, {"OrginalDPIHorz", "0"},
    {"w1tile", "false"}, {"w2tile", "false"}, {"witile", "false"},
    {"nonvisual_only", "false"}, {"nonvisual_createdbox", "false"}, {"nonvisual_created", ""},
    {"nonvisual_modifiedbox", "false"}, {"nonvisual_modified", ""}, {"nonvisual_commentbox", "false"},
    {"nonvisual_comment", ""}, {"showframe", "false"},
    {"FM.Frame_border", "0"}, {"FM.Frame_border_color", "000000"}, {"FM.Frame_border_width", "2"},
    {"FM.Frame_transparency", "0"}, {"FM.Frame_Type", "0"}, {"FM.Matte_color", "000000"},
    {"FM.Matte_width", "5"}, {"FM.Single_image_frame_path", ""},
};

// Joins name and value without any escaping, so w1size with 0 becomes its opening tag, 0, its
// closing tag and one carriage return.
QString setupText(const Elements& elements)
{
    QString text;
    for (const auto& [name, value] : elements)
        text += QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name + QStringLiteral(">\r");
    return text;
}

QString writePicture(const QString& path, int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    // EXPECT is needed here: the ASSERT macros leave with a bare return, which does not compile in
    // a function returning a QString. A failed save is recorded and the test runs on.
    EXPECT_TRUE(image.save(path, format));
    return path;
}

} // namespace

class SetupFileTest : public SettingsTest {
protected:
    // The base set-up resets the model, so the factory defaults have to come after it. In the
    // other order the tests would start from the bare program-start values.
    void SetUp() override
    {
        SettingsTest::SetUp();
        app().CreateLoadSettingXMLonOpen();
    }
    // Offers the element to both readers, as the caller does not say which one owns the name. A
    // reader must pass over a name it does not know without a message, which the no_such_element
    // row below checks.
    void apply(const QString& name, const QString& value)
    {
        WaterVars::CreateLoadSettingXML(name, value);
        FrameVars::CreateLoadSettingXML(name, value);
    }
    // Takes the whole route from bytes on disk to model fields. Elements missing from the text
    // keep their present values, because loading does not go back to the factory defaults; tests
    // rely on this when they load a single element.
    void load(const QString& text)
    {
        const QString path = dataFolder + QStringLiteral("/load.swlss");
        testing_support::writeAll(path, text.toUtf8());
        app().PrefsLoadAllXML1(platform::FolderItem(path));
    }
};

TEST_F(SetupFileTest, FactorySetupTextIsExact)
{
    // The round-trip test below picks rows by position, so an added or removed row must be noticed
    // here: indexes 69 to 75 have to stay the nonvisual elements.
    ASSERT_EQ(kFactorySetup.size(), 85u);
    const QString text = WaterVars::CreateSaveSettingXML();
    EXPECT_EQ(text, setupText(kFactorySetup));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));

    platform::MsgCapture capture;
    load(text);
    EXPECT_EQ(WaterVars::CreateSaveSettingXML(), text);
    EXPECT_FALSE(Prefs::PreviewAfterCreation); // the reset, and nothing else
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SetupFileTest, EveryReadRowComesBackAsWritten)
{
    // Numbers the editor keeps in a range get one inside it.
    const QHash<QString, QString> kInRange{
        {"w1size", "400"},         {"W1Rotation", "-90"},         {"W1Transparency", "0"},
        {"w2size", "2"},           {"W2Rotation", "90"},          {"W2Transparency", "128"},
        {"FM.Frame_border_width", "250"}, {"FM.Frame_transparency", "100"}, {"FM.Matte_width", "0"},
    };
    // Every element gets a value unlike its factory one, in its own form.
    const QString frameImage = writePicture(dataFolder + QStringLiteral("/frame.png"), 8, 6);
    Elements odd = kFactorySetup;
    const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    // The order of the branches matters. Colours are recognised by name before the integer test,
    // because "000000" matches that pattern too and would get a signed number. The two
    // OrginalDPIHorz rows share one name, so both get 300; with different values they could not
    // both come back.
    for (size_t i = 0; i < odd.size(); ++i) {
        auto& [name, value] = odd[i];
        // The row number, counted from 1, makes the values differ. W1Color is row 9 and gets 9 *
        // 0x020301 = 121B09; w1sizelist is row 3 and gets 21; W1Font is row 4 and gets -28. The
        // colour bytes do not carry into each other, as even 85 * 3 is just 255.
        const int n = int(i) + 1;
        if (name == QLatin1String("WiPath"))
            value = dataFolder + QStringLiteral("/missing mark.png");
        else if (name == QLatin1String("FM.Single_image_frame_path"))
            value = frameImage;
        else if (name == QLatin1String("OrginalDPIHorz"))
            value = QStringLiteral("300");
        else if (kInRange.contains(name))
            value = kInRange.value(name);
        else if (name.contains(QLatin1String("olor")))
            value = QStringLiteral("%1").arg(n * 0x020301, 6, 16, QLatin1Char('0')).toUpper();
        else if (value == QLatin1String("false") || value == QLatin1String("true"))
            value = value == QLatin1String("false") ? QStringLiteral("true") : QStringLiteral("false");
        else if (integer.match(value).hasMatch())
            value = QString::number(n % 2 ? n * 7 : -n * 7);
        else
            value = QStringLiteral(" %1 <!--BriskoFileName--> & <b>x</b>\r2nd line ").arg(n);
    }
    // The mark path names no file, yet it is kept and no message appears. The frame path needs the
    // real 8 by 6 picture, because a frame file that does not exist is written back as an empty
    // path.
    platform::MsgCapture capture;
    load(setupText(odd));
    EXPECT_TRUE(capture.messages.isEmpty()) << capture.messages.join(QLatin1Char('|')).toStdString();

    // The file facts (rows 70 to 76) are written but never read back.
    Elements expected = odd;
    for (size_t i = 69; i < 76; ++i)
        expected[i] = kFactorySetup[i];
    EXPECT_EQ(WaterVars::CreateSaveSettingXML(), setupText(expected));
    ASSERT_TRUE(FrameVars::Single_image_frame);
    EXPECT_EQ(FrameVars::Single_image_frame->Width(), 8);
    EXPECT_FALSE(WaterVars::WIpicture);
}

TEST_F(SetupFileTest, ElementReadersConvertByForm)
{
    // The rows run in order on one model, and some depend on earlier ones. Frame_Type without its
    // "FM." is a stranger and must leave the 1 set just above it, and the last row expects the 2
    // that "2.7" left in W1Size.
    const struct {
        const char* name;
        const char* value;
        // Numbers are read from the front of the text: " 12pt" gives 12 and "1e2" gives 100.
        // Fractions are cut towards zero, so "-2.7" gives -2. Values beyond 32 bits stop at the
        // nearest end, as 99999999999 becomes 2147483647. "TRUE" turns a switch on, while "yes"
        // does not.
        std::function<bool()> holds;
    } cases[] = {
        {"w1text", "Hello", [] { return WaterVars::W1Text == QLatin1String("Hello"); }},
        {"W1Bold", "TRUE", [] { return WaterVars::W1Bold; }},
        {"W1Italic", "yes", [] { return !WaterVars::W1Italic; }},
        {"WATERVARS.W1SCALEPOP", "3", [] { return WaterVars::W1ScalePop == 3; }},
        {"w1color", "ff8000", [] { return WaterVars::W1Color == settings::Color::RGB(255, 128, 0); }},
        {"fm.frame_type", "1", [] { return FrameVars::Frame_Type == 1; }},
        {"Frame_Type", "7", [] { return FrameVars::Frame_Type == 1; }},
        {"nonvisual_comment", "hello", [] { return WaterVars::nonvisual_comment.isEmpty(); }},
        {"OrginalDPIHorz", "240", [] { return Prefs::OrginalDPIHorz == 240 && Prefs::OrginalDPIVert == 0; }},
        {"w1size", "abc", [] { return WaterVars::W1Size == 0; }},
        {"w1size", " 12pt", [] { return WaterVars::W1Size == 12; }},
        {"w1size", "2.7", [] { return WaterVars::W1Size == 2; }},
        {"W1Rotation", "-2.7", [] { return WaterVars::W1Rotation == -2; }},
        {"W2Position", "99999999999", [] { return WaterVars::W2Position == 2147483647; }},
        {"W2Position", "-99999999999", [] { return WaterVars::W2Position == -2147483647 - 1; }},
        {"w2sizelist", "1e2", [] { return WaterVars::W2SizeList == 100; }},
        {"no_such_element", "1", [] { return WaterVars::W1Size == 2; }},
    };
    platform::MsgCapture capture;
    for (const auto& c : cases) {
        apply(QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        EXPECT_TRUE(c.holds()) << c.name << " = " << c.value;
    }
    EXPECT_TRUE(capture.messages.isEmpty());
}

// A hand-edited number past what the editor's control allows is read as its
// nearest end; what the control allows reads back unchanged.
TEST_F(SetupFileTest, NumbersAreReadIntoTheEditorsRanges)
{
    const struct {
        const char* element;
        int32_t* field;
        int32_t lowest, highest;
    } ranged[] = {
        {"W1Rotation", &WaterVars::W1Rotation, -90, 90},
        {"W2Rotation", &WaterVars::W2Rotation, -90, 90},
        {"W1Transparency", &WaterVars::W1Transparency, 0, 255},
        {"W2Transparency", &WaterVars::W2Transparency, 0, 255},
        {"w1size", &WaterVars::W1Size, 0, 400},
        {"w2size", &WaterVars::W2Size, 0, 400},
        {"FM.Frame_border_width", &FrameVars::Frame_border_width, 0, 250},
        {"FM.Matte_width", &FrameVars::Matte_width, 0, 250},
        {"FM.Frame_transparency", &FrameVars::Frame_transparency, 0, 100},
    };
    platform::MsgCapture capture;
    for (const auto& r : ranged) {
        SCOPED_TRACE(r.element);
        // Loads a file holding just this element and returns what the field holds afterwards. A
        // skipped element would leave the old value, which is why the first three calls swing
        // between the two ends.
        const auto read = [&](const QString& value) {
            load(QStringLiteral("<%1>%2</%1>\r").arg(QLatin1String(r.element), value));
            return *r.field;
        };
        EXPECT_EQ(read(QStringLiteral("2147483647")), r.highest);
        EXPECT_EQ(read(QStringLiteral("-2147483648")), r.lowest);
        EXPECT_EQ(read(QStringLiteral("99999999999")), r.highest);
        // One step past each end: for W1Rotation, 91 gives 90 and -91 gives -90. Adding 1 cannot
        // overflow, since the largest limit in the table is 400.
        EXPECT_EQ(read(QString::number(r.highest + 1)), r.highest);
        EXPECT_EQ(read(QString::number(r.lowest - 1)), r.lowest);
        for (const int32_t kept : {r.lowest, r.highest, (r.lowest + r.highest) / 2})
            EXPECT_EQ(read(QString::number(kept)), kept);
    }
    // A band may be any thickness in the editor: it reads back as written.
    load(QStringLiteral("<BorderTopHeight>100000</BorderTopHeight>\r"));
    EXPECT_EQ(WaterVars::BorderTopHeight, 100000);
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SetupFileTest, PictureMarkFollowsItsPath)
{
    const QString png = writePicture(dataFolder + QStringLiteral("/mark ü.png"), 12, 9);
    platform::MsgCapture capture;

    apply(QStringLiteral("WiPath"), png);
    ASSERT_TRUE(WaterVars::WIpicture);
    EXPECT_EQ(WaterVars::WIpicture->Width(), 12);

    // A mark file that is gone leaves no mark, not the previous setup's one.
    apply(QStringLiteral("WiPath"), dataFolder + QStringLiteral("/gone.png"));
    EXPECT_EQ(WaterVars::WiPath, dataFolder + QStringLiteral("/gone.png"));
    EXPECT_FALSE(WaterVars::WIpicture);

    // The mark is loaded again first; otherwise it would already be gone and the check after the
    // empty path would prove nothing.
    apply(QStringLiteral("WiPath"), png);
    apply(QStringLiteral("WiPath"), QString());
    EXPECT_FALSE(WaterVars::WIpicture);

    const QString notAPicture = dataFolder + QStringLiteral("/notes.png");
    testing_support::writeAll(notAPicture, "just some text");
    apply(QStringLiteral("WiPath"), notAPicture);
    EXPECT_FALSE(WaterVars::WIpicture);

    // A JPEG cut short still gives a picture.
    const QString jpeg = writePicture(dataFolder + QStringLiteral("/cut.jpg"), 256, 192, "JPEG");
    const QByteArray whole = testing_support::readAll(jpeg);
    // Keeping the first two thirds leaves the header, which holds the size, and cuts the image
    // data, so the width still reads as 256.
    testing_support::writeAll(jpeg, whole.left(whole.size() * 2 / 3));
    apply(QStringLiteral("WiPath"), jpeg);
    ASSERT_TRUE(WaterVars::WIpicture);
    EXPECT_EQ(WaterVars::WIpicture->Width(), 256);

    // A path written with colons, in the classic Mac OS manner, is not absolute here. For a mark
    // this passes silently, while a relative frame path is reported.
    apply(QStringLiteral("WiPath"), QStringLiteral("Macintosh HD:Users:me:logo.png"));
    EXPECT_FALSE(WaterVars::WIpicture);
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SetupFileTest, AFifoAsMarkOrFrameIsNoPictureAndNoWait)
{
    // Opening a FIFO would wait for a writer for ever.
    const QString fifo = dataFolder + QStringLiteral("/pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The link is tried as well because a check of the directory entry alone would see a link and
    // not a pipe; what counts is the type of its target.
    const QString link = dataFolder + QStringLiteral("/link to pipe.png");
    ASSERT_TRUE(QFile::link(fifo, link));
    platform::MsgCapture capture;
    for (const QString& path : {fifo, link}) {
        // A good mark is put in place in both rounds, so the empty WIpicture below must come from
        // the pipe path and not from an earlier state.
        apply(QStringLiteral("WiPath"), writePicture(dataFolder + QStringLiteral("/mark.png"), 12, 9));
        apply(QStringLiteral("WiPath"), path);
        EXPECT_EQ(WaterVars::WiPath, path);
        EXPECT_FALSE(WaterVars::WIpicture);
        apply(QStringLiteral("FM.Single_image_frame_path"), path);
        EXPECT_FALSE(FrameVars::Single_image_frame);
    }
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST_F(SetupFileTest, FrameImageFollowsItsPath)
{
    const QString png = writePicture(dataFolder + QStringLiteral("/frame.png"), 10, 4);
    apply(QStringLiteral("FM.Single_image_frame_path"), png);
    ASSERT_TRUE(FrameVars::Single_image_frame);
    EXPECT_EQ(FrameVars::Single_image_frame_path.path(), png);

    // A setup without the element keeps the frame.
    load(QStringLiteral("<W1Text>x</W1Text>\r"));
    EXPECT_TRUE(FrameVars::Single_image_frame);

    // A present, empty element clears it.
    load(QStringLiteral("<FM.Single_image_frame_path></FM.Single_image_frame_path>\r"));
    EXPECT_FALSE(FrameVars::Single_image_frame);
    EXPECT_TRUE(FrameVars::Single_image_frame_path.isNull());

    apply(QStringLiteral("FM.Single_image_frame_path"), png);
    {
        // The capture covers this one call, because a relative frame path has to report an error.
        // Picture and path are both dropped, although a good frame was loaded just before.
        platform::MsgCapture capture;
        apply(QStringLiteral("FM.Single_image_frame_path"), QStringLiteral("frames/wood.png"));
        EXPECT_EQ(capture.messages, QStringList{QStringLiteral("Error in CreateSaveSettingXML")});
    }
    EXPECT_FALSE(FrameVars::Single_image_frame);
    EXPECT_TRUE(FrameVars::Single_image_frame_path.isNull());

    // A frame file that no longer exists is written as the empty path.
    FrameVars::Single_image_frame_path = platform::FolderItem(dataFolder + QStringLiteral("/gone.png"));
    // Setting the field directly goes round the reader, so this tests the writer's own look at the
    // file. Comparing the end is enough because the path is the last frame row.
    EXPECT_TRUE(FrameVars::CreateSaveSettingXML().endsWith(
        QStringLiteral("<FM.Single_image_frame_path></FM.Single_image_frame_path>\r")));
}

TEST_F(SetupFileTest, OnlyAFileThatReadsAsASetupIsReadable)
{
    const QString whole = WaterVars::CreateSaveSettingXML();
    // Offset of the first frame element, so a cut here leaves whole elements. A cut 20 characters
    // later falls just after the slash of a closing tag: the opening tag of FM.Frame_border takes
    // 17, its value 0 takes one, then come the bracket and the slash.
    const qsizetype frameRows = whole.indexOf(QStringLiteral("<FM."));
    const struct {
        const char* what;
        QString text;
        bool readable;
    } cases[] = {
        {"whole", whole, true},
        {"one element", QStringLiteral("<w1text>x</W1TEXT>"), true},
        // The format lets a file leave elements out.
        {"cut between elements", whole.left(frameRows), true},
        {"empty", QString(), false},
        {"blanks", QStringLiteral(" \r\n"), false},
        {"junk", QStringLiteral("PK\u0003\u0004 not a setup at all"), false},
        {"unknown elements only", QStringLiteral("<a>1</a>\r<b>2</b>\r"), false},
        {"cut inside an element", whole.left(frameRows + 20), false},
        {"cut inside a closing tag", whole.left(whole.indexOf(QStringLiteral("</W1Text>")) + 4), false},
        {"cut after an opening tag", whole.left(whole.indexOf(QStringLiteral("<W2Text>")) + 8), false},
    };
    const QString path = dataFolder + QStringLiteral("/case.swlss");
    for (const auto& c : cases) {
        testing_support::writeAll(path, c.text.toUtf8());
        // Whole elements before a cut one do not rescue a file. Empty text is unreadable here too,
        // although PrefsLoadAllXML1 takes an empty file without a message.
        EXPECT_EQ(settings::setupFileReadable(platform::FolderItem(path)), c.readable) << c.what;
    }
    EXPECT_FALSE(settings::setupFileReadable(platform::FolderItem(dataFolder + QStringLiteral("/missing.swlss"))));
    EXPECT_FALSE(settings::setupFileReadable(platform::FolderItem(dataFolder)));
}
