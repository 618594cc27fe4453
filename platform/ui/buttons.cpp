/*
 * Ties Qt's button signals to the controls' own events: each constructor connects a click or a
 * state change to Action. Where a setter would set off such a signal itself, it hands the change
 * to setByCode as a callable, together with Action and whether the value already stands. The
 * applyKind methods read stored properties by name and pass them on to the setters, in an order
 * that matters where one property decides how another is applied. Captions are kept as given,
 * while Qt is shown what literalCaption makes of them.
 */
#include "platform/ui/buttons.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace platform::ui {

QPixmap pictureToPixmap(const Picture& picture)
{
    // Unpremultiplied 32-bit pixels, so alpha can be replaced below without touching the colours.
    // Alpha the picture itself carried is lost, as every pixel starts again from 255.
    QImage image = picture.image().convertToFormat(QImage::Format_ARGB32);
    const QImage* mask = picture.hasMask() ? &picture.maskOrNull()->image() : nullptr;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int alpha = 255;
            // Pixels beyond a smaller mask stay opaque. Inside it the grey is inverted: 0 gives
            // alpha 255, 64 gives 191, 255 gives 0.
            if (mask && x < mask->width() && y < mask->height())
                alpha = 255 - qGray(mask->pixel(x, y)); // black is opaque
            // Applied after the mask, so a pure white pixel vanishes even where the mask is black.
            if (picture.Transparent == 1 && (line[x] & 0xFFFFFF) == 0xFFFFFF)
                alpha = 0;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return QPixmap::fromImage(image);
}

namespace {

std::vector<FolderItem> droppedFiles(const QMimeData* mime)
{
    std::vector<FolderItem> items;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            items.emplace_back(url.toLocalFile());
    return items;
}

// Enabled look only: a disabled button keeps the style's greyed colours.
void setPaletteColour(QWidget* w, QPalette::ColorRole role, Colour c)
{
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, role, toQColor(c));
    w->setPalette(p);
}

} // namespace

// PushButton ---------------------------------------------------------------

PushButton::PushButton()
{
    // In a dialog Qt would otherwise let a focused button take the Enter key; here only the
    // Default property makes a button the default.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Action.raise(this); });
}

void PushButton::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(literalCaption(caption));
}

void PushButton::Push()
{
    // click() runs the connected slots before it returns, so Action is raised while change is
    // still open.
    CodeChange change;
    click();
    change.finish();
}

void PushButton::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Caption"))
        setCaption(*v);
    if (auto v = set.boolean("Default"))
        setDefault(*v);
    if (auto v = set.boolean("Cancel"))
        cancel_ = *v;
}

// BevelButton --------------------------------------------------------------

BevelButton::BevelButton()
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A sticky button's Action is the press alone, also on a button already down.
    connect(this, &QToolButton::clicked, this, [this] {
        if (buttonType_ != 1)
            Action.raise(this);
    });
    // Type 1 reports through toggled and the others through clicked. One press of a toggle button
    // sends both signals, and the two tests on the type keep that to a single Action.
    connect(this, &QToolButton::toggled, this, [this] {
        if (buttonType_ == 1)
            Action.raise(this);
    });
}

void BevelButton::nextCheckState()
{
    // A press can put a type 2 button down but never lift it. A second press changes no state, yet
    // clicked still comes and raises Action.
    if (buttonType_ == 2)
        setChecked(true);
    else
        QToolButton::nextCheckState();
}

void BevelButton::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(literalCaption(caption));
    updateLook();
}

void BevelButton::setIcon(PicturePtr picture)
{
    icon_ = std::move(picture);
    QToolButton::setIcon(icon_ ? QIcon(pictureToPixmap(*icon_)) : QIcon());
    updateLook();
}

void BevelButton::setValue(bool on)
{
    // A plain button has no checked state to keep, so only its pressed look changes, and no signal
    // connected here fires.
    if (!isCheckable()) {
        setDown(on);
        return;
    }
    if (buttonType_ == 2) {
        setChecked(on); // only code lets it up, and that is no press
        return;
    }
    setByCode(isChecked() == on, Action, this, [&] { setChecked(on); });
}

void BevelButton::updateLook()
{
    const bool hasIcon = icon_ != nullptr;
    const bool hasText = !caption_.trimmed().isEmpty();
    setToolButtonStyle(hasIcon && hasText ? Qt::ToolButtonTextUnderIcon
                       : hasIcon          ? Qt::ToolButtonIconOnly
                                          : Qt::ToolButtonTextOnly);
    // The icon fills the button less a small margin, in its own proportions.
    const QSize room(std::max(8, width() - 8), std::max(8, height() - 8));
    QSize icon(std::min(room.width(), room.height()), std::min(room.width(), room.height()));
    // Fitted to the room with its proportions kept, enlarging small pictures too. A 48 x 28 button
    // leaves 40 x 20, where a 100 x 40 picture becomes 40 x 16. Without a usable picture size the
    // square above stands.
    if (icon_ && icon_->Width() > 0 && icon_->Height() > 0)
        icon = QSize(icon_->Width(), icon_->Height()).scaled(room, Qt::KeepAspectRatio);
    setIconSize(icon);
}

