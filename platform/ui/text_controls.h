#pragma once
// Label, text field and text area. Texts keep carriage returns as the
// framework's line ends; they show as line breaks. TextChange runs for
// changes by the user and by code alike.
#include "platform/ui/control.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <functional>

namespace platform::ui {

// The key text a KeyDown handler receives: the typed character, or the
// framework's code for Return (13), Enter (3), Tab (9), Backspace (8),
// Escape (27), Delete (127) and the arrows (28 to 31).
QString keyText(const QKeyEvent* event);

class Label : public WidgetControl<Label, QLabel> {
public:
    static constexpr ControlKind Kind = ControlKind::Label;
    Label();
    ControlKind kind() const override { return Kind; }

    QString Text() const { return text_; }
    void setText(const QString& text);
    void setTextColor(Colour colour);
    // A single-line label whose text is wider than its place shows it cut
    // with "…" (at the right, in the middle or at the left), whole letters
    // only; Text() keeps the whole text.
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elide_; }

protected:
    void applyKind(const PropertyReader& set) override;
    void resizeEvent(QResizeEvent* event) override;
    // A single-line label never shows less than one line of its font: made
    // shorter, it grows about the centre of its place.
    QRect widgetRect(const QRect& local) const override;
    void fontChanged(const QFont& font) override;

private:
    void updateAlignment();
    void reposition();
    void showText();
    QString text_;
    Qt::TextElideMode elide_ = Qt::ElideNone;
    int textAlign_ = 0;
    bool multiline_ = false;
};

// Runs a field's LostFocus when its loss of the focus counts: the focus moved
// to another control of the same window, and no LostFocus handler of that
// window is running. The window losing activation, a popup or menu opening,
// a message box or dialog taking the focus, or the field's page being put
// away do not count, so a check that shows a message and puts the focus
// back sets off no other check.
void raiseLostFocus(QWidget* field, const QFocusEvent* event, const std::function<void()>& raise);

// What a text field and a text area share: their change, focus and key events.
template <class Self, class QtBase>
class TextInput : public WidgetControl<Self, QtBase> {
public:
    Event<Self*> TextChange{this, "TextChange"};
    Event<Self*> GotFocus{this, "GotFocus"};
    Event<Self*> LostFocus{this, "LostFocus"};
    // True from the handler keeps the key from the control.
    BoolEvent<Self*, QString> KeyDown{this, "KeyDown"};

protected:
    TextInput()
    {
        QObject::connect(this, &QtBase::textChanged, this, [this] { TextChange.raise(self()); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (KeyDown.raise(self(), keyText(event))) {
            event->accept();
            return;
        }
        QtBase::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QtBase::focusInEvent(event);
        GotFocus.raise(self());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QtBase::focusOutEvent(event);
        raiseLostFocus(this, event, [this] { LostFocus.raise(self()); });
    }

private:
    Self* self() { return static_cast<Self*>(this); }
};

class TextField : public TextInput<TextField, QLineEdit> {
public:
    static constexpr ControlKind Kind = ControlKind::TextField;
    ControlKind kind() const override { return Kind; }

    QString Text() const { return QLineEdit::text(); }
    void setText(const QString& text);
    bool ReadOnly() const { return isReadOnly(); }
    void setTextColor(Colour colour);

protected:
    void applyKind(const PropertyReader& set) override;
};

class TextArea : public TextInput<TextArea, QTextEdit> {
public:
    static constexpr ControlKind Kind = ControlKind::TextArea;
    TextArea();
    ControlKind kind() const override { return Kind; }

    // Line ends are carriage returns, as the framework gives them.
    QString Text() const;
    void setText(const QString& text);
    void setTextColor(Colour colour);

protected:
    void applyKind(const PropertyReader& set) override;
};

} // namespace platform::ui
