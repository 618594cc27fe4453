/*
 * Builds, for each control kind, the ordered list of keys it takes, each with a fallback whose
 * variant alternative fixes the key's type. buildKeys() assembles the lists from shared groups;
 * table() runs it for all kinds on first use and adds a case-folded index, which kindKeys() and
 * findKey() then read. declaredType() answers from a separate hand-kept table that knows no kinds,
 * so a key added to buildKeys() has to be added there as well. The tables stay constant once
 * built, so references and pointers into them remain valid until static destruction.
 */
#include "platform/control_kinds.h"

#include <QHash>
#include <map>

namespace platform {

namespace {

KindKey I(const char* name, qint32 v, bool usual = true) { return {name, PropValue(v), usual}; }
KindKey B(const char* name, bool v, bool usual = true) { return {name, PropValue(v), usual}; }
KindKey C(const char* name, quint32 rgb) { return {name, PropValue(Colour(rgb)), true}; }
// The text becomes a QString first, so the variant holds its string alternative; without a second
// argument the fallback is an empty string.
KindKey S(const char* name, const char* v = "", bool usual = true)
{
    return {name, PropValue(QString::fromUtf8(v)), usual};
}

using Keys = std::vector<KindKey>;

// Copies the groups one after another in the order given. Repeated names are not dropped, so a key
// that a shared group already holds must not be listed again: the name index would lead only to
// the later entry.
Keys join(std::initializer_list<Keys> parts)
{
    Keys all;
    for (const Keys& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every visual control carries these.
const Keys& placeKeys()
{
    // Built on the first call and shared from then on; join() copies from it. A change of order
    // here moves these keys in each kind that starts with them.
    static const Keys k{S("Name"), I("Index", kNoIndex), I("Left", 0), I("Top", 0), I("Width", 0),
                        I("Height", 0), S("InitialParent"), I("TabPanelIndex", 0), B("Visible", true)};
    return k;
}

// All visual kinds but Line and the toolbar.
const Keys& commonKeys()
{
    // The 9 place keys come first and 8 more follow, so in each kind built on this list its own
    // keys start at index 17.
    static const Keys k = join({placeKeys(),
                                {B("LockLeft", true), B("LockTop", true), B("LockRight", false),
                                 B("LockBottom", false), B("Enabled", true), S("HelpTag"),
                                 B("AutoDeactivate", true), I("TabIndex", 0)}});
    return k;
}

// The font and data groups sit at different places in different kinds: PushButton has ButtonStyle
// after its font keys, and TextField has two keys after its data keys.
Keys fontKeys() { return {S("TextFont", "System"), B("Bold", false), B("Italic", false), B("Underline", false)}; }
Keys dataKeys() { return {S("DataSource"), S("DataField")}; }

// The order inside each list is the order kindKeys() hands out, so a new key belongs where a
// builder writes it, not simply at the end. One name can differ between kinds: PageStep falls back
// to 20 for ScrollBar but 10 for Slider, and Value is a bool for CheckBox but an integer for
// Slider.
Keys buildKeys(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Window:
        // A window uses none of the shared groups. It lists its own Width, Height and Visible but
        // no Name, Left or Top, so findKey() returns null for those.
        return {I("Placement", 0),       I("Width", 0),          I("Height", 0),
                I("MinWidth", 64),       I("MinHeight", 64),     I("MaxWidth", 32000),
                I("MaxHeight", 32000),   I("Frame", 0),          B("Composite", false),
                B("HasBackColor", false), C("BackColor", 0xFFFFFF), S("Title"),
                B("Visible", true),      B("FullScreen", false), B("MenuBarVisible", true),
                B("CloseButton", true),  B("Resizeable", true),  B("LiveResize", true),
                B("MaximizeButton", true), B("MinimizeButton", true), I("MacProcID", 0)};
    case ControlKind::BevelButton:
        return join({commonKeys(),
                     {S("Caption"), I("CaptionAlign", 3), I("CaptionPlacement", 1), I("CaptionDelta", 0),
                      I("IconAlign", 0), I("IconDX", 0), I("IconDY", 0), I("Bevel", 0), I("HasMenu", 0),
                      I("MenuValue", 0), I("ButtonType", 0), B("HasBackColor", false), C("BackColor", 0),
                      C("TextColor", 0), B("Value", false), B("AcceptFocus", false), B("TabStop", true)},
                     fontKeys()});
    case ControlKind::Canvas:
        return join({commonKeys(),
                     {B("TabStop", true), B("UseFocusRing", true), B("AcceptFocus", false),
                      B("AcceptTabs", false), B("DoubleBuffer", false), B("EraseBackground", true)}});
    case ControlKind::CheckBox:
        // State and Value are two separate keys, an integer and a bool; nothing in this table ties
        // one to the other.
        return join({commonKeys(), {S("Caption"), I("State", 0), B("Value", false), B("TabStop", true)},
                     fontKeys(), dataKeys()});
    case ControlKind::GroupBox:
        // The final false marks TabStop as a key that only some group boxes carry. findKey() still
        // finds it, with its type and fallback.
        return join({commonKeys(), {S("Caption")}, fontKeys(), {B("TabStop", true, false)}});
    case ControlKind::Label:
        return join({commonKeys(),
                     {S("Text"), I("TextAlign", 0), C("TextColor", 0), B("Multiline", false)},
                     fontKeys(), dataKeys(),
                     {B("Selectable", false), B("Transparent", false), B("TabStop", true, false)}});
    case ControlKind::Line:
        // Built on the place keys alone, so the lock keys, Enabled and TabIndex are unknown to a
        // line.
        return join({placeKeys(),
                     {I("X1", 0), I("Y1", 0), I("X2", 0), I("Y2", 0), I("BorderWidth", 1), C("LineColor", 0)}});
    case ControlKind::Listbox:
        // ScrollbarHorizontal and ScrollBarVertical differ in the case of the b. The stored names
        // keep that spelling, while lookups fold it, so either form finds the key.
        return join({commonKeys(),
                     {B("Border", true), I("ColumnCount", 1), S("ColumnWidths"), B("HasHeading", false),
                      S("InitialValue"), I("HeadingIndex", -1), B("ScrollbarHorizontal", false),
                      B("ScrollBarVertical", true), I("GridLinesHorizontal", 0), I("GridLinesVertical", 0),
                      I("DefaultRowHeight", -1), I("_ScrollWidth", -1), I("_ScrollOffset", 0, false),
                      B("UseFocusRing", true), B("Hierarchical", false), B("EnableDrag", false),
                      B("EnableDragReorder", false), B("RequiresSelection", false), I("SelectionType", 0),
                      B("ColumnsResizable", false), B("AutoHideScrollbars", true), B("TabStop", true)},
                     fontKeys(), dataKeys()});
    case ControlKind::PagePanel:
        return join({commonKeys(), {I("PanelCount", 1), I("Value", 0)}});
    case ControlKind::PopupMenu:
        return join({commonKeys(), {S("InitialValue"), I("ListIndex", 0), B("TabStop", true)}, fontKeys(),
                     dataKeys()});
    case ControlKind::ProgressBar:
        return join({commonKeys(), {I("Value", 0), I("Maximum", 100), B("TabStop", true, false)}});
    case ControlKind::PushButton:
        return join({commonKeys(), {S("Caption"), B("Default", false), B("Cancel", false), B("TabStop", true)},
                     fontKeys(), {I("ButtonStyle", 0)}});
    case ControlKind::RadioButton:
        return join({commonKeys(), {S("Caption"), B("Value", false), B("TabStop", true)}, fontKeys()});
    case ControlKind::Rectangle:
        return join({commonKeys(),
                     {C("FillColor", 0xFFFFFF), I("BorderWidth", 1), C("TopLeftColor", 0),
                      C("BottomRightColor", 0)}});
    case ControlKind::ScrollBar:
        return join({commonKeys(),
                     {I("Minimum", 0), I("Value", 0), I("Maximum", 100), I("LineStep", 1), I("PageStep", 20),
                      B("LiveScroll", false), B("AcceptFocus", true), B("TabStop", true)}});
    case ControlKind::Separator:
        return join({commonKeys(), {B("TabStop", true)}});
    case ControlKind::Slider:
        return join({commonKeys(),
                     {I("Minimum", 0), I("Value", 0), I("Maximum", 100), I("LineStep", 1), I("PageStep", 10),
                      B("LiveScroll", true), I("TickStyle", 0), B("TabStop", true)}});
    case ControlKind::TabPanel:
        // PanelCount is an occasional key here with fallback 0, whereas PagePanel has it as a
        // usual key with fallback 1.
        return join({commonKeys(), {S("TabDefinition"), B("SmallTabs", false), I("Value", 0), B("TabStop", true)},
                     fontKeys(), {I("PanelCount", 0, false)}});
    case ControlKind::TextArea:
        // ScrollBar and ScrollbarVertical are distinct keys, since folding changes only letter
        // case. AutomaticallyCheckSpelling is occasional here but usual for TextField.
        return join({commonKeys(),
                     {S("Text"), C("TextColor", 0), C("BackColor", 0xFFFFFF), B("Border", true),
                      B("Multiline", true), B("ScrollbarHorizontal", false), B("ScrollbarVertical", true),
                      B("Styled", false), B("UseFocusRing", true), B("ReadOnly", false), I("LimitText", 0),
                      B("AcceptTabs", false), I("Alignment", 0), S("Format"), S("Mask"), B("TabStop", true)},
                     fontKeys(), dataKeys(),
                     {B("ScrollBar", true, false), B("HideSelection", true, false),
                      B("AutomaticallyCheckSpelling", false, false)}});
    case ControlKind::TextField:
        return join({commonKeys(),
                     {S("Text"), C("TextColor", 0), C("BackColor", 0xFFFFFF), B("Border", true),
                      B("Password", false), B("UseFocusRing", true), B("ReadOnly", false), I("LimitText", 0),
                      B("AcceptTabs", false), I("Alignment", 0), S("Format"), S("Mask"), B("TabStop", true)},
                     fontKeys(), dataKeys(), {S("CueText"), B("AutomaticallyCheckSpelling", false)}});
    case ControlKind::Timer:
        return {I("Mode", 0), I("Period", 1000)};
    case ControlKind::HTTPSocket:
        return {S("Address"), I("Port", 0), B("yield", false, false)};
    case ControlKind::Toolbar:
        return join({placeKeys(), {B("Enabled", true)}});
    }
    // Reached only for a value outside the enumeration. The switch has no default label, so a
    // compiler that checks enum switches can report a new kind left without a case.
    return {};
}

// Only ASCII letters change, which is enough for the key names in these tables. Names must be
// folded the same way when stored and when looked up, or lookups miss.
QByteArray fold(QByteArrayView key) { return key.toByteArray().toLower(); }

// byFoldedName holds positions in keys rather than pointers, so moving the table into the map
// leaves it correct.
struct KindTable {
    Keys keys;
    QHash<QByteArray, int> byFoldedName;
};

const KindTable& table(ControlKind kind)
{
    static const std::map<ControlKind, KindTable> tables = [] {
        std::map<ControlKind, KindTable> t;
        // Walks the enumeration by number, so Window has to stay the first enumerator and Toolbar
        // the last, without gaps. A kind declared after Toolbar would get no table, and at() below
        // would throw std::out_of_range for it.
        for (int k = int(ControlKind::Window); k <= int(ControlKind::Toolbar); ++k) {
            KindTable kt;
            kt.keys = buildKeys(ControlKind(k));
            // For Timer this stores "mode" as 0 and "period" as 1. findKey() with "PERIOD" folds
            // it to "period", gets 1 and returns the Period key, whose fallback is 1000.
            for (int i = 0; i < int(kt.keys.size()); ++i)
                kt.byFoldedName.insert(fold(kt.keys[size_t(i)].name), i);
            t.emplace(ControlKind(k), std::move(kt));
        }
        return t;
    }();
    return tables.at(kind);
}

} // namespace

QString kindName(ControlKind kind)
{
    // Indexed by the enumerator's number, so the names have to stand in the order of ControlKind;
    // HTTPSocket is at index 5 in both. A kind inserted in only one of them shifts the later
    // names.
    static const char* const names[] = {
        "Window",      "BevelButton", "Canvas",    "CheckBox",    "GroupBox",  "HTTPSocket",
        "Label",       "Line",        "Listbox",   "PagePanel",   "PopupMenu", "ProgressBar",
        "PushButton",  "RadioButton", "Rectangle", "ScrollBar",   "Separator", "Slider",
        "TabPanel",    "TextArea",    "TextField", "Timer",       "Toolbar"};
    return QString::fromLatin1(names[int(kind)]);
}

// Relies on PropType listing its types in the order of the variant's alternatives: a QString is
// alternative 3 and PropType::String is 3. Reorder both or neither.
PropType typeOf(const PropValue& value) { return PropType(value.index()); }

const std::vector<KindKey>& kindKeys(ControlKind kind) { return table(kind).keys; }

const KindKey* findKey(ControlKind kind, QByteArrayView spelling)
{
    const KindTable& t = table(kind);
    auto it = t.byFoldedName.constFind(fold(spelling));
    return it == t.byFoldedName.constEnd() ? nullptr : &t.keys[size_t(*it)];
}

// Writes *type only when the key is found, so on false the caller's variable keeps its old value.
// Value stands in none of the lists; its type has to come from findKey() with a kind.
bool declaredType(QByteArrayView spelling, PropType* type)
{
    // The keys the system's sets use, by type; both letter-case forms are listed.
    static const QHash<QByteArray, PropType> types = [] {
        // Folded names are the hash keys, so MultiLine and Multiline end up as one entry. A later
        // insert replaces an earlier one, so a name must stand in the lists of one type only.
        QHash<QByteArray, PropType> t;
        const char* const int32s[] = {
            "_ScrollOffset", "_ScrollWidth", "Alignment", "Bevel", "BorderWidth", "ButtonStyle", "ButtonType",
            "CaptionAlign", "CaptionDelta", "CaptionPlacement", "ColumnCount", "DefaultRowHeight", "Frame",
            "GridLinesHorizontal", "GridLinesVertical", "HasMenu", "HeadingIndex", "Height", "IconAlign",
            "IconDX", "IconDY", "Index", "Left", "LimitText", "LineStep", "ListIndex", "MacProcID",
            "MaxHeight", "Maximum", "MaxWidth", "MenuValue", "MinHeight", "Minimum", "MinWidth", "Mode",
            "PageStep", "PanelCount", "Period", "Placement", "Port", "SelectionType", "State", "TabIndex",
            "TabPanelIndex", "TextAlign", "TickStyle", "Top", "Width", "X1", "X2", "Y1", "Y2"};
        const char* const booleans[] = {
            "AcceptFocus", "AcceptTabs", "AutoDeactivate", "AutoHideScrollbars", "AutomaticallyCheckSpelling",
            "Bold", "Border", "Cancel", "CloseButton", "ColumnsResizable", "Composite", "Default",
            "DoubleBuffer", "Enabled", "EnableDrag", "EnableDragReorder", "EraseBackground", "FullScreen",
            "HasBackColor", "HasHeading", "HideSelection", "Hierarchical", "Italic", "LiveResize",
            "LiveScroll", "LockBottom", "LockLeft", "LockRight", "LockTop", "MaximizeButton",
            "MenuBarVisible", "MinimizeButton", "MultiLine", "Multiline", "Password", "ReadOnly",
            "RequiresSelection", "Resizeable", "ScrollBar", "ScrollBarHorizontal", "ScrollbarHorizontal",
            "ScrollBarVertical", "ScrollbarVertical", "Selectable", "SmallTabs", "Styled", "TabStop",
            "Transparent", "Underline", "UseFocusRing", "Visible", "yield"};
        const char* const colours[] = {"BackColor", "BottomRightColor", "FillColor",
                                       "LineColor", "TextColor",        "TopLeftColor"};
        const char* const strings[] = {"Address",  "Caption",  "ColumnWidths",  "CueText",
                                       "DataField", "DataSource", "Format",     "HelpTag",
                                       "InitialParent", "InitialValue", "Mask", "Name",
                                       "TabDefinition", "Text",   "TextFont",   "Title"};
        for (const char* k : int32s)
            t.insert(fold(k), PropType::Int32);
        for (const char* k : booleans)
            t.insert(fold(k), PropType::Boolean);
        for (const char* k : colours)
            t.insert(fold(k), PropType::Colour);
        for (const char* k : strings)
            t.insert(fold(k), PropType::String);
        return t;
    }();
    auto it = types.constFind(fold(spelling));
    if (it == types.constEnd())
        return false;
    *type = *it;
    return true;
}

} // namespace platform
