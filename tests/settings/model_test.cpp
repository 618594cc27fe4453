/*
 * Checks the factory values that loading puts into the static settings fields, and the conversions
 * between settings and their stored texts. The fixture tests first run
 * CreateLoadSettingXMLonOpen() and then read the fields, since the load returns nothing they look
 * at. The Conversions tests need no model and call the static functions directly.
 */
#include "settings_test_support.h"

using settings::Color;

TEST_F(SettingsTest, FactoryDefaultsSetTheirPropertiesOnly)
{
    app().CreateLoadSettingXMLonOpen();

    EXPECT_EQ(WaterVars::W2Text, QStringLiteral(" "));
    EXPECT_EQ(WaterVars::W1Position, 4);
    EXPECT_EQ(WaterVars::W1SizeList, 6);
    EXPECT_EQ(WaterVars::W2SizeList, 6);
    EXPECT_EQ(WaterVars::W1Rotation, 0);
    EXPECT_EQ(WaterVars::W2Rotation, 0);
    EXPECT_EQ(WaterVars::W1Transparency, 255);
    EXPECT_EQ(WaterVars::W2Transparency, 255);
    for (int32_t height : {WaterVars::BorderTopHeight, WaterVars::BorderRightHeight, WaterVars::BorderLeftHeight,
                           WaterVars::BorderBottomHeight})
        EXPECT_EQ(height, 5);
    for (Color color : {WaterVars::BorderTopColor, WaterVars::BorderRightColor, WaterVars::BorderLeftColor,
                        WaterVars::BorderBottomColor})
        EXPECT_EQ(color, Color::RGB(191, 191, 191));
    EXPECT_TRUE(WaterVars::WMNotEmpty);
    EXPECT_TRUE(WaterVars::W1Scale);
    EXPECT_TRUE(WaterVars::W2Scale);
    EXPECT_EQ(WaterVars::W1ScalePop, 1);
    EXPECT_EQ(WaterVars::W2ScalePop, 1);
    EXPECT_FALSE(WaterVars::SWLScale);
    EXPECT_EQ(WaterVars::SWLscaleSize, 600);
    EXPECT_EQ(WaterVars::SWLScaleSide, 0);
    EXPECT_FALSE(WaterVars::SWLThumbs);
    EXPECT_EQ(WaterVars::SWLThumbsSize, 300);
    EXPECT_EQ(WaterVars::SWLThumbsSide, 0);
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    EXPECT_EQ(Prefs::ImgQualPop, 4);
    // ImageQuality belongs to list index 4 above: QualityForIndex(4) gives 85. The two have to
    // change together.
    EXPECT_EQ(Prefs::ImageQuality, 85);

    // Untouched: still the program-start values.
    EXPECT_TRUE(WaterVars::W1Text.isEmpty());
    // The load sets a position, 4, for the first text only; the second keeps its 0.
    EXPECT_EQ(WaterVars::W2Position, 0);
    EXPECT_EQ(WaterVars::W1Size, 0);
    EXPECT_EQ(FrameVars::Frame_Type, 0);
    EXPECT_EQ(FrameVars::Frame_border_width, 2);
    EXPECT_EQ(FrameVars::Matte_width, 5);
    EXPECT_FALSE(WaterVars::smartWatermark);
    EXPECT_TRUE(WaterVars::SavedSetupList.isEmpty());
    EXPECT_TRUE(app().WMName.isEmpty());
}

TEST_F(SettingsTest, WithoutTheAquaLayoutBothTransparenciesAreZero)
{
    // The flag has to be cleared before the load, which picks the transparencies by it: 255 with
    // it, 0 without.
    app().XAvailable = false;
    app().CreateLoadSettingXMLonOpen();
    EXPECT_EQ(WaterVars::W1Transparency, 0);
    EXPECT_EQ(WaterVars::W2Transparency, 0);
}

TEST_F(SettingsTest, ResetTurnsOnlyThePreviewOff)
{
    app().CreateLoadSettingXMLonOpen();
    app().CreateLoadSettingXMLDefault();
    EXPECT_FALSE(Prefs::PreviewAfterCreation);
    EXPECT_EQ(Prefs::ImageQuality, 85);
    EXPECT_EQ(WaterVars::W2Text, QStringLiteral(" "));
}

TEST(Conversions, Booleans)
{
    EXPECT_EQ(Prefs::BooltoString(true), QStringLiteral("true"));
    EXPECT_EQ(Prefs::BooltoString(false), QStringLiteral("false"));
    for (const char* yes : {"true", "TRUE", "True", "tRuE"})
        EXPECT_TRUE(Prefs::StringtoBool(QString::fromLatin1(yes))) << yes;
    // Only the word itself counts, in either case. Blanks around it are not trimmed, and "1" is
    // false.
    for (const char* no : {" true", "true ", "1", "", "yes", "false"})
        EXPECT_FALSE(Prefs::StringtoBool(QString::fromLatin1(no))) << no;
}

TEST(Conversions, HexChannels)
{
    // Two digits are the least, not the most: 5 is padded to "05", but 256 gives three digits,
    // which would break a six-digit colour text.
    const struct { int32_t channel; const char* text; } cases[] = {
        {0, "00"}, {5, "05"}, {16, "10"}, {153, "99"}, {255, "FF"}, {256, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Prefs::ConvertHexColor(c.channel), QString::fromLatin1(c.text)) << c.channel;
}

TEST(Conversions, ColourTexts)
{
    EXPECT_EQ(WaterVars::wtrColorToString(Color::RGB(0, 5, 16)), QStringLiteral("000510"));
    // Red is read from the first two characters, green from the third and fourth, blue from the
    // last two. Short texts therefore overlap: "1234" uses 34 for green and blue, and "12" has no
    // green. In "1234567" the 5 is skipped. A pair that is not hex gives 0.
    const struct { const char* text; Color color; } cases[] = {
        {"000510", Color::RGB(0, 5, 16)},
        {"bfBFbf", Color::RGB(191, 191, 191)},
        {"", Color::RGB(0, 0, 0)},
        {"12", Color::RGB(0x12, 0, 0x12)},
        {"1234", Color::RGB(0x12, 0x34, 0x34)},
        {"1234567", Color::RGB(0x12, 0x34, 0x67)},
        {"5", Color::RGB(5, 0, 5)},
        {"zz10zz", Color::RGB(0, 0x10, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaterVars::wtrStringToColor(QString::fromLatin1(c.text)), c.color) << c.text;
    EXPECT_EQ(Color::fromQColor(QColor(1, 2, 3)), Color::RGB(1, 2, 3));
    EXPECT_EQ(QColor(Color::RGB(1, 2, 3)), QColor(1, 2, 3));
    // Any colour written to a setup has to survive being read back, leading zeros included.
    for (uint32_t value : {0x000000u, 0xFFFFFFu, 0x0A0B0Cu, 0xC0FFEEu, 0x7F0080u}) {
        const Color color{value};
        EXPECT_EQ(WaterVars::wtrStringToColor(WaterVars::wtrColorToString(color)), color);
    }
}

TEST(Conversions, QualityList)
{
    const int32_t expected[] = {25, 35, 60, 75, 85, 100};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Prefs::QualityForIndex(i), expected[i]);
    // An index off the list on either side gives 60, the same as index 2.
    EXPECT_EQ(Prefs::QualityForIndex(-1), 60);
    EXPECT_EQ(Prefs::QualityForIndex(9), 60);
}
