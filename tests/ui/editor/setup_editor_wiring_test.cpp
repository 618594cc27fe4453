// The setup editor's wiring: its window set, its accessors and the order of
// its controls, the handlers bound to their events, and the lists, ranges
// and texts that its behaviour relies on.
#include "setup_editor_fixture.h"

#include "platform/failures.h"
#include "platform/property_set.h"

#include <QApplication>
#include <map>

using namespace platform;
using namespace platform::ui;
using editor::watermark;

namespace {

// Every accessor in the order of the class; an array's accessor with the
// index of the member that is created first.
#define WATERMARK_ACCESSORS(X, A)                                                                                     \
    X(Canvas1) X(TabPanel1) A(GroupBoxx, 1) X(WaterField) X(RotationText) X(TransField) A(StaticTextx, 19)            \
    X(FontsPop) X(SizePop) X(PopupMenu1) X(Slider1) X(ColorButton) X(Rectangle1) X(Slider3) X(TransPercentText)       \
    X(BoldBox) X(ItalicBox) X(TransTextField) X(UnderlineBox) X(PushButton6) X(CopyrightButton1) X(RectangleBevel1)   \
    X(w1TileBox) X(ScalePop1) X(w1specialPop) X(BorderTopBox) X(BorderTopBoxtext1) X(BorderTopBoxtext2)               \
    X(BorderTopHeighttext) X(BorderTopBoxtext3) X(BorderTopColorBox) X(BorderTopColorBoxbutton)                       \
    X(BorderLeftBox) X(BorderLeftBoxtext1) X(BorderLeftBoxtext2) X(BorderLeftHeighttext) X(BorderLeftBoxtext3)        \
    X(BorderLeftColorBox) X(BorderLeftColorBoxbutton) X(BorderRightBox) X(BorderRightBoxtext1)                        \
    X(BorderRightBoxtext2) X(BorderRightHeighttext) X(BorderRightBoxtext3) X(BorderRightColorBox)                     \
    X(BorderRightColorBoxbutton) X(BorderBottomBox) X(BorderBottomBoxtext1) X(BorderBottomBoxtext2)                   \
    X(BorderBottomHeighttext) X(BorderBottomBoxtext3) X(BorderBottomColorBox) X(BorderBottomColorBoxbutton)           \
    X(imgSelectButton) X(Canvas2) X(ImgPosPop) X(Text3X) X(StaticText29) X(Text3Y) X(StaticText30)                    \
    X(CustomBox3) X(wiPathText) X(PushButton5) X(ImgScale) X(ImgScalePop) X(StaticText2) X(wiTileBox)                 \
    X(fNonvisual_createdbox) X(fNonvisual_modifiedbox) X(fNonvisual_created) X(fNonvisual_modified)                   \
    X(fNonvisual_commentsbox) X(fNonvisual_comments) X(StaticText16) X(fNonvisual_commentsTextextra)                  \
    X(fNonvisual_only) X(fNonvisual_createdbutton) X(fNonvisual_modifiedbutton) X(bWidthSliderText)                   \
    A(framestatic, 0) X(bWidthSlider1) X(ShowFrameBox) A(FrameTypeRadio, 0) X(BorderColorButton) X(borderRect)       \
    X(bTransSlider) X(bTransSliderText) X(singleImageButton) X(SingleImagePopup) X(MatteWidthSlider11)                \
    X(MatteWidthSliderText) X(MatteColorButton1) X(MatteFillRect) X(frameGroupbox) X(singleImageScaleRadio1)          \
    X(singleImageTileRadio1) X(ScalePop2) X(PopupMenu2) X(BevelButton1) X(Slider2) X(RotationText2)                   \
    X(FontsPop2) X(SizePop2) X(TransText2Field) X(BoldBox2) X(ItalicBox2) X(UnderlineBox2) X(WaterField2)             \
    X(PushButton7) X(ColorButton2) X(Slider4) X(TransPercentText2) X(w2specialPop) X(RectangleBevel2) X(Rectangle2)    \
    X(TransField2)                                                                                                    \
    X(w2TileBox) X(wiInvertBox) X(ImgTranSlider) X(Label1) X(PagePanel1) X(WatermarkListPop) X(NewBevelbutton)        \
    X(BevelButton4) X(BevelButton5) X(SaveBevelButton) X(Line1) X(Line2) X(CancelButton1) X(SaveButton1)              \
    X(Text1X) X(Text1Y) X(CustomBox1text1) X(CustomBox1text) X(CustomBox1) X(Text2X) X(Text2Y)                        \
    X(CustomBox2text1) X(CustomBox2text2) X(CustomBox2) X(CanvasX) X(CustomCanvastext1) X(CanvasY)                    \
    X(CustomCanvastext2) X(CustomCanvas) X(Rectangle3) X(StaticText15) X(CanvasColorButton) X(RadioButton3)           \
    X(RadioButton4)

// One row of the accessor check: the name the accessor was called by, the kind its declared result
// type stands for, and the control it returned. The test holds the first two against what the
// control says of itself.
struct Accessed {
    QString accessor;
    ControlKind kind; // the accessor's result kind
    Control* control;
};

// T is deduced from the accessor's declared return type, so T::Kind is fixed at compile time and
// does not depend on the object behind the pointer. Storing the pointer as a plain Control* lets
// the test ask the live object for its own kind() and compare the two.
template <class T>
Accessed accessed(const char* accessor, T* control)
{
    return {QString::fromLatin1(accessor), T::Kind, control};
}

// Expands the accessor list into one push_back per entry, so the result keeps the order in which
// the list is written. That order is itself under test: it must match the order in which the
// control names first appear in the window, so a new accessor belongs at its control's creation
// place, not at the end.
std::vector<Accessed> callEveryAccessor(const watermark* w)
{
    std::vector<Accessed> all;
// The list entry is used twice, as text and as a call: X(Canvas1) becomes accessed("Canvas1",
// w->Canvas1()). The expected control name is therefore the accessor's own spelling and can't
// drift from it.
#define CALL(name) all.push_back(accessed(#name, w->name()));
// The index goes into the call but not into the text: A(GroupBoxx, 1) becomes
// accessed("GroupBoxx", w->GroupBoxx(1)). Members of an array share one name, so the name alone is
// what gets compared.
#define CALL_MEMBER(name, index) all.push_back(accessed(#name, w->name(index)));
    WATERMARK_ACCESSORS(CALL, CALL_MEMBER)
#undef CALL
#undef CALL_MEMBER
    return all;
}

// The handlers a control's events are bound to, whatever its kind.
template <class Ev>
void noteBound(QStringList& out, const Ev& event)
{
    // An unbound event leaves no trace, so the list holds only real bindings, and a control
    // without handlers gives an empty list.
    if (event.bound())
        out << event.handlerName();
}

// Finds the control's class by trying one cast after another, because each class has its own event
// members and no common list of them is used here. A new event on a control class has to be added
// to its branch, otherwise a handler bound to it goes unnoticed by the binding test.
QStringList boundHandlers(Control* c)
{
    QStringList out;
    if (auto* x = dynamic_cast<Canvas*>(c)) {
        // The comma operator runs these calls from left to right as one statement. Events for
        // which the test expects no handler, such as MouseDown on a canvas, are noted as well: a
        // stray binding there then shows up as a surplus name.
        noteBound(out, x->Open), noteBound(out, x->Paint), noteBound(out, x->MouseDown);
        noteBound(out, x->MouseDrag), noteBound(out, x->MouseUp);
    } else if (auto* x = dynamic_cast<TextField*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->TextChange), noteBound(out, x->GotFocus);
        noteBound(out, x->LostFocus), noteBound(out, x->KeyDown);
    } else if (auto* x = dynamic_cast<TextArea*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->TextChange), noteBound(out, x->GotFocus);
        noteBound(out, x->LostFocus), noteBound(out, x->KeyDown);
    } else if (auto* x = dynamic_cast<PopupMenu*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Change);
    } else if (auto* x = dynamic_cast<Slider*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->ValueChanged);
    } else if (auto* x = dynamic_cast<PushButton*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Action);
    } else if (auto* x = dynamic_cast<BevelButton*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Action), noteBound(out, x->MouseEnter);
        noteBound(out, x->MouseExit), noteBound(out, x->DropObject);
    } else if (auto* x = dynamic_cast<CheckBox*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Action);
    } else if (auto* x = dynamic_cast<RadioButton*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Action), noteBound(out, x->GotFocus);
    } else if (auto* x = dynamic_cast<Rectangle*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->MouseDown), noteBound(out, x->MouseUp);
    } else if (auto* x = dynamic_cast<TabPanel*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Change);
    } else if (auto* x = dynamic_cast<PagePanel*>(c)) {
        noteBound(out, x->Open), noteBound(out, x->Change);
    } else if (auto* x = dynamic_cast<Label*>(c)) {
        noteBound(out, x->Open);
    } else if (auto* x = dynamic_cast<GroupBox*>(c)) {
        noteBound(out, x->Open);
    } else if (auto* x = dynamic_cast<Line*>(c)) {
        noteBound(out, x->Open);
    } else {
        // Without this branch a control of an unlisted class would look like one that has no
        // handlers. ADD_FAILURE marks the test as failed but lets it run on, so the remaining
        // controls are still gathered.
        ADD_FAILURE() << "no events listed for " << c->Name().toStdString();
    }
    return out;
}

