#include "platform/ui/message_box.h"

#include "platform/ui/control.h"
#include "platform/ui/placement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace platform::ui {

namespace {
const QString kTitle = QStringLiteral("Stampwell");
// A box only answers or closes: no minimise or zoom box to take the title's room.
constexpr Qt::WindowFlags kFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
} // namespace

MessageBox::MessageBox(const QString& text, QWidget* owner, const QString& detail)
    : QMessageBox(QMessageBox::NoIcon, kTitle, displayText(text), QMessageBox::Ok, owner, kFlags), owner_(owner)
{
    if (!detail.isEmpty())
        setInformativeText(displayText(detail));
}

MessageBox::MessageBox(const platform::Question& question, QWidget* owner)
    : QMessageBox(QMessageBox::Warning, kTitle, displayText(question.message), QMessageBox::NoButton, owner, kFlags),
      owner_(owner)
{
    setInformativeText(displayText(question.explanation));
    action_ = addButton(question.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = addButton(question.cancelCaption, QMessageBox::RejectRole);
    if (!question.alternateCaption.isEmpty())
        alternate_ = addButton(question.alternateCaption, QMessageBox::DestructiveRole);
    setDefaultButton(question.cancelIsDefault ? cancel : static_cast<QPushButton*>(action_));
    setEscapeButton(cancel);
}

platform::Answer MessageBox::answer() const
{
    if (clickedButton() && clickedButton() == action_)
        return Answer::Action;
    if (clickedButton() && clickedButton() == alternate_)
        return Answer::Alternate;
    return Answer::Cancel;
}

int MessageBox::titleBarWidth(const QString& title, const QFont& font)
{
    // Title bars use their own, usually bold and larger, font; the icon and
    // the buttons each take about two lines' height.
    QFont bar = font;
    bar.setBold(true);
    if (bar.pixelSize() > 0)
        bar.setPixelSize(bar.pixelSize() * 6 / 5);
    else
        bar.setPointSizeF(bar.pointSizeF() * 1.2);
    const QFontMetrics metrics(bar);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

void MessageBox::keepTitleRoom()
{
    // The box sizes itself from its layout's least width: a spacer as wide
    // as the title needs, in the buttons' row, makes that width enough.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid || (titleRoom_ && grid->indexOf(titleRoom_) >= 0))
        return;
    titleRoom_ = new QSpacerItem(titleBarWidth(windowTitle(), QApplication::font()), 0, QSizePolicy::Fixed,
                                 QSizePolicy::Minimum);
    int row = grid->rowCount();
    if (auto* buttons = findChild<QDialogButtonBox*>(); buttons && grid->indexOf(buttons) >= 0) {
        int column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(buttons), &row, &column, &rowSpan, &columnSpan);
    }
    grid->addItem(titleRoom_, row, 0, 1, grid->columnCount());
}

void MessageBox::showEvent(QShowEvent* event)
{
    keepTitleRoom();
    QMessageBox::showEvent(event);
    placeOver(this, owner_);
}

} // namespace platform::ui
