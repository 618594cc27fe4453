// A small dialog built from property sets, drawn by the real widgets. With
// STAMPWELL_SCREENSHOT set to a file name it also saves what it drew, for a
// look by eye (run under xvfb-run with QT_QPA_PLATFORM=xcb).
#include "platform/ui/controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QPixmap>
#include <QStyle>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {

// Build the dialog from data alone: Layout gives the window its geometry, and CreateControls adds
// one control for each ControlSet. A control finds its container by name and index through in(),
// so containers are created before the controls that name them. Positions count from the window's
// corner, not from the container's: TextGroup at y 418 lies inside TabPanel1, which spans y 385 to
// 525.
class DemoWindow : public Window {
protected:
    void Layout() override
    {
        // The test below repeats this size in its width, height and screenshot checks, so change
        // them together. Visible is false here, and the test calls show() itself once the window
        // is built.
        applyWindowSet(WindowSet{.Width = 575,
                                 .Height = 560,
                                 .MinWidth = 575,
                                 .MinHeight = 560,
                                 .Frame = 8,
                                 .Title = QStringLiteral("Preferences"),
                                 .Visible = false,
                                 .LiveResize = false});
    }

    void CreateControls() override
    {
        // Both size popups take their rows from this one list, so they offer the same choices in
        // the same order.
        const QStringList sides{"Long Side", "Height", "Width"};
        // Makes the bold italic note under a group's caption. The last argument is the index of
        // the GroupBoxX that holds the note, 0 or 1, not a position; the height is fixed at 20.
        const auto arialNote = [](const char* name, int left, int top, int width, const char* text, int parent) {
            return ControlSet(K::Label, name)
                .in("GroupBoxX", parent)
                .at(left, top, width, 20)
                .text(text)
                .with("TextFont", "Arial")
                .with("Bold", true)
                .with("Italic", true)
                .size(12);
        };

        // Two group boxes share the name GroupBoxX and only the index tells them apart, so the
        // second argument of in() decides which box a control lands in. This one ends at y 16 + 83
        // = 99, and the next starts at 111.
        create(ControlSet(K::GroupBox, "GroupBoxX", 0).at(20, 16, 535, 83).caption("Scale Images").tab(0).size(12));
        create(ControlSet(K::CheckBox, "ScaleBox1").in("GroupBoxX", 0).at(36, 68, 113, 20).caption("Scale images to ").size(12));
        create(ControlSet(K::TextField, "ScaleField1").in("GroupBoxX", 0).at(161, 68, 40, 22).text("1024").size(12));
        create(ControlSet(K::Label, "ScaleBox1text").in("GroupBoxX", 0).at(214, 69, 71, 20).text("Pixels on").size(12));
        create(ControlSet(K::PopupMenu, "ScalePop").in("GroupBoxX", 0).at(281, 70, 110, 20).rows(sides).size(12));
        create(arialNote("StaticText23", 36, 41, 472, "Resize your photographs as you watermark them", 0));

        create(ControlSet(K::GroupBox, "GroupBoxX", 1).at(20, 111, 535, 100).caption("Create Thumbnails").tab(1).size(12));
        create(ControlSet(K::CheckBox, "ThumbBox").in("GroupBoxX", 1).at(36, 157, 158, 20).caption("Create Thumbnails").with("Value", true).size(12));
        create(ControlSet(K::TextField, "ThumbField").in("GroupBoxX", 1).at(81, 180, 40, 22).text("160").size(12));
        create(ControlSet(K::Label, "ThumbBoxtext2").in("GroupBoxX", 1).at(134, 180, 60, 20).text("Pixels on").size(12));
        create(ControlSet(K::PopupMenu, "ThumbPop").in("GroupBoxX", 1).at(201, 181, 110, 20).rows(sides).size(12));
        // The longest plain label in the box: it starts at x 201 and ends at 201 + 333 = 534,
        // short of the box's right edge at 555. The test measures its text against those 333
        // pixels.
        create(ControlSet(K::Label, "ThumbBoxtext1")
                   .in("GroupBoxX", 1)
                   .at(201, 157, 333, 18)
                   .text("Thumbnails will be in a sub folder called thumbnails.")
                   .size(12));
        create(arialNote("StaticText25", 36, 134, 518, "Make a smaller copy of your photo as you watermark them", 1));

        create(ControlSet(K::CheckBox, "PreviewBox")
                   .at(20, 221, 522, 20)
                   .caption("Preview image after creation (will open in default program for image type)")
                   .size(12));
        create(ControlSet(K::Label, "StaticText22").at(20, 245, 102, 20).text("Image Quality:").size(12));
        // Sets its font by name and has no size() call, unlike the other popups.
        create(ControlSet(K::PopupMenu, "fImgQualPop")
                   .at(134, 245, 174, 21)
                   .rows({"Min Quality (25%)", "Low Quality (35%)", "Normal Quality (60%)", "High Quality (75%)",
                          "Maximum Quality (85%)", "LossLess (100%)"})
                   .with("ListIndex", 2)
                   .with("TextFont", "SmallSystem")
                   .help("Select the image quality for each image"));
        create(ControlSet(K::CheckBox, "DoNotCopyMetaBox")
                   .at(20, 269, 522, 20)
                   .caption("Do not copy metadata (will make final images smaller)")
                   .size(12));
        create(ControlSet(K::CheckBox, "DPIbox")
                   .at(20, 295, 522, 20)
                   .caption("Keep the image dpi settings (otherwise it will default to 72 dpi)")
                   .size(12));

        create(ControlSet(K::Label, "StrengthText").at(20, 330, 70, 20).text("Strength:").size(12));
        create(ControlSet(K::Slider, "StrengthSlider").at(94, 330, 150, 20).with("Maximum", 255).with("Value", 128));
        // The two radio buttons sit directly in the window, and just this one starts with Value
        // set.
        create(ControlSet(K::RadioButton, "RadioBrightness").at(262, 332, 117, 16).caption("Use Brightness").with("Value", true).size(12));
        create(ControlSet(K::RadioButton, "RadioTransparency").at(384, 332, 146, 16).caption("Use Transparency").size(12));
        // Ends at 530 + 25 = 555, in line with the right edge of the group boxes and of the
        // progress bar below (20 + 535).
        create(ControlSet(K::Rectangle, "ColourSwatch").at(530, 330, 25, 20).with("FillColor", Colour(0x3366CC)));
        create(ControlSet(K::ProgressBar, "ProgressBar1").at(20, 360, 535, 12).with("Value", 40));

        // The tab names travel as one joined value. Three tabs are defined, but every control
        // placed in the panel goes on page 1, so the others stay empty.
        create(ControlSet(K::TabPanel, "TabPanel1")
                   .at(7, 385, 561, 140)
                   .with("TabDefinition", joinRows({"Text 1", "Text 2", "Image 1"}))
                   .size(12));
        // The group and each control inside it repeat page(1), next to the container given by
        // in(). The index 1 belongs to the group's identity and must match the in("TextGroup", 1)
        // calls that follow.
        create(ControlSet(K::GroupBox, "TextGroup", 1)
                   .in("TabPanel1")
                   .page(1)
                   .at(17, 418, 541, 97)
                   .caption("The First Line of Text to Watermark")
                   .size(12));
        create(ControlSet(K::Label, "StaticTextx", 19).in("TextGroup", 1).page(1).at(25, 440, 35, 22).text("Text 1").size(11));
        create(ControlSet(K::TextField, "WaterField").in("TextGroup", 1).page(1).at(70, 440, 440, 21).text("\u00A9 2024 <!--BriskoFileName-->").size(12));
        create(ControlSet(K::PushButton, "PushButton6").in("TextGroup", 1).page(1).at(518, 440, 30, 20).caption("..."));
        create(ControlSet(K::PopupMenu, "PopupMenu1")
                   .in("TextGroup", 1)
                   .page(1)
                   .at(25, 470, 100, 20)
                   .rows({"Upper Left", "Middle Left", "Lower Left", "Upper Center", "Middle Center", "Lower Center",
                          "Upper Right", "Middle Right", "Lower Right"},
                         true)
                   .with("ListIndex", 8)
                   .size(11));
        create(ControlSet(K::PopupMenu, "SizePop").in("TextGroup", 1).page(1).at(135, 470, 60, 20).rows({"12", "18", "24"}).with("ListIndex", 2).size(11));
        // Captions and style keys are paired by position, so both arrays must keep the same order
        // and length as the loop's count.
        const char* styles[] = {"B", "i", "U"};
        const char* styleKeys[] = {"Bold", "Italic", "Underline"};
        for (int i = 0; i < 3; ++i)
            create(ControlSet(K::BevelButton, QStringLiteral("Style%1").arg(i))
                       .in("TextGroup", 1)
                       .page(1)
                       .at(205 + 21 * i, 470, 20, 20)
                       .caption(styles[i])
                       .with(styleKeys[i], true)
                       .with("ButtonType", 1)
                       .size(12));
        create(ControlSet(K::BevelButton, "CopyrightButton1").in("TextGroup", 1).page(1).at(275, 470, 20, 20).caption("\u00A9").with("Bold", true).size(12));
        create(ControlSet(K::Label, "StaticTextx", 20).in("TextGroup", 1).page(1).at(428, 470, 34, 20).text("Color:").size(11));
        create(ControlSet(K::Rectangle, "Rectangle1").in("TextGroup", 1).page(1).at(473, 470, 30, 20));
        create(ControlSet(K::PushButton, "ColorButton").in("TextGroup", 1).page(1).at(513, 470, 40, 20).caption("Select").size(11));

        create(ControlSet(K::PushButton, "CancelButton").at(20, 530, 69, 20).caption("Cancel").size(12));
        create(ControlSet(K::PushButton, "SaveButton").at(486, 530, 69, 20).caption("Save").size(12));
    }
};

} // namespace

