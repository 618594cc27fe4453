#pragma once
// The kinds of window and control that property sets describe, with the
// typed keys each kind takes. A value in a set carries no type tag: its width
// comes from these tables, looked up by the receiving kind.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <limits>
#include <variant>
#include <vector>

namespace platform {

enum class ControlKind {
    Window,
    BevelButton,
    Canvas,
    CheckBox,
    GroupBox,
    HTTPSocket,
    Label,
    Line,
    Listbox,
    PagePanel,
    PopupMenu,
    ProgressBar,
    PushButton,
    RadioButton,
    Rectangle,
    ScrollBar,
    Separator,
    Slider,
    TabPanel,
    TextArea,
    TextField,
    Timer,
    Toolbar,
};

QString kindName(ControlKind kind);

enum class PropType { Int32, Boolean, Colour, String };

// Three bytes, red, green, blue; written &hRRGGBB in layout tables.
struct Colour {
    constexpr Colour() = default;
    constexpr explicit Colour(quint32 rrggbb) : rgb(rrggbb & 0xFFFFFFu) {}
    constexpr int red() const { return int((rgb >> 16) & 0xFF); }
    constexpr int green() const { return int((rgb >> 8) & 0xFF); }
    constexpr int blue() const { return int(rgb & 0xFF); }
    bool operator==(const Colour&) const = default;
    quint32 rgb = 0;
};

// One value of a set; the alternative held is its type.
using PropValue = std::variant<qint32, bool, Colour, QString>;
PropType typeOf(const PropValue& value);

// Index of a control that belongs to no control array (bytes 80 00 00 00).
constexpr qint32 kNoIndex = std::numeric_limits<qint32>::min();

struct KindKey {
    const char* name;  // canonical spelling
    PropValue fallback; // the value a layout table leaves unsaid; its type is the key's
    bool usual = true;  // false: only some sets of the kind carry it
};

// The keys a kind takes, in the order a builder writes them.
const std::vector<KindKey>& kindKeys(ControlKind kind);

// The key of the kind that the spelling names, letter case ignored; null when
// the kind has no such key.
const KindKey* findKey(ControlKind kind, QByteArrayView spelling);

// The declared type of a key across all kinds (`Value` excepted, whose type
// depends on the kind); false when the system uses no such key.
bool declaredType(QByteArrayView spelling, PropType* type);

} // namespace platform
