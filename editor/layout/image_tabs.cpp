// The Image 1 tab (the picture mark) and the Image Borders tab (a band on
// each edge). The Image 1 page is made in three runs, between which the
// window creates the Tips, Nonvisual, Frames and Text 2 pages.
#include "app/picture_resources.h"
#include "editor/layout/layout_sets.h"

namespace editor {

using namespace layout;

namespace {

// Both numbers select a page of the same tab panel; a wrong one puts the controls on another tab
// without an error from the compiler.
constexpr int kBordersPage = 4;
constexpr int kImagePage = 3;

// One edge of the Image Borders tab, as data for the loop in createBordersPage. It holds what
// differs between the edges: the name prefix, three heights on the page, two texts and three
// handlers, each handler as a method pointer followed by its name.
struct BorderRow {
    // The front part of each control name in the row: "BorderTop" with the suffix "Box" gives
    // "BorderTopBox".
    const char* edge;
    int top;      // the box, the labels "Color" and "Height", the swatch and its button
    // Two less than top in every row, since the field is 22 high and its neighbours are 20: 91
    // against 93 in the first row.
    int fieldTop;
    // Equals top except in the last row, where it is 180 against 181; this is why it has a field
    // of its own.
    int pixelsTop;
    const char* caption;
    // The text the height field starts with, kept as text because it goes straight into the field.
    const char* thickness;
    void (watermark::*boxAction)(platform::ui::CheckBox*);
    const char* boxHandler;
    void (watermark::*fieldChange)(platform::ui::TextField*);
    const char* fieldHandler;
    void (watermark::*buttonAction)(platform::ui::PushButton*);
    const char* buttonHandler;
};

// Expands to two initialisers, so one use fills a pointer field and the name field after it.
// HANDLER(BorderTopBox_Action) gives &watermark::BorderTopBox_Action, "BorderTopBox_Action", and
// the two cannot drift apart.
#define HANDLER(name) &watermark::name, #name

// The values are matched to BorderRow by position, so a field added or moved there must be added
// or moved in each row. The order of the rows is the order of creation and so of the keyboard.
const BorderRow kBorderRows[] = {
    {"BorderTop", 93, 91, 93, "Enable Top Border", "10", HANDLER(BorderTopBox_Action),
     HANDLER(BorderTopHeighttext_TextChange), HANDLER(BorderTopColorBoxbutton_Action)},
    {"BorderLeft", 122, 120, 122, "Enable Left Border", "0", HANDLER(BorderLeftBox_Action),
     HANDLER(BorderLeftHeighttext_TextChange), HANDLER(BorderLeftColorBoxbutton_Action)},
    {"BorderRight", 151, 149, 151, "Enable Right Border", "0", HANDLER(BorderRightBox_Action),
     HANDLER(BorderRightHeighttext_TextChange), HANDLER(BorderRightColorBoxbutton_Action)},
    {"BorderBottom", 181, 179, 180, "Enable Bottom Border", "0", HANDLER(BorderBottomBox_Action),
     HANDLER(BorderBottomHeighttext_TextChange), HANDLER(BorderBottomColorBoxbutton_Action)},
};

#undef HANDLER

// The suffix must be spelled as in the control's full name: "BorderLeft" and "Heighttext" make
// "BorderLeftHeighttext", the name that also begins its handler.
ControlSet borderControl(K kind, const BorderRow& row, const char* suffix)
{
    const QByteArray name = QByteArray(row.edge) + suffix;
    return onPage(kind, name.constData(), kBordersPage);
}

// A member of the group "Image", which keeps its place on the page.
ControlSet imageGroupMember(K kind, const char* name, QRect place, int tab)
{
    // The group is found by name and index together, so "GroupBoxx" and 6 must match the group box
    // made in createImagePage. The place is given in page coordinates: Text3X at 350, 162 lies
    // within the box from 321, 117 to 396, 217.
    return ControlSet(kind, QString::fromLatin1(name))
        .in(QStringLiteral("GroupBoxx"), 6)
        .page(kImagePage)
        .at(place.x(), place.y(), place.width(), place.height())
        .tab(tab);
}

} // namespace

// Makes the same seven controls for each row of kBorderRows and binds three of them: the box, the
// height field and the button. The statements run in keyboard order, not from left to right:
// "Height" at 418 comes before the button at 311.
void watermark::createBordersPage()
{
    // Runs on across the rows. A row makes seven controls but uses six numbers, as the swatch and
    // its button share one, so the rows start at 0, 6, 12 and 18.
    int tab = 0;
    for (const BorderRow& row : kBorderRows) {
        // Takes tab by reference and raises it with each label, so moving a call to label()
        // changes the keyboard order of everything after it.
        const auto label = [&](const char* suffix, int left, int top, int width, const char* text, double size) {
            create(borderControl(K::Label, row, suffix).at(left, top, width, 20).text(QString::fromLatin1(text)).size(size).tab(tab++));
        };
        // The handler comes out of the table here, so bindHandler gets the event, the pointer and
        // the name directly; WATERMARK_BIND is used where the handler's name stands in the source.
        bindHandler(create<CheckBox>(borderControl(K::CheckBox, row, "Box")
                                         .at(19, row.top, 200, 20)
                                         .caption(QString::fromLatin1(row.caption))
                                         .size(12)
                                         .tab(tab++))
                        ->Action,
                    row.boxAction, row.boxHandler);
        label("Boxtext1", 231, row.top, 40, "Color", 12);
        label("Boxtext2", 418, row.top, 45, "Height", 12);
        bindHandler(create<TextField>(borderControl(K::TextField, row, "Heighttext")
                                          .at(467, row.fieldTop, 40, 22)
                                          .text(QString::fromLatin1(row.thickness))
                                          .size(12)
                                          .tab(tab++))
                        ->TextChange,
                    row.fieldChange, row.fieldHandler);
        label("Boxtext3", 528, row.pixelsTop, 40, "pixels", 10);
        // The swatch and its button share one place in the keyboard order.
        create(borderControl(K::Rectangle, row, "ColorBox").at(277, row.top, 20, 20).tab(tab));
        // The number is raised here and not at the swatch above. Raising it there as well would
        // part the two and shift every later row.
        bindHandler(create<PushButton>(borderControl(K::PushButton, row, "ColorBoxbutton")
                                           .at(311, row.top, 69, 20)
                                           .caption(QStringLiteral("Select"))
                                           .size(12)
                                           .tab(tab++))
                        ->Action,
                    row.buttonAction, row.buttonHandler);
    }
}

// The first of the three runs; it uses the keyboard positions 0 to 8 of the page. The next run
// goes on with 9 and 10, the last with 11 to 13, so a control added here shifts the numbers in the
// other two methods.
void watermark::createImagePage()
{
    // Shares the name "StaticTextx" with the note made in createImageTileAndNote; the indexes 15
    // and 22 keep them apart.
    create(onPage(K::Label, "StaticTextx", kImagePage, 15)
               .at(17, 120, 163, 17)
               .text(QStringLiteral("Select the Image to Mark With"))
               .with("TextAlign", 2)
               .size(11)
               .tab(0));
    WATERMARK_BIND(create<PushButton>(onPage(K::PushButton, "imgSelectButton", kImagePage)
                                          .at(242, 119, 69, 20)
                                          .caption(QStringLiteral("Select"))
                                          .help(QStringLiteral("Select the image to use"))
                                          .size(12)
                                          .tab(1)),
                   Action, imgSelectButton_Action);
    create(onPage(K::Canvas, "Canvas2", kImagePage).at(408, 90, 160, 120).backdrop(PictureResources::SWLimageonimage).tab(2));
    WATERMARK_BIND(create<PopupMenu>(onPage(K::PopupMenu, "ImgPosPop", kImagePage)
                                         .at(212, 145, 99, 20)
                                         .rows(kPositions, true)
                                         .help(QStringLiteral("Select where you want that image to show up at"))
                                         .size(11)
                                         .tab(3)),
                   Change, ImgPosPop_Change);

    // The group keeps its place on the page: the tab panel does not grow in
    // height, so following the window's bottom edge would push it out of sight.
    create(onPage(K::GroupBox, "GroupBoxx", kImagePage, 6).at(321, 117, 75, 100).caption(QStringLiteral("Image")).size(12).tab(4));
    // Positions 0 to 4 count within the group, which itself stands at 4 on the page.
    create(imageGroupMember(K::TextField, "Text3X", {350, 162, 30, 22}, 0).text(QStringLiteral("0")).size(11));
    create(imageGroupMember(K::Label, "StaticText29", {330, 163, 11, 20}, 1).text(QStringLiteral("X")).size(12));
    create(imageGroupMember(K::TextField, "Text3Y", {350, 189, 30, 22}, 2).text(QStringLiteral("0")).size(11));
    create(imageGroupMember(K::Label, "StaticText30", {330, 190, 11, 20}, 3).text(QStringLiteral("Y")).size(12));
    WATERMARK_BIND(create<CheckBox>(imageGroupMember(K::CheckBox, "CustomBox3", {325, 136, 64, 20}, 4)
                                        .caption(QStringLiteral("Custom"))
                                        .size(11)),
                   Action, CustomBox3_Action);

    // Hidden, yet it holds position 5, so the visible controls go on from 4 to 6.
    create(onPage(K::TextField, "wiPathText", kImagePage).at(12, 146, 82, 13).hidden().size(10).tab(5));
    WATERMARK_BIND(create<PushButton>(onPage(K::PushButton, "PushButton5", kImagePage)
                                          .at(212, 195, 99, 18)
                                          .caption(QStringLiteral("Remove Image"))
                                          .help(QStringLiteral("Remove this image"))
                                          .size(10)
                                          .tab(6)),
                   Action, PushButton5_Action);
    WATERMARK_BIND(create<CheckBox>(onPage(K::CheckBox, "ImgScale", kImagePage)
                                        .at(17, 170, 129, 21)
                                        .caption(QStringLiteral("Scale to Full Image"))
                                        .help(QStringLiteral("Enable the scale to full image size option?"))
                                        .size(11)
                                        .tab(7)),
                   Action, ImgScale_Action);
    WATERMARK_BIND(create<PopupMenu>(onPage(K::PopupMenu, "ImgScalePop", kImagePage)
                                         .at(166, 171, 145, 20)
                                         .rows(scaleRows(QStringLiteral("No Scale")))
                                         .help(QStringLiteral("Select the scale for the watermark"))
                                         .size(11)
                                         .tab(8)),
                   Change, ImgScalePop_Change);
}

// These controls are created later than those of the first run but do not all lie below them: the
// note at 85 stands above the label at 120.
void watermark::createImageTileAndNote()
{
    WATERMARK_BIND(create<CheckBox>(onPage(K::CheckBox, "wiTileBox", kImagePage).at(17, 197, 51, 20).caption(QStringLiteral("Tile")).size(11).tab(9)),
                   Action, wiTileBox_Action);
    // The \r splits the text into two lines, which needs Multiline and the height of 31; the
    // one-line label of the first run has 17.
    create(onPage(K::Label, "StaticTextx", kImagePage, 22)
               .at(17, 85, 419, 31)
               .text(QStringLiteral("Image on Image - select an image to watermark on all of your images \r"
                                    "(an example would be using your logo)"))
               .with("Multiline", true)
               .size(11)
               .tab(10));
}

// The box starts at 70, just right of the "Tile" box, which ends at 68 (17 and a width of 51);
// widening that one would make them overlap.
void watermark::createImageInvertAndLevel()
{
    WATERMARK_BIND(create<CheckBox>(onPage(K::CheckBox, "wiInvertBox", kImagePage).at(70, 197, 60, 20).caption(QStringLiteral("Invert")).size(11).tab(11)),
                   Action, wiInvertBox_Action);
    // The brightness slider of the picture mark and its read-out are never shown.
    WATERMARK_BIND(create<Slider>(onPage(K::Slider, "ImgTranSlider", kImagePage)
                                      .at(80, 141, 83, 23)
                                      .hidden()
                                      .with("Maximum", 255)
                                      .with("PageStep", 20)
                                      .with("LiveScroll", false)
                                      .tab(12)),
                   ValueChanged, ImgTranSlider_ValueChanged);
    // Takes position 13, the last on the page, although it is hidden like its slider.
    create(onPage(K::Label, "Label1", kImagePage).at(182, 144, 33, 20).text(QStringLiteral("12")).hidden().tab(13));
}

} // namespace editor
