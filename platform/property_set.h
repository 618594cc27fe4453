#pragma once
// Control property sets: the byte strings from which every window and control
// is created. An entry is a key, one blank, then the value, whose width the
// receiving kind's key table fixes (int32: 4 bytes big-endian; boolean: 1;
// colour: 3, RGB; string: int32 byte count + UTF-8). No header, no count, no
// terminator.
//
// ControlSet and WindowSet are the builders a window class uses to write its
// layout table in C++; they encode to the exact bytes.
#include "platform/control_kinds.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

// A set that cannot be read or written: unknown key, short value, bad key text.
class PropertySetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PropEntry {
    QByteArray key; // as spelt in the set
    const KindKey* property = nullptr; // the kind's key it names
    PropValue value;
};

// Encodes entries in the given order; each value must have its key's type on the kind.
QByteArray encodeEntries(ControlKind kind, const std::vector<PropEntry>& entries);
// Reads a whole set for the kind; throws PropertySetError on any fault.
std::vector<PropEntry> decodeSet(ControlKind kind, QByteArrayView bytes);

// "GroupBoxx$1" for a control-array member, the plain name otherwise.
QString parentReference(const QString& name, qint32 index = kNoIndex);
// The inverse: the name, and the member index after a '$' (kNoIndex when none).
std::pair<QString, qint32> splitParentReference(const QString& reference);

// Rows of an InitialValue, split at carriage returns. A carriage return after
// the last row makes one more, empty, row; an empty text has no rows.
QStringList splitRows(const QString& initialValue);
// Rows joined with carriage returns; trailingReturn adds one after the last.
QString joinRows(const QStringList& rows, bool trailingReturn = false);

// Lock flags as layout tables name them.
namespace lock {
enum : unsigned { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
}

using PictureSource = std::function<PicturePtr()>;

// The readable form of one control's set. It starts from every usual key of
// the kind at its common value, and each call changes one or a few entries:
//
//   ControlSet(ControlKind::CheckBox, "ScaleBox1")
//       .in("GroupBoxX", 0).at(36, 68, 113, 20).tab(0).size(12)
//       .caption("Scale images to ")
//
// Keys are written in the kind's table order; a key given in another letter
// case is written as given. size, icon and backdrop are not in the bytes:
// they are the calls made before the set is applied.
class ControlSet {
public:
    // Timers and sockets carry no Name or Index in their bytes; the name
    // still says where the window keeps them.
    ControlSet(ControlKind kind, const QString& name, qint32 index = kNoIndex);

    ControlSet& at(int left, int top, int width, int height);
    ControlSet& in(const QString& parent, qint32 parentIndex = kNoIndex);
    ControlSet& page(int tabPanelIndex);
    ControlSet& locks(unsigned flags);
    ControlSet& tab(int tabIndex);
    ControlSet& caption(const QString& text) { return with("Caption", text); }
    ControlSet& text(const QString& text) { return with("Text", text); }
    ControlSet& help(const QString& text) { return with("HelpTag", text); }
    ControlSet& rows(const QStringList& rows, bool trailingReturn = false);
    ControlSet& hidden() { return with("Visible", false); }
    ControlSet& disabled() { return with("Enabled", false); }

    ControlSet& with(const char* key, qint32 value) { return put(key, PropValue(value)); }
    ControlSet& with(const char* key, bool value) { return put(key, PropValue(value)); }
    ControlSet& with(const char* key, Colour value) { return put(key, PropValue(value)); }
    ControlSet& with(const char* key, const QString& value) { return put(key, PropValue(value)); }
    ControlSet& with(const char* key, const char* value) { return put(key, PropValue(QString::fromUtf8(value))); }
    // Leaves a key out of the set (some sets of a kind lack it).
    ControlSet& without(const char* key);
    // Writes the keys in the reverse of the table's order, as some windows do.
    ControlSet& reversed();

    // Calls before the set: TextSize in pixels, the bevel button's Icon, the canvas's Backdrop.
    ControlSet& size(double textSize);
    ControlSet& icon(PictureSource source);
    ControlSet& backdrop(PictureSource source);

    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    qint32 index() const { return index_; }
    const std::optional<double>& textSize() const { return textSize_; }
    const PictureSource& iconSource() const { return icon_; }
    const PictureSource& backdropSource() const { return backdrop_; }

    const std::vector<PropEntry>& entries() const { return entries_; }
    QByteArray bytes() const;

private:
    ControlSet& put(const char* key, PropValue value);

    ControlKind kind_;
    QString name_;
    qint32 index_;
    std::vector<PropEntry> entries_;
    bool reversed_ = false;
    std::optional<double> textSize_;
    PictureSource icon_;
    PictureSource backdrop_;
};

// A window's set: always these 21 keys in this order. Fill it with
// designated initialisers straight from the layout table.
struct WindowSet {
    qint32 Placement = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 MinWidth = 64;
    qint32 MinHeight = 64;
    qint32 MaxWidth = 32000;
    qint32 MaxHeight = 32000;
    qint32 Frame = 0;
    bool Composite = false;
    bool HasBackColor = false;
    Colour BackColor = Colour(0xFFFFFF);
    QString Title{};
    bool Visible = true;
    bool FullScreen = false;
    bool MenuBarVisible = true;
    bool CloseButton = true;
    bool Resizeable = true;
    bool LiveResize = true;
    bool MaximizeButton = true;
    bool MinimizeButton = true;
    qint32 MacProcID = 0;

    QByteArray bytes() const;
};

} // namespace platform
