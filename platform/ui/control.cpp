/*
 * Applies decoded property sets to controls and keeps each control's place, focus and font in step
 * with its Qt widget, where it has one. Bytes enter through applyPropertySet, which decodes them
 * by the control's kind; applyEntries then stores the values, updates the common fields, places
 * the control and passes the reader to applyKind for the kind's own keys. The font setters change
 * one field and go through refreshFont, which hands the finished font to fontChanged. Placing is
 * left to the window once the control belongs to one, and goes straight to the widget before that.
 */
#include "platform/ui/control.h"

#include "platform/ui/fonts.h"
#include "platform/ui/window.h"

namespace platform::ui {

// The first entry with the name wins, ignoring case. The pointer leads into the caller's vector,
// which must outlive the reader.
const PropEntry* PropertyReader::find(const char* key) const
{
    const QByteArrayView wanted(key);
    for (const PropEntry& e : entries_)
        if (wanted.compare(QByteArrayView(e.property->name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QColor toQColor(Colour c) { return QColor(c.red(), c.green(), c.blue()); }

QString literalCaption(const QString& caption)
{
    // The framework's doubled '&' is one '&'; Qt takes any single '&' for a
    // shortcut mark, so each shown '&' goes to Qt doubled.
    QString s = caption;
    // Collapsing comes first so that "A && B" and "A & B" both reach Qt as "A && B"; in the other
    // order a single '&' would be doubled and then collapsed back into a shortcut mark.
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return displayText(s);
}

QString displayText(const QString& text)
{
    QString s = text;
    // Pairs go first; otherwise the '\r' of each "\r\n" would become a second line feed.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString tooltipText(const QString& helpTag)
{
    QString s = displayText(helpTag);
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

bool eventsSilenced(const Control* owner) { return owner && owner->silenced_; }

Control::Control() = default;
Control::~Control() = default;

bool Control::Visible() const
{
    // isHidden tells the widget's own flag; isVisible would also be false on a hidden page or in
    // an unshown window.
    const QWidget* w = widget();
    return w ? !w->isHidden() : visible_;
}

bool Control::Enabled() const
{
    // Qt sets this attribute when the widget itself is disabled, so a disabled parent does not
    // make the control report false.
    const QWidget* w = widget();
    return w ? !w->testAttribute(Qt::WA_ForceDisabled) : true;
}

void Control::setBounds(const QRect& rect)
{
    bounds_ = rect;
    // bounds_ are window coordinates, while a widget's geometry is relative to its Qt parent, so
    // inside a window the window does the placing.
    if (window_)
        window_->positionControls();
    else if (QWidget* w = widget())
        w->setGeometry(widgetRect(rect));
}

void Control::setTextSize(double pixels)
{
    // hasFont_ stays as it is: refreshFont tests textSize_ for presence. A size of 0 therefore
    // counts as set, and controlFont then uses the default size.
    textSize_ = pixels;
    refreshFont();
}

void Control::setTextFont(const QString& name)
{
    textFont_ = name;
    hasFont_ = true;
    refreshFont();
}

void Control::setBold(bool on)
{
    bold_ = on;
    hasFont_ = true;
    refreshFont();
}

void Control::setItalic(bool on)
{
    italic_ = on;
    hasFont_ = true;
    refreshFont();
}

void Control::setUnderline(bool on)
{
    underline_ = on;
    hasFont_ = true;
    refreshFont();
}

void Control::refreshFont()
{
    // With no font property and no size given, the widget keeps the font it already has.
    if (!hasFont_ && !textSize_)
        return;
    fontChanged(controlFont(textFont_, textSize_, bold_, italic_, underline_));
}

void Control::fontChanged(const QFont& font)
{
    if (QWidget* w = widget())
        w->setFont(font);
}

std::optional<PropValue> Control::layoutValue(const char* key) const
{
    // values_ compares names byte for byte, so the lookup uses the name from the kind's key, not
    // the caller's text. A key the kind lacks and a key no set has named both give nullopt.
    const KindKey* k = findKey(kind(), key);
    if (!k)
        return std::nullopt;
    auto it = values_.find(QByteArray(k->name));
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

namespace {

// Buttons, boxes, popups and sliders take the focus from Tab only, as on the
// desktop the layouts were drawn for: a click on them leaves the focus where
// it is, so clicking Save never ends a field's edit (and its check) first.
bool focusFromTabOnly(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::BevelButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::PopupMenu:
    case ControlKind::Slider:
        return true;
    default:
        return false;
    }
}

} // namespace

void Control::applyFocus(const PropertyReader& set)
{
    QWidget* w = widget();
    // A widget that takes no focus by its present policy stays that way unless the set itself says
    // AcceptFocus true.
    if (!w || (w->focusPolicy() == Qt::NoFocus && !set.boolean("AcceptFocus").value_or(false)))
        return;
    const bool accept = set.boolean("AcceptFocus").value_or(true);
    const bool tabStop = set.boolean("TabStop").value_or(true);
    // With AcceptFocus true and TabStop false, a push button gets no focus at all, since Tab is
    // its only way in, while a text field can still be clicked into.
    if (focusFromTabOnly(kind()))
        w->setFocusPolicy(accept && tabStop ? Qt::TabFocus : Qt::NoFocus);
    else
        w->setFocusPolicy(!accept ? Qt::NoFocus : tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::applyEntries(const std::vector<PropEntry>& entries)
{
    // Ends with the scope, also when a check below throws. The depth is a count, so a set applied
    // inside another does not switch events back on early.
    SetApplication quiet;
    const PropertyReader set(entries);
    for (const PropEntry& e : entries)
        values_[QByteArray(e.property->name)] = e.value;

    // A control without a name takes the set's; a named one accepts only the same name, ignoring
    // case, and adopts its spelling. A mismatch throws before place, locks or widget are touched,
    // but values_ is already filled.
    if (auto name = set.string("Name")) {
        if (!name_.isEmpty() && name->compare(name_, Qt::CaseInsensitive) != 0)
            throw PropertySetError(QStringLiteral("the set of %1 names %2").arg(name_, *name).toStdString());
        name_ = *name;
    }
    // Unlike the name, the index is never taken from the set: it must already be the control's.
    if (auto index = set.int32("Index")) {
        if (*index != index_)
            throw PropertySetError(QStringLiteral("the set of %1(%2) gives Index %3")
                                       .arg(name_)
                                       .arg(index_)
                                       .arg(*index)
                                       .toStdString());
    }

    // moveLeft and moveTop keep the size. For x 10 and width 80, Left 30 gives x 30 and still
    // width 80, where QRect::setLeft would shrink the width to 60.
    QRect r = bounds_;
    if (auto v = set.int32("Left"))
        r.moveLeft(*v);
    if (auto v = set.int32("Top"))
        r.moveTop(*v);
    if (auto v = set.int32("Width"))
        r.setWidth(*v);
    if (auto v = set.int32("Height"))
        r.setHeight(*v);
    bounds_ = r;

    const std::pair<const char*, unsigned> lockKeys[] = {
        {"LockLeft", lock::Left}, {"LockTop", lock::Top}, {"LockRight", lock::Right}, {"LockBottom", lock::Bottom}};
    // A lock the set does not name keeps its present state; a new control starts locked left and
    // top.
    for (const auto& [key, flag] : lockKeys)
        if (auto v = set.boolean(key))
            locks_ = *v ? (locks_ | flag) : (locks_ & ~flag);

    const bool replace = set.has("InitialParent") || set.has("TabPanelIndex");
    if (auto v = set.string("InitialParent"))
        initialParent_ = *v;
    if (auto v = set.int32("TabPanelIndex"))
        tabPanelIndex_ = *v;
    if (auto v = set.int32("TabIndex"))
        tabIndex_ = *v;
    // The parent is settled before the position, because the widget's geometry is relative to its
    // parent.
    if (window_ && replace)
        window_->placeControl(*this);
    if (window_)
        window_->positionControl(*this);
    else if (QWidget* w = widget())
        w->setGeometry(widgetRect(bounds_));

    // Only recorded here. The widget is shown or hidden at the very end, after any change of
    // parent, and only if it has a parent, since showing one without would open it as a window of
    // its own.
    if (auto v = set.boolean("Visible"))
        visible_ = *v;
    if (QWidget* w = widget()) {
        if (auto v = set.boolean("Enabled"))
            w->setEnabled(*v);
        if (auto v = set.string("HelpTag")) {
            helpTag_ = *v;
            w->setToolTip(tooltipText(*v));
        }
        applyFocus(set);
    }

    if (auto v = set.string("TextFont")) {
        textFont_ = *v;
        hasFont_ = true;
    }
    if (auto v = set.boolean("Bold"))
        bold_ = *v, hasFont_ = true;
    if (auto v = set.boolean("Italic"))
        italic_ = *v, hasFont_ = true;
    if (auto v = set.boolean("Underline"))
        underline_ = *v, hasFont_ = true;

    applyKind(set);
    // The font keys above only fill fields; this one call applies them together.
    refreshFont();
    // A widget given a new parent is hidden until shown again.
    if (QWidget* w = widget(); w && w->parentWidget())
        w->setVisible(visible_);
}

void applyPropertySet(Control& control, QByteArrayView bytes)
{
    // Decoding finishes before anything is applied, so a set that fails to decode leaves the
    // control unchanged.
    control.applyEntries(decodeSet(control.kind(), bytes));
}

} // namespace platform::ui