TEST(DemoWindow, RendersFromSetsWithCaptionsThatFit)
{
    auto* w = new DemoWindow;
    w->build();
    w->show();
    // Lets Qt handle the pending show and resize events, so the sizes read next are those of the
    // window as shown.
    QApplication::processEvents();
    EXPECT_EQ(w->Width(), 575);
    EXPECT_EQ(w->Height(), 560);

    // Every one-line caption fits the fixed width its table gives it.
    for (Control* c : w->controls()) {
        QWidget* widget = c->widget();
        // Stays 0 for kinds without a branch below, such as text fields, popups and group boxes,
        // so the width check passes for them without measuring anything.
        int needed = 0;
        // A label needs just its text width. Check boxes and radio buttons add the indicator and
        // its spacing as the current style reports them, and trimmed() drops the trailing blank of
        // "Scale images to ". Push and bevel buttons add 8 pixels for their edges, so a 20-pixel
        // style button leaves 12 for its letter. Both button branches rely on widget() being a
        // QAbstractButton.
        if (auto* l = dynamic_cast<Label*>(c))
            needed = QFontMetrics(l->font()).horizontalAdvance(l->text());
        else if (auto* box = dynamic_cast<QAbstractButton*>(widget);
                 dynamic_cast<CheckBox*>(c) || dynamic_cast<RadioButton*>(c))
            needed = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                     widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget) +
                     QFontMetrics(widget->font()).horizontalAdvance(box->text().trimmed());
        else if (dynamic_cast<PushButton*>(c) || dynamic_cast<BevelButton*>(c))
            needed = QFontMetrics(widget->font()).horizontalAdvance(static_cast<QAbstractButton*>(widget)->text()) + 8;
        // EXPECT rather than ASSERT, so one run reports every caption that is too wide, each with
        // its control's name.
        EXPECT_LE(needed, c->Width()) << c->Name().toStdString();
    }

    const QPixmap shot = w->grab();
    // A pixmap's size is in device pixels, hence the factor: at a ratio of 2 the window gives 1150
    // by 1120.
    EXPECT_EQ(shot.size(), QSize(575, 560) * shot.devicePixelRatio());
    EXPECT_FALSE(shot.toImage().isNull());
    // An unset variable reads as an empty array, so an ordinary run writes no file.
    if (const QByteArray path = qgetenv("STAMPWELL_SCREENSHOT"); !path.isEmpty()) {
        // QPixmap::save picks the image format from the file name's suffix, so a name without a
        // known one fails the test.
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
    }
    w->close();
}
