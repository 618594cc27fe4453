#pragma once
// The common part of every control a window holds: its name and array index,
// its place in window coordinates, its parent and page, lock flags, font, and
// the applying of a property set (what the framework's mass property setter
// does). Each kind is a Qt widget deriving from WidgetControl; timers and
// sockets are plain Controls.
#include "platform/property_set.h"
#include "platform/ui/event.h"

#include <QRect>
#include <QWidget>
#include <map>
#include <optional>

namespace platform::ui {

class Window;

// Looks up a decoded set's values by property.
class PropertyReader {
public:
    explicit PropertyReader(const std::vector<PropEntry>& entries) : entries_(entries) {}
    bool has(const char* key) const { return find(key) != nullptr; }
    template <class T>
    std::optional<T> get(const char* key) const
    {
        const PropEntry* e = find(key);
        if (!e)
            return std::nullopt;
        return std::get<T>(e->value);
    }
    std::optional<qint32> int32(const char* key) const { return get<qint32>(key); }
    std::optional<bool> boolean(const char* key) const { return get<bool>(key); }
    std::optional<Colour> colour(const char* key) const { return get<Colour>(key); }
    std::optional<QString> string(const char* key) const { return get<QString>(key); }

private:
    const PropEntry* find(const char* key) const;
    const std::vector<PropEntry>& entries_;
};

QColor toQColor(Colour c);
// Captions on buttons, boxes and tabs mark no shortcut key: a doubled '&'
// shows as one '&', a single '&' as itself.
QString literalCaption(const QString& caption);
// Texts keep the framework's carriage returns; Qt shows line feeds.
QString displayText(const QString& text);
// A help tag as its tooltip shows it: line breaks as in displayText, and no
// empty last line from a tag that ends with a line break.
QString tooltipText(const QString& helpTag);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    virtual QWidget* widget() { return nullptr; }
    const QWidget* widget() const { return const_cast<Control*>(this)->widget(); }

    const QString& Name() const { return name_; }
    qint32 Index() const { return index_; }
    bool isArrayMember() const { return index_ != kNoIndex; }
    Window* ownerWindow() const { return window_; }

    // The place in window coordinates (also inside group boxes and panels).
    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    QRect bounds() const { return bounds_; }
    void setBounds(const QRect& rect);
    void setLeft(int v) { setBounds(QRect(v, Top(), Width(), Height())); }
    void setTop(int v) { setBounds(QRect(Left(), v, Width(), Height())); }
    void setWidth(int v) { setBounds(QRect(Left(), Top(), v, Height())); }
    void setHeight(int v) { setBounds(QRect(Left(), Top(), Width(), v)); }

    bool LockLeft() const { return locks_ & lock::Left; }
    bool LockTop() const { return locks_ & lock::Top; }
    bool LockRight() const { return locks_ & lock::Right; }
    bool LockBottom() const { return locks_ & lock::Bottom; }
    const QString& InitialParent() const { return initialParent_; }
    int TabPanelIndex() const { return tabPanelIndex_; }
    int TabIndex() const { return tabIndex_; }
    Control* parentControl() const { return parent_; }

    // Visible and Enabled as the control's own flags (a hidden page does not clear them).
    bool Visible() const;
    bool Enabled() const;
    // The tag as set; its tooltip shows tooltipText(HelpTag()).
    const QString& HelpTag() const { return helpTag_; }

    // Font: TextSize is set by a call before the set; the rest come from the set.
    std::optional<double> TextSize() const { return textSize_; }
    void setTextSize(double pixels);
    const QString& TextFont() const { return textFont_; }
    void setTextFont(const QString& name);
    bool Bold() const { return bold_; }
    void setBold(bool on);
    bool Italic() const { return italic_; }
    void setItalic(bool on);
    bool Underline() const { return underline_; }
    void setUnderline(bool on);

    // The value the last applied set gave a key (codes such as CaptionAlign
    // that only the layout reads); nullopt when no set named it.
    std::optional<PropValue> layoutValue(const char* key) const;

    // Applies a decoded set (see applyPropertySet for bytes).
    void applyEntries(const std::vector<PropEntry>& entries);

    // Called by the window: the Open event after all controls exist.
    virtual void raiseOpen() = 0;
    // Where children with the given page lie (containers only).
    virtual QWidget* childHost(int /*tabPanelIndex*/) { return nullptr; }

protected:
    Control();
    // The kind's own keys, applied after the common ones.
    virtual void applyKind(const PropertyReader&) {}
    // The widget's rectangle for a place given relative to its Qt parent.
    virtual QRect widgetRect(const QRect& local) const { return local; }
    virtual void fontChanged(const QFont& font);
    void refreshFont();

private:
    friend class Window;
    friend bool eventsSilenced(const Control* owner);
    void applyFocus(const PropertyReader& set);

    Window* window_ = nullptr;
    Control* parent_ = nullptr;
    QString name_;
    qint32 index_ = kNoIndex;
    QRect bounds_;
    unsigned locks_ = lock::Left | lock::Top;
    QString initialParent_;
    QString helpTag_;
    int tabPanelIndex_ = 0;
    int tabIndex_ = 0;
    bool visible_ = true;
    bool silenced_ = false;
    bool hasFont_ = false;
    std::optional<double> textSize_;
    QString textFont_ = QStringLiteral("System");
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    std::map<QByteArray, PropValue> values_;
};

// Decodes the bytes for the control's kind and applies them; no event runs meanwhile.
void applyPropertySet(Control& control, QByteArrayView bytes);

// A control that is a Qt widget of class QtBase.
template <class Self, class QtBase>
class WidgetControl : public QtBase, public Control {
public:
    QWidget* widget() override { return this; }
    void raiseOpen() override { Open.raise(static_cast<Self*>(this)); }

    Event<Self*> Open{this, "Open"};

protected:
    WidgetControl() : QtBase(nullptr) {}
};

} // namespace platform::ui