void BevelButton::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Caption"))
        setCaption(*v);
    if (auto v = set.int32("ButtonType")) {
        buttonType_ = *v;
        setCheckable(buttonType_ != 0);
    }
    // Must follow ButtonType: setValue chooses between the pressed look, a silent check and
    // setByCode by the type and by whether the button is checkable.
    if (auto v = set.boolean("Value"))
        setValue(*v);
    if (set.boolean("HasBackColor").value_or(false))
        if (auto c = set.colour("BackColor"))
            setPaletteColour(this, QPalette::Button, *c);
    // A TextColor of 0 is taken as not set, so the text keeps the palette's own colour.
    if (auto c = set.colour("TextColor"); c && c->rgb != 0)
        setPaletteColour(this, QPalette::ButtonText, *c);
    updateLook();
}

void BevelButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    MouseEnter.raise(this);
}

void BevelButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    MouseExit.raise(this);
}

void BevelButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    updateLook();
}

void BevelButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void BevelButton::dropEvent(QDropEvent* event)
{
    const auto items = droppedFiles(event->mimeData());
    // dragEnterEvent accepts any URLs, local or not, so a drop of web links alone gets this far
    // and ends here without raising DropObject.
    if (items.empty())
        return;
    event->acceptProposedAction();
    DropObject.raise(this, items);
}

// CheckBox -----------------------------------------------------------------

CheckBox::CheckBox()
{
    // Not toggled: Qt counts ticked and partly ticked both as checked, so a move between them
    // would go unreported.
    connect(this, &QCheckBox::stateChanged, this, [this] { Action.raise(this); });
}

void CheckBox::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(literalCaption(caption));
}

void CheckBox::setValue(bool on)
{
    setByCode(Value() == on, Action, this, [&] { setCheckState(on ? Qt::Checked : Qt::Unchecked); });
}

int CheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setState(int state)
{
    // Values other than 1 and 2 untick the box.
    const Qt::CheckState s = state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    if (s == Qt::PartiallyChecked)
        setTristate(true);
    setByCode(checkState() == s, Action, this, [&] { setCheckState(s); });
}

void CheckBox::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Caption"))
        setCaption(*v);
    // State 2 comes first because a boolean Value cannot express it. Otherwise Value wins over
    // State: State 1 with Value false leaves the box unticked.
    const int state = set.int32("State").value_or(0);
    if (state == 2)
        setState(2);
    else if (auto v = set.boolean("Value"))
        setValue(*v);
    else if (set.has("State"))
        setState(state);
}

// RadioButton --------------------------------------------------------------

RadioButton::RadioButton()
{
    // Choosing another button of the group toggles two of them, so Action is raised on the one let
    // up as well as on the one ticked.
    connect(this, &QRadioButton::toggled, this, [this] { Action.raise(this); });
}

void RadioButton::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(literalCaption(caption));
}

void RadioButton::setCheckedAllowingNone(bool on)
{
    // Ticking, or clearing a button that is already clear, needs no detour, as the group does not
    // object to either.
    if (on || !isChecked()) {
        setChecked(on);
        return;
    }
    // An exclusive group refuses to clear its ticked button.
    QButtonGroup* siblings = group();
    // Both the group's exclusivity and the button's own must be off before setChecked(false), or
    // Qt ignores the call. They come back on afterwards, so the next tick again clears the others.
    if (siblings)
        siblings->setExclusive(false);
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
    if (siblings)
        siblings->setExclusive(true);
}

bool RadioButton::event(QEvent* event)
{
    // The event arrives once the new parent is in place, so joinSiblings already sees the parent
    // whose group it must join.
    if (event->type() == QEvent::ParentChange)
        joinSiblings();
    return QRadioButton::event(event);
}

void RadioButton::joinSiblings()
{
    // Qt's own exclusivity also reaches radio buttons further down, inside
    // the parent's groups and pages: each parent holds one group of its own.
    if (QButtonGroup* old = group())
        old->removeButton(this);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Direct children only, so a group belonging to a nested container is not picked up. The first
    // radio button under a parent creates the group, later ones find it, and the parent owns it.
    auto* siblings = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!siblings)
        siblings = new QButtonGroup(parent);
    siblings->addButton(this);
}

void RadioButton::setValue(bool on)
{
    setByCode(isChecked() == on, Action, this, [&] { setCheckedAllowingNone(on); });
}

void RadioButton::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Caption"))
        setCaption(*v);
    if (auto v = set.boolean("Value"))
        setCheckedAllowingNone(*v);
}

void RadioButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    GotFocus.raise(this);
}

} // namespace platform::ui
