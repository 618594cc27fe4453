/*
 * Implements a label, a single-line field and a multi-line area, with helpers for colours, key
 * codes and the loss of focus. In applyKind() a control changes only what the reader has a value
 * for. A label holds its full text apart from what Qt displays: showText() derives the displayed
 * text, and changes of text, elision, width or font lead back to it. Its height can depend on the
 * font and the line mode, so these changes also go through reposition(). The two input controls
 * leave their text in Qt's widget, and the area converts line ends on the way out and in.
 */
#include "platform/ui/text_controls.h"

#include "platform/ui/window.h"

#include <QApplication>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

// The layouts write right-aligned labels with code 2; no label is centred.
Qt::Alignment horizontal(int code)
{
    // Any other code, 1 included, falls back to left; a label handles 1 itself before it calls
    // this.
    return code == 2 || code == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

// The colours apply while the control is enabled; a disabled one keeps the
// style's greyed look, so the user sees it cannot be used.
void setTextColours(QWidget* w, Colour text, std::optional<Colour> back)
{
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, toQColor(text));
        // Both roles are set because labels draw with WindowText and input fields with Text.
        p.setColor(group, QPalette::WindowText, toQColor(text));
        if (back)
            p.setColor(group, QPalette::Base, toQColor(*back));
    }
    w->setPalette(p);
}

} // namespace

QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        // Keys without text, such as Shift alone, give an empty string.
        return event->text();
    }
}

void raiseLostFocus(QWidget* field, const QFocusEvent* event, const std::function<void()>& raise)
{
    // The windows whose LostFocus handler is running now.
    static thread_local std::vector<const QWidget*> checking;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    const QWidget* window = field->window();
    const QWidget* now = QApplication::focusWidget();
    // By now Qt already reports the new focus widget. None, one in another window, or a field that
    // is no longer visible means the user did not simply move on to a neighbouring control.
    if (!now || now == field || now->window() != window || !field->isVisible())
        return;
    // A handler may move the focus itself, which would come back here for the same window; this
    // stops the nested call.
    if (std::find(checking.begin(), checking.end(), window) != checking.end())
        return;
    checking.push_back(window);
    // Removes the entry however raise() ends. It searches for the window instead of popping the
    // last entry, and the check above keeps each window in the list at most once. The pointer is
    // only compared, never followed.
    const auto done = qScopeGuard([window] { checking.erase(std::find(checking.begin(), checking.end(), window)); });
    raise();
}

// Label --------------------------------------------------------------------

Label::Label()
{
    // Keeps text such as "<b>" literal; by default Qt would guess whether it is markup.
    setTextFormat(Qt::PlainText);
    updateAlignment();
}

void Label::setText(const QString& text)
{
    text_ = text;
    showText();
}

void Label::setElideMode(Qt::TextElideMode mode)
{
    elide_ = mode;
    showText();
}

void Label::showText()
{
    const QString shown = displayText(text_);
    // Text that wraps or has several lines is shown whole, since eliding works on one line.
    if (elide_ == Qt::ElideNone || multiline_ || shown.contains(QLatin1Char('\n'))) {
        QLabel::setText(shown);
        return;
    }
    // Qt cuts between whole letters (a base and its marks, both halves of a
    // surrogate pair), never inside one. Its cut can come out a fraction of a
    // pixel wider than the room: then it cuts again a pixel narrower.
    const QFontMetrics fm = fontMetrics();
    const int room = contentsRect().width();
    QString cut = fm.elidedText(shown, elide_, room);
    // If the room is 100 and the cut measures 101, it tries 99, then 98, until the result fits or
    // the width reaches 0.
    for (int less = room - 1; less >= 0 && fm.horizontalAdvance(cut) > room; --less)
        cut = fm.elidedText(shown, elide_, less);
    QLabel::setText(cut);
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The cut depends on the width, so it is made again from the full text; a wider label regains
    // letters.
    if (elide_ != Qt::ElideNone)
        showText();
}

void Label::setTextColor(Colour colour) { setTextColours(this, colour, std::nullopt); }