// What a control shows that the behaviour relies on, as one line.
QString shown(Control* c)
{
    // Rows are joined with bars and followed by the chosen row's index, counted from 0: a single
    // row "None" that is chosen gives "None @0", and an empty list without a choice gives " @-1".
    // The arg() call applies only to the short suffix, so percent signs in row texts such as "25%
    // of Picture" are never read as place markers.
    if (auto* p = dynamic_cast<PopupMenu*>(c)) {
        QStringList rows;
        for (int i = 0; i < p->ListCount(); ++i)
            rows << p->List(i);
        return rows.join(u'|') + QStringLiteral(" @%1").arg(p->ListIndex());
    }
    // Range, value, both step sizes and tracking in one text: 0 to 180 at 90 with steps 1 and 10
    // gives "0..180 =90 step 1/10", and " live" follows if the slider reports its value while it
    // is being dragged.
    if (auto* s = dynamic_cast<Slider*>(c))
        return QStringLiteral("%1..%2 =%3 step %4/%5%6")
            .arg(s->Minimum())
            .arg(s->Maximum())
            .arg(s->Value())
            .arg(s->singleStep())
            .arg(s->pageStep())
            .arg(s->hasTracking() ? QStringLiteral(" live") : QString());
    // Same form as a popup list: the captions in tab order, then the index of the page in front.
    if (auto* t = dynamic_cast<TabPanel*>(c)) {
        QStringList tabs;
        for (int i = 0; i < t->tabCount(); ++i)
            tabs << t->tabCaption(i);
        return tabs.join(u'|') + QStringLiteral(" @%1").arg(t->Value());
    }
    if (auto* l = dynamic_cast<Label*>(c))
        return l->Text();
    if (auto* f = dynamic_cast<TextField*>(c))
        return f->Text();
    // Any other kind gives an empty text. A table row for such a control would compare nothing
    // useful until a branch for its kind is added above.
    return {};
}

} // namespace

