// The top strip's eighteen style controls: each opens at its setup field,
// writes it at once and draws again; a refill writes and draws nothing.
#include "interactive_fixture.h"

#include "settings/model.h"

using namespace platform::ui;
using interactive::InterActiveWin;

namespace {

// One control's whole check. The window is passed in rather than captured, so the same rows serve
// whichever window a test has opened; written needs none, as it reads the setup directly.
struct StyleRow {
    const char* control;
    std::function<bool(const InterActiveWin*)> opensAtSetup; // after the setup below
    std::function<void(InterActiveWin*)> change;             // as the user changes it
    std::function<bool()> written;
    // True for the six bold, italic and underline boxes, whose redraw leaves the preview where it
    // was scrolled. The other twelve controls send it back to 0, 0.
    bool keepsScroll;
};

// A setup unlike the defaults, so each control shows it was read.
void setUnusualSetup()
{
    // Only the rows are set, not the sizes, so the lists must find their text through the row.
    WaterVars::W1SizeList = 5; // "12"
    WaterVars::W2SizeList = 9; // "20"
    // The sliders stand at the rotation plus 90: 45 opens at 135 and -30 at 60.
    WaterVars::W1Rotation = 45;
    WaterVars::W2Rotation = -30;
    // Text 1 and text 2 get opposite values for each style, so a box that read the other text's
    // field would open wrong.
    WaterVars::W1Bold = true;
    WaterVars::W1Italic = false;
    WaterVars::W1Underline = true;
    WaterVars::W2Bold = false;
    WaterVars::W2Italic = true;
    WaterVars::W2Underline = false;
    WaterVars::W1Transparency = 200;
    WaterVars::W2Transparency = 17;
    WaterVars::BorderTop = true;
    WaterVars::BorderBottom = false;
    WaterVars::BorderRight = true;
    WaterVars::BorderLeft = false;
    WaterVars::W1Type = true;
}

std::vector<StyleRow> styleRows()
{
    // The order of the rows matters, as changes add up in one window. BoldBox1 expects W2Bold
    // still false, and Boldbox2 then expects W1Bold cleared. RadioBightness comes before
    // RadioTrans because RadioTrans opens already chosen; only after the switch away is choosing
    // it a change that writes and draws.
    return {
        {"PopupMenu1", [](auto* w) { return w->PopupMenu1()->Text() == u"12"; },
         [](auto* w) { w->PopupMenu1()->setListIndex(17); }, [] { return WaterVars::W1Size == 72 && WaterVars::W1SizeList == 17; }, false},
        {"PopupMenu2", [](auto* w) { return w->PopupMenu2()->Text() == u"20"; },
         [](auto* w) { w->PopupMenu2()->setListIndex(0); }, [] { return WaterVars::W2Size == 2 && WaterVars::W2SizeList == 0; }, false},
        {"Slider1", [](auto* w) { return w->Slider1()->Value() == 135; }, [](auto* w) { w->Slider1()->setValue(0); },
         [] { return WaterVars::W1Rotation == -90; }, false},
        {"Slider2", [](auto* w) { return w->Slider2()->Value() == 60; }, [](auto* w) { w->Slider2()->setValue(180); },
         [] { return WaterVars::W2Rotation == 90; }, false},
        {"BoldBox1", [](auto* w) { return w->BoldBox1()->Value(); }, [](auto* w) { userClick(w->BoldBox1()); },
         [] { return !WaterVars::W1Bold && !WaterVars::W2Bold; }, true},
        {"ItalicBox1", [](auto* w) { return !w->ItalicBox1()->Value(); }, [](auto* w) { userClick(w->ItalicBox1()); },
         [] { return WaterVars::W1Italic && WaterVars::W2Italic; }, true},
        {"UnderlineBox1", [](auto* w) { return w->UnderlineBox1()->Value(); }, [](auto* w) { userClick(w->UnderlineBox1()); },
         [] { return !WaterVars::W1Underline; }, true},
        {"Boldbox2", [](auto* w) { return !w->Boldbox2()->Value(); }, [](auto* w) { userClick(w->Boldbox2()); },
         [] { return WaterVars::W2Bold && !WaterVars::W1Bold; }, true},
        {"ItalicBox2", [](auto* w) { return w->ItalicBox2()->Value(); }, [](auto* w) { userClick(w->ItalicBox2()); },
         [] { return !WaterVars::W2Italic; }, true},
        {"UnderlineBox2", [](auto* w) { return !w->UnderlineBox2()->Value(); }, [](auto* w) { userClick(w->UnderlineBox2()); },
         [] { return WaterVars::W2Underline; }, true},
        {"BrightSlider1", [](auto* w) { return w->BrightSlider1()->Value() == 200; }, [](auto* w) { w->BrightSlider1()->setValue(3); },
         [] { return WaterVars::W1Transparency == 3; }, false},
        {"BrightSlider2", [](auto* w) { return w->BrightSlider2()->Value() == 17; }, [](auto* w) { w->BrightSlider2()->setValue(255); },
         [] { return WaterVars::W2Transparency == 255; }, false},
        {"CheckBoxTop", [](auto* w) { return w->CheckBoxTop()->Value(); }, [](auto* w) { w->CheckBoxTop()->setValue(false); },
         [] { return !WaterVars::BorderTop; }, false},
        {"CheckBoxBottom", [](auto* w) { return !w->CheckBoxBottom()->Value(); }, [](auto* w) { w->CheckBoxBottom()->setValue(true); },
         [] { return WaterVars::BorderBottom; }, false},
        {"CheckBoxRight", [](auto* w) { return w->CheckBoxRight()->Value(); }, [](auto* w) { w->CheckBoxRight()->setValue(false); },
         [] { return !WaterVars::BorderRight; }, false},
        {"CheckBoxLeft", [](auto* w) { return !w->CheckBoxLeft()->Value(); }, [](auto* w) { w->CheckBoxLeft()->setValue(true); },
         [] { return WaterVars::BorderLeft; }, false},
        {"RadioBightness", [](auto* w) { return !w->RadioBightness()->Value(); }, [](auto* w) { w->RadioBightness()->setValue(true); },
         [] { return !WaterVars::W1Type; }, false},
        {"RadioTrans", [](auto* w) { return w->RadioTrans()->Value(); }, [](auto* w) { w->RadioTrans()->setValue(true); },
         [] { return WaterVars::W1Type; }, false},
    };
}

} // namespace