void Label::updateAlignment()
{
    setWordWrap(multiline_);
    // A label's TextAlign: 0 left, 1 centred, 2 and 3 right.
    const Qt::Alignment across = textAlign_ == 1 ? Qt::AlignHCenter : horizontal(textAlign_);
    setAlignment(across | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
}

QRect Label::widgetRect(const QRect& local) const
{
    const int line = QFontMetrics(font()).height();
    if (multiline_ || local.height() >= line)
        return local;
    // With a line of 17 and a place 12 high, the missing 5 are split into 2 above and 3 below, so
    // an odd pixel goes to the bottom.
    const int extra = line - local.height();
    return local.adjusted(0, -extra / 2, 0, extra - extra / 2);
}

void Label::fontChanged(const QFont& font)
{
    Control::fontChanged(font);
    // The minimum height in widgetRect() comes from the font, so the place is worked out again
    // before the text is cut anew.
    reposition();
    if (elide_ != Qt::ElideNone)
        showText();
}

void Label::reposition()
{
    // A label without an owner window has nobody to place it, so it sets its own geometry from its
    // bounds.
    if (Window* window = ownerWindow())
        window->positionControl(*this);
    else
        setGeometry(widgetRect(bounds()));
}

void Label::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Text"))
        setText(*v);
    if (auto v = set.int32("TextAlign"))
        textAlign_ = *v;
    if (auto v = set.boolean("Multiline"))
        multiline_ = *v;
    updateAlignment();
    // setText() above ran with the old line mode, so an elided label has to derive its text again
    // once multiline_ is known.
    if (elide_ != Qt::ElideNone)
        showText();
    if (auto v = set.colour("TextColor"))
        setTextColor(*v);
    if (auto v = set.boolean("Selectable"))
        setTextInteractionFlags(*v ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // Comes last because widgetRect() reads multiline_, which may have just changed.
    reposition();
}

// TextField ----------------------------------------------------------------

void TextField::setText(const QString& text)
{
    setByCode(QLineEdit::text() == text, TextChange, this, [&] { QLineEdit::setText(text); });
}

void TextField::setTextColor(Colour colour) { setTextColours(this, colour, std::nullopt); }

void TextField::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Text"))
        setText(*v);
    if (auto c = set.colour("TextColor"))
        setTextColours(this, *c, set.colour("BackColor"));
    if (auto v = set.boolean("Border"))
        setFrame(*v);
    if (auto v = set.boolean("Password"))
        setEchoMode(*v ? QLineEdit::Password : QLineEdit::Normal);
    if (auto v = set.boolean("ReadOnly"))
        setReadOnly(*v);
    // A limit of 0 or less means Qt's default maximum. Qt cuts text already in the field, so with
    // a limit of 5 the "abcdefg" set above becomes "abcde".
    if (auto v = set.int32("LimitText"))
        setMaxLength(*v > 0 ? *v : 32767);
    if (auto v = set.int32("Alignment"))
        setAlignment(horizontal(*v) | Qt::AlignVCenter);
    if (auto v = set.string("CueText"))
        setPlaceholderText(*v);
}

// TextArea -----------------------------------------------------------------

TextArea::TextArea()
{
    // Pasted text loses its formatting, so the area holds plain text only.
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

QString TextArea::Text() const
{
    QString s = toPlainText();
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s;
}

void TextArea::setText(const QString& text)
{
    // Compares in the form Text() returns, with carriage returns; comparing with Qt's own text
    // would report a difference for every text of several lines.
    setByCode(Text() == text, TextChange, this, [&] { setPlainText(displayText(text)); });
}

void TextArea::setTextColor(Colour colour) { setTextColours(this, colour, std::nullopt); }

void TextArea::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Text"))
        setText(*v);
    if (auto c = set.colour("TextColor"))
        setTextColours(this, *c, set.colour("BackColor"));
    if (auto v = set.boolean("Border"))
        setFrameShape(*v ? QFrame::StyledPanel : QFrame::NoFrame);
    if (auto v = set.boolean("Multiline"))
        setLineWrapMode(*v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    if (auto v = set.boolean("ScrollbarHorizontal"))
        setHorizontalScrollBarPolicy(*v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (auto v = set.boolean("ScrollbarVertical"))
        setVerticalScrollBarPolicy(*v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (auto v = set.boolean("ReadOnly"))
        setReadOnly(*v);
    // Inverted: an area that accepts tabs must not pass the focus on with the Tab key, which the
    // constructor turned on.
    if (auto v = set.boolean("AcceptTabs"))
        setTabChangesFocus(!*v);
    if (auto v = set.int32("Alignment")) {
        // The whole area's alignment, not a format of the paragraph under the
        // caret: Qt takes Return in an empty paragraph with a format of its own
        // as a request to drop that format, and inserts no line for it.
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(horizontal(*v));
        document()->setDefaultTextOption(option);
    }
}

} // namespace platform::ui
