#pragma once
// Label, text field and text area. Texts keep carriage returns as the
// framework's line ends; they show as line breaks. TextChange runs for
// changes by the user and by code alike.
#include "platform/ui/control.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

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

protected:
    void applyKind(const PropertyReader& set) override;

private:
    void updateAlignment();
    QString text_;
    int textAlign_ = 0;
    bool multiline_ = false;
};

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
        LostFocus.raise(self());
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