// Checks the window against three independent descriptions: the property set it was built from,
// the accessor list, and the expected number of accessors per kind. A control added to the window
// alters several of the counts here together.
TEST_F(SetupEditorTest, WindowSetAccessorsAndCreationOrder)
{
    watermark* w = openEditor();
    EXPECT_EQ(w->Title(), QStringLiteral("WaterMark Configuration"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(600, 470));
    EXPECT_EQ(w->menuBar(), nullptr); // the application's bar stays in force

    // The window holds the 21 values of its set, which give the 290-byte string.
    const WindowSet expected{.Width = 600, .Height = 470, .MinWidth = 600, .MinHeight = 470, .MaxWidth = 2000,
                             .MaxHeight = 2000, .BackColor = Colour(0x888888),
                             .Title = QStringLiteral("WaterMark Configuration"), .LiveResize = false};
    // Rebuilds the property string from the live window: one entry for each key known for windows,
    // in the order kindKeys gives them. Comparing the encoded bytes covers every one of those keys
    // at once, including the ones the expected set leaves at their defaults.
    std::vector<PropEntry> applied;
    for (const KindKey& key : kindKeys(ControlKind::Window)) {
        const auto value = w->layoutValue(key.name);
        // Has to be an ASSERT: the next statement dereferences the optional, so the test must stop
        // here if the window has no value for a key.
        ASSERT_TRUE(value) << key.name;
        applied.push_back({QByteArray(key.name), &key, *value});
    }
    EXPECT_EQ(encodeEntries(ControlKind::Window, applied), expected.bytes());
    EXPECT_EQ(expected.bytes().size(), 290);

    // There are 20 more controls than accessors because the members of a control array share one
    // accessor. The 150 accessors match the 150 distinct names, and the other 20 controls are
    // further members of arrays.
    EXPECT_EQ(w->controls().size(), 170u);
    const std::vector<Accessed> all = callEveryAccessor(w);
    ASSERT_EQ(all.size(), 150u);
    // Keeps a name only the first time it occurs, which reduces an array to the position of its
    // first created member. This is why the accessor list puts GroupBoxx between TabPanel1 and
    // WaterField, although other members of that array are made later.
    QStringList firstAppearances;
    for (Control* c : w->controls())
        if (!firstAppearances.contains(c->Name()))
            firstAppearances << c->Name();
    QStringList accessors;
    std::map<ControlKind, int> kinds;
    for (const Accessed& a : all) {
        accessors << a.accessor;
        // Counts by accessor, so an array adds one however many members it has: FrameTypeRadio(0)
        // and FrameTypeRadio(1) together are one of the five radio button entries.
        ++kinds[a.kind];
        EXPECT_EQ(a.control->Name(), a.accessor); // the live control of that name, of the accessor's kind
        EXPECT_EQ(a.control->kind(), a.kind);
    }
    // Compares names and order in one step: a missing accessor, a surplus one and two that are
    // swapped all fail here.
    EXPECT_EQ(accessors, firstAppearances);
    // The numbers add up to the 150 accessors, so adding or removing an accessor means changing
    // one of them along with the size asserted above.
    const std::map<ControlKind, int> expectedKinds{
        {ControlKind::Label, 34},      {ControlKind::TextField, 21}, {ControlKind::PushButton, 18},
        {ControlKind::CheckBox, 18},   {ControlKind::PopupMenu, 14}, {ControlKind::BevelButton, 12},
        {ControlKind::Rectangle, 11},  {ControlKind::Slider, 8},     {ControlKind::RadioButton, 5},
        {ControlKind::Canvas, 2},      {ControlKind::GroupBox, 2},   {ControlKind::Line, 2},
        {ControlKind::TabPanel, 1},    {ControlKind::TextArea, 1},   {ControlKind::PagePanel, 1}};
    EXPECT_EQ(kinds, expectedKinds);

    // Arrays: the member with that index, not the n-th made.
    EXPECT_EQ(w->GroupBoxx(1)->Caption(), QStringLiteral("The First Line of Text to Watermark"));
    // Member 1 is created before member 0, so a lookup by creation order would return these two
    // captions the other way round.
    EXPECT_EQ(w->GroupBoxx(0)->Caption(), QStringLiteral("The Second Line of Text to Watermark"));
    EXPECT_EQ(w->GroupBoxx(6)->Caption(), QStringLiteral("Image"));
    // The next three checks fix the nesting: the description sits on the page panel, while Text3X
    // is two levels deep, inside group box 6, which in turn is inside the tab panel.
    EXPECT_EQ(w->StaticTextx(0)->parentControl(), w->PagePanel1());
    EXPECT_EQ(w->GroupBoxx(6)->parentControl(), w->TabPanel1());
    EXPECT_EQ(w->Text3X()->parentControl(), w->GroupBoxx(6));
    EXPECT_EQ(w->FrameTypeRadio(1)->Caption(), QStringLiteral("Image Frame"));
    // An index without a member must throw and not hand back a null pointer, so a wrong index is
    // noticed at the call itself.
    EXPECT_THROW(w->StaticTextx(1), std::logic_error); // the numbers 1 to 14 are not used
}

// Compares the bindings in both directions: a handler that is missing, one that is bound in
// addition, and one bound to the wrong number of controls each make the two lists differ.
TEST_F(SetupEditorTest, EveryHandlerIsBoundToItsEventAndNothingElse)
{
    // The 117 handlers in the creation order of their controls, then the
    // two of the text 2 colour swatch; FrameTypeRadio_Action serves both members.
    QStringList expected{
        "Canvas1_Paint", "WaterField_TextChange", "RotationText_LostFocus", "RotationText_KeyDown",
        "TransField_LostFocus", "TransField_KeyDown", "FontsPop_Open", "FontsPop_Change", "SizePop_Change",
        "PopupMenu1_Change", "Slider1_ValueChanged", "ColorButton_Action", "Rectangle1_MouseUp",
        "Rectangle1_MouseDown", "Slider3_ValueChanged", "BoldBox_Action", "ItalicBox_Action", "UnderlineBox_Action",
        "PushButton6_Action", "CopyrightButton1_Action", "RectangleBevel1_MouseUp", "RectangleBevel1_MouseDown",
        "w1TileBox_Action", "ScalePop1_Change", "w1specialPop_Change", "BorderTopBox_Action",
        "BorderTopHeighttext_TextChange", "BorderTopColorBoxbutton_Action", "BorderLeftBox_Action",
        "BorderLeftHeighttext_TextChange", "BorderLeftColorBoxbutton_Action", "BorderRightBox_Action",
        "BorderRightHeighttext_TextChange", "BorderRightColorBoxbutton_Action", "BorderBottomBox_Action",
        "BorderBottomHeighttext_TextChange", "BorderBottomColorBoxbutton_Action", "imgSelectButton_Action",
        "ImgPosPop_Change", "CustomBox3_Action", "PushButton5_Action", "ImgScale_Action", "ImgScalePop_Change",
        "wiTileBox_Action", "fNonvisual_created_LostFocus", "fNonvisual_modified_LostFocus",
        "fNonvisual_commentsbox_Open", "fNonvisual_comments_Open", "StaticText16_Open",
        "fNonvisual_commentsTextextra_Open", "fNonvisual_createdbutton_Action", "fNonvisual_modifiedbutton_Action",
        "bWidthSlider1_ValueChanged", "ShowFrameBox_Action", "FrameTypeRadio_Action", "BorderColorButton_Action",
        "borderRect_MouseUp", "borderRect_MouseDown", "bTransSlider_ValueChanged", "singleImageButton_Action",
        "SingleImagePopup_Open", "SingleImagePopup_Change", "MatteWidthSlider11_ValueChanged",
        "MatteColorButton1_Action", "MatteFillRect_MouseUp", "MatteFillRect_MouseDown",
        "singleImageScaleRadio1_Action", "singleImageTileRadio1_Action", "ScalePop2_Change", "PopupMenu2_Change",
        "BevelButton1_Action", "Slider2_ValueChanged", "RotationText2_LostFocus", "RotationText2_KeyDown",
        "FontsPop2_Open", "FontsPop2_Change", "SizePop2_Change", "BoldBox2_Action", "ItalicBox2_Action",
        "UnderlineBox2_Action", "WaterField2_TextChange", "PushButton7_Action", "ColorButton2_Action",
        "Slider4_ValueChanged", "w2specialPop_Change", "RectangleBevel2_MouseUp", "RectangleBevel2_MouseDown",
        "TransField2_LostFocus", "TransField2_KeyDown", "w2TileBox_Action", "wiInvertBox_Action",
        "ImgTranSlider_ValueChanged", "WatermarkListPop_Open", "NewBevelbutton_Action", "NewBevelbutton_Open",
        "BevelButton4_Action", "BevelButton4_Open", "BevelButton5_Action", "BevelButton5_Open",
        "SaveBevelButton_Action", "SaveBevelButton_Open", "CancelButton1_Action", "SaveButton1_Action",
        "Text1X_LostFocus", "Text1X_KeyDown", "Text1Y_KeyDown", "Text1Y_LostFocus", "CustomBox1_Action",
        "Text2X_KeyDown", "Text2X_LostFocus", "Text2Y_KeyDown", "Text2Y_LostFocus", "CustomBox2_Action",
        "CustomCanvas_Action", "CanvasColorButton_Action", "RadioButton3_Action", "RadioButton4_Action",
        "Rectangle2_MouseDown", "Rectangle2_MouseUp", "FrameTypeRadio_Action"};
    // 117 plus the 2 swatch handlers plus the second FrameTypeRadio_Action makes 120. This guards
    // the list itself against a slip when it is edited, before it is used to judge the window.
    ASSERT_EQ(expected.size(), 120);

    // Each binding checked its method's name against the control and event
    // when it was made; here the window's bindings are exactly the expected.
    watermark* w = openEditor();
    QStringList bound;
    for (Control* c : w->controls())
        for (const QString& handler : boundHandlers(c)) {
            // The prefix "watermark." is 10 characters long, which is what mid(10) cuts off:
            // "watermark.Canvas1_Paint" becomes "Canvas1_Paint". A name with another prefix is
            // reported here, and the loop still goes on.
            EXPECT_TRUE(handler.startsWith(QStringLiteral("watermark."))) << handler.toStdString();
            bound << handler.mid(10);
        }
    // Both lists are sorted because their orders differ: boundHandlers notes Open before Action,
    // while the expected list has NewBevelbutton_Action before NewBevelbutton_Open. Sorting keeps
    // duplicates, so FrameTypeRadio_Action must occur exactly twice.
    bound.sort();
    expected.sort();
    EXPECT_EQ(bound, expected);
    // Checked when the test is compiled: both frame type buttons share this handler, and the
    // RadioButton* argument is what lets it tell which of them was clicked.
    static_assert(std::is_invocable_v<decltype(&watermark::FrameTypeRadio_Action), watermark*, RadioButton*>,
                  "the frame-type handler receives the member");
}

TEST_F(SetupEditorTest, ListsRangesReadOutsAndTexts)
{
    // As the layout makes them: before the window's own open step loads the setup.
    std::map<QString, QString> made;
    // The watch has to look at the controls before the body of Event_Open runs, since by the time
    // openEditor returns the stored setup has replaced these values. It returns the watch that was
    // in force, which is put back further down.
    const HandlerWatch previous = watchHandlers([&](const QString& name) {
        if (name != QStringLiteral("watermark.Event_Open"))
            return;
        // The window is looked up among the top-level widgets because w is not assigned until
        // openEditor returns. The texts are copied under a key made of name and index, which keeps
        // StaticTextx 0 apart from StaticTextx 22.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* opening = dynamic_cast<watermark*>(top))
                for (Control* c : opening->controls())
                    made[parentReference(c->Name(), c->Index())] = shown(c);
    });
    watermark* w = openEditor();
    // The watch refers to the local map by reference, so it must be taken out before this test
    // ends; left in place, it would be called by later windows with a map that no longer exists.
    watchHandlers(previous);
    // The closing bar counts: it produces a tenth row with an empty text after the nine named
    // places.
    const QString positions = QStringLiteral(
        "Upper Left|Middle Left|Lower Left|Upper Center|Middle Center|Lower Center|Upper Right|Middle Right|Lower "
        "Right|");
    // Rows count from 0, so the " @11" expected below stands for the twelfth size, 24.
    const QString sizes = QStringLiteral("2|4|6|8|10|12|14|16|18|20|22|24|28|36|48|60|66|72|80|88|100|120|150|200|250|300|350|400");
    // Starts with a bar because each list puts its own first row in front: "No Scale" plus this
    // text makes six rows.
    const QString scales = QStringLiteral("|25% of Picture|50% of Picture|75% of Picture|85% of Picture|100% of Picture");
    const struct {
        const char* name;
        qint32 index;
        QString shows;
    } table[] = {
        {"TabPanel1", kNoIndex, QStringLiteral("Text 1|Text 2|Image 1|Image Borders|Frames|Nonvisual|Tips @0")},
        {"PopupMenu1", kNoIndex, positions + QStringLiteral(" @0")},
        {"PopupMenu2", kNoIndex, positions + QStringLiteral(" @0")},
        {"ImgPosPop", kNoIndex, positions + QStringLiteral(" @0")},
        {"SizePop", kNoIndex, sizes + QStringLiteral(" @11")},
        {"SizePop2", kNoIndex, sizes + QStringLiteral(" @11")},
        {"ScalePop1", kNoIndex, QStringLiteral("Don't Scale text to image size") + scales + QStringLiteral(" @0")},
        {"ScalePop2", kNoIndex, QStringLiteral("No Scale") + scales + QStringLiteral(" @0")},
        {"ImgScalePop", kNoIndex, QStringLiteral("No Scale") + scales + QStringLiteral(" @0")},
        {"w1specialPop", kNoIndex, QStringLiteral("None|Shadow|Bevel|Emboss @0")},
        {"w2specialPop", kNoIndex, QStringLiteral("None|Shadow|Bevel|Emboss @0")},
        {"SingleImagePopup", kNoIndex, QStringLiteral("None @0")},
        {"WatermarkListPop", kNoIndex, QStringLiteral(" @-1")},
        {"Slider1", kNoIndex, QStringLiteral("0..180 =90 step 1/10 live")},
        {"Slider2", kNoIndex, QStringLiteral("0..180 =90 step 1/10 live")},
        {"Slider3", kNoIndex, QStringLiteral("0..255 =0 step 1/10 live")},
        {"Slider4", kNoIndex, QStringLiteral("0..255 =0 step 1/10 live")},
        {"bWidthSlider1", kNoIndex, QStringLiteral("0..250 =25 step 1/20")},
        {"bTransSlider", kNoIndex, QStringLiteral("0..100 =100 step 1/20")},
        {"MatteWidthSlider11", kNoIndex, QStringLiteral("0..250 =25 step 1/20")},
        {"ImgTranSlider", kNoIndex, QStringLiteral("0..255 =0 step 1/20")},
        {"RotationText", kNoIndex, QStringLiteral("0")},
        {"TransField2", kNoIndex, QStringLiteral("0")},
        {"BorderTopHeighttext", kNoIndex, QStringLiteral("10")},
        {"BorderBottomHeighttext", kNoIndex, QStringLiteral("0")},
        {"CanvasY", kNoIndex, QStringLiteral("0")},
        {"Label1", kNoIndex, QStringLiteral("12")},
        {"TransTextField", kNoIndex, QStringLiteral("Brightness")},
        {"StaticTextx", 0,
         QStringLiteral("Configure your Watermark. Add 2 Different Text Lines, an Image, or Borders to Your Watermark.\r"
                        "Try Brightness or Transparency to Preview Your Mark in the Two Different Modes.")},
        {"StaticText2", kNoIndex,
         QStringLiteral("1. Save your watermark as Defaultwatermark for it to automaticly load when the program starts "
                        "up (make sure it is called DefaultWatermark).\r\r2. Try Brightness or Transparency to Preview "
                        "Your Mark in the Two Different Modes.\r\r3. Use the scale to image to make the watermark fit "
                        "your image.\r")},
        {"StaticText16", kNoIndex,
         QStringLiteral("Nonvisual changes set only the file's dates and comment, which a file manager shows in the "
                        "file's properties. You can also choose to make only nonvisual changes (the image stays "
                        "exactly the same).")},
        {"fNonvisual_commentsTextextra", kNoIndex, QStringLiteral("Kept by the file system")},
        {"StaticTextx", 22,
         QStringLiteral("Image on Image - select an image to watermark on all of your images \r(an example would be "
                        "using your logo)")},
    };
    // The live control only confirms that the name and index exist and supplies the key; what is
    // compared is the text recorded during opening. If nothing was recorded, the map returns an
    // empty string, which no row of the table expects, so the row fails.
    for (const auto& row : table) {
        Control* c = w->findControl(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(c, nullptr) << row.name;
        EXPECT_EQ(made[parentReference(c->Name(), c->Index())], row.shows) << row.name;
    }

    // A read-out holds its slider's value.
    EXPECT_EQ(w->bWidthSliderText()->Text(), QString::number(w->bWidthSlider1()->Value()));
    // Unlike the table, these read-outs are compared on the opened window, after the setup is
    // loaded, and so against the slider's present value instead of a fixed number.
    EXPECT_EQ(w->bTransSliderText()->Text(), QString::number(w->bTransSlider()->Value()));
    EXPECT_EQ(w->MatteWidthSliderText()->Text(), QString::number(w->MatteWidthSlider11()->Value()));

    // Position code 9, a mark without a preset place, is the tenth, empty row.
    for (PopupMenu* list : {w->PopupMenu1(), w->PopupMenu2(), w->ImgPosPop()}) {
        // Makes sure that row 9 exists before it is chosen. The index is then checked along with
        // the text, because an empty text alone could also mean that no row is chosen.
        ASSERT_EQ(list->ListCount(), 10);
        list->setListIndex(9);
        EXPECT_EQ(list->ListIndex(), 9);
        EXPECT_EQ(list->Text(), QString());
    }
    // The frame pictures, once listed, do not take the set's row 2.
    w->SingleImagePopup()->AddRow(QStringLiteral("Brushed silver.png"));
    w->SingleImagePopup()->AddRow(QStringLiteral("Classic gold.png"));
    EXPECT_EQ(w->SingleImagePopup()->Text(), QStringLiteral("None"));
}

// Follows three pairs of radio buttons through opening and clicking. Each state is a text of six
// digits, two per pair, and a pair that excludes properly always reads 01 or 10.
TEST_F(SetupEditorTest, RadioButtonsExcludeOnlyTheirSiblings)
{
    // The digits follow the order of this list: "011010" means that RadioButton4,
    // FrameTypeRadio(0) and singleImageScaleRadio1 are ticked.
    const auto statesOf = [](const watermark* w) {
        QString s;
        for (RadioButton* r : {w->RadioButton3(), w->RadioButton4(), w->FrameTypeRadio(0), w->FrameTypeRadio(1),
                               w->singleImageScaleRadio1(), w->singleImageTileRadio1()})
            s += r->Value() ? u'1' : u'0';
        return s;
    };
    QString made;
    // Takes the state before the setup is loaded, as in the test of lists and ranges. The two
    // differ in the last pair, 10 as made and 01 once loaded, so reading the buttons only after
    // opening would miss the first state.
    const HandlerWatch previous = watchHandlers([&](const QString& name) {
        if (name == QStringLiteral("watermark.Event_Open"))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* opening = dynamic_cast<watermark*>(top))
                    made = statesOf(opening);
    });
    watermark* w = openEditor();
    watchHandlers(previous);
    const auto states = [&] { return statesOf(w); };
    EXPECT_EQ(made, QStringLiteral("011010")); // as made: each pair has its own ticked button
    EXPECT_EQ(states(), QStringLiteral("011001")); // the factory setup: brightness, simple frame, tiled frame
    w->show();
    // Pages count from 0, so 4 is the Frames page, which holds the frame controls that are clicked
    // next.
    w->TabPanel1()->setValue(4);
    userClick(w->ShowFrameBox()); // the frame's controls follow it
    userClick(w->RadioButton3());
    userClick(w->FrameTypeRadio(1));
    userClick(w->singleImageTileRadio1());
    // The first two pairs have changed sides, from 01 to 10 and from 10 to 01. The tile button was
    // ticked already, so clicking it again must leave its pair at 01 and not clear it.
    EXPECT_EQ(states(), QStringLiteral("100101"));
}
