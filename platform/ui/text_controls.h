#pragma once
// Label, text field and text area. Texts keep carriage returns as the
// framework's line ends; they show as line breaks. TextChange runs for
// changes by the user and by code alike.
#include "platform/ui/control.h"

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

class TextField : public WidgetControl<TextField, QLineEdit> {
public:
    static constexpr ControlKind Kind = ControlKind::TextField;
    TextField();
    ControlKind kind() const override { return Kind; }

    QString Text() const { return QLineEdit::text(); }
    void setText(const QString& text);
    bool ReadOnly() const { return isReadOnly(); }
    void setTextColor(Colour colour);

    Event<TextField*> TextChange{this, "TextChange"};
    Event<TextField*> GotFocus{this, "GotFocus"};
    Event<TextField*> LostFocus{this, "LostFocus"};
    // True from the handler keeps the key from the field.
    BoolEvent<TextField*, QString> KeyDown{this, "KeyDown"};

protected:
    void applyKind(const PropertyReader& set) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class TextArea : public WidgetControl<TextArea, QTextEdit> {
public:
    static constexpr ControlKind Kind = ControlKind::TextArea;
    TextArea();
    ControlKind kind() const override { return Kind; }

    // Line ends are carriage returns, as the framework gives them.
    QString Text() const;
    void setText(const QString& text);
    void setTextColor(Colour colour);

    Event<TextArea*> TextChange{this, "TextChange"};
    Event<TextArea*> GotFocus{this, "GotFocus"};
    Event<TextArea*> LostFocus{this, "LostFocus"};
    BoolEvent<TextArea*, QString> KeyDown{this, "KeyDown"};

protected:
    void applyKind(const PropertyReader& set) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptTabs_ = false;
};

} // namespace platform::ui