TEST_F(InteractiveTest, EachStyleControlOpensAtItsFieldWritesItAndDrawsAgain)
{
    setUnusualSetup();
    WaterVars::W1Text = QStringLiteral("One");
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    const std::vector<StyleRow> rows = styleRows();
    ASSERT_EQ(rows.size(), 18u);
    // All opening values are checked before the first change, since a later row may depend on
    // fields that an earlier one has altered.
    for (const StyleRow& row : rows)
        EXPECT_TRUE(row.opensAtSetup(w)) << row.control;
    EXPECT_EQ(w->GroupBrightnessBox()->Caption(), QStringLiteral("Transparency"));
    for (const StyleRow& row : rows) {
        SCOPED_TRACE(row.control);
        // Repeated for each row, because a control that does not keep the scroll leaves the
        // offsets at 0 and the next row would have nothing to show.
        WindowState::scrollAway(w);
        const auto before = WindowState::InterActivePic2Of(w);
        row.change(w);
        EXPECT_TRUE(row.written());
        // Compares which picture is held, not its pixels, so a redraw that happens to look the
        // same still counts.
        EXPECT_NE(WindowState::InterActivePic2Of(w), before); // drawn again
        // -40 and -10 are the offsets scrollAway leaves behind.
        EXPECT_EQ(WindowState::JleftOf(w), row.keepsScroll ? -40 : 0);
        EXPECT_EQ(WindowState::JtopOf(w), row.keepsScroll ? -10 : 0);
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(InteractiveTest, TheStrengthCaptionFollowsTheModeAlsoDuringARefill)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    w->RadioTrans()->setValue(true);
    EXPECT_EQ(w->GroupBrightnessBox()->Caption(), QStringLiteral("Transparency"));
    EXPECT_TRUE(WaterVars::W1Type);
    EXPECT_EQ(w->BrightSlider1()->Value(), WaterVars::W1Transparency); // strengths stay
    // Written straight to the setup, past the radio buttons, so the window learns of it only
    // through the refill. The caption has to change there too, although a refill writes nothing.
    WaterVars::W1Type = false;
    WindowState::resetControls(w);
    EXPECT_EQ(w->GroupBrightnessBox()->Caption(), QStringLiteral("Brightness"));
    EXPECT_TRUE(w->RadioBightness()->Value());
}

// Beside each strength, what it gives the photo in per cent: it follows the
// slider while dragged, the mode, and a refill; the strengths stay as set.
TEST_F(InteractiveTest, EachStrengthShowsItsPerCent)
{
    // In this mode a higher strength gives the photo less: (255 - 178) / 255 is 30.2, shown as 30
    // %, and 255 gives 0 %.
    WaterVars::W1Type = true;
    WaterVars::W1Transparency = 178;
    WaterVars::W2Transparency = 255;
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    EXPECT_EQ(w->BrightPercent1()->Text(), QStringLiteral("30 %"));
    EXPECT_EQ(w->BrightPercent2()->Text(), QStringLiteral("0 %"));
    // Drawn on the release; the read-out follows the drag.
    userDrag(w->BrightSlider2()->widget(), {200, 128}, [w](int value) {
        // The share is rounded, not cut: 55 / 255 is 21.6 and shows as 22 %, 127 / 255 is 49.8 and
        // shows as 50 %. Until the release the setup still holds 255.
        EXPECT_EQ(w->BrightPercent2()->Text(), value == 200 ? QStringLiteral("22 %") : QStringLiteral("50 %"));
        EXPECT_EQ(WaterVars::W2Transparency, 255);
    });
    EXPECT_EQ(WaterVars::W2Transparency, 128);
    // The brightness mode reads the strength the other way round: 178 / 255 is 69.8, so 30 %
    // becomes 70 %. For 128 the share goes from 49.8 to 50.2, and both round to 50 %.
    userClick(w->RadioBightness());
    EXPECT_EQ(w->BrightPercent1()->Text(), QStringLiteral("70 %"));
    EXPECT_EQ(w->BrightPercent2()->Text(), QStringLiteral("50 %"));
    EXPECT_EQ(WaterVars::W1Transparency, 178);
    WaterVars::W1Type = true;
    WaterVars::W1Transparency = 0;
    WindowState::resetControls(w);
    // The longest read-out in this test, so the check for clipped captions comes right after it.
    EXPECT_EQ(w->BrightPercent1()->Text(), QStringLiteral("100 %"));
    EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

TEST_F(InteractiveTest, ARefillWritesNothingAndDrawsNothing)
{
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    // Set after opening, so the controls still show the old values and the refill really has to
    // move them.
    setUnusualSetup();
    const QString setup = WaterVars::CreateSaveSettingXML();
    const auto picture = WindowState::InterActivePic2Of(w);
    WindowState::resetControls(w); // every control changes, none writes
    EXPECT_EQ(WaterVars::CreateSaveSettingXML(), setup);
    // The same picture is still held, so no render replaced it.
    EXPECT_EQ(WindowState::InterActivePic2Of(w), picture);
    // Shows that the refill did its work; one that did nothing would also pass the two checks
    // above.
    for (const StyleRow& row : styleRows())
        EXPECT_TRUE(row.opensAtSetup(w)) << row.control;
}

TEST_F(InteractiveTest, StyleChangesStayInTheSetupAfterCancel)
{
    // Both fields start false, so finding them true at the end can only come from the two changes
    // below.
    WaterVars::BorderTop = false;
    WaterVars::W2Bold = false;
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 400, 300));
    w->CheckBoxTop()->setValue(true);
    userClick(w->Boldbox2());
    // This button closes the window, so w must not be used from here on. The setup is not rolled
    // back, because the controls wrote to it at once and not on closing.
    userClick(w->PushButton5());
    settle();
    EXPECT_EQ(InterActiveWin::current(), nullptr);
    EXPECT_TRUE(WaterVars::BorderTop);
    EXPECT_TRUE(WaterVars::W2Bold);
    // The second bold box wrote its own text's field and left text 1 alone.
    EXPECT_FALSE(WaterVars::W1Bold);
}
