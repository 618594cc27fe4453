/*
 * Plays a user's input on widgets and measures whether their text fits. The input functions send
 * Qt events or slider calls straight to the widget, so its handlers have run when they return,
 * while activate and settle also run what is queued. clippedCaptions applies one measuring rule
 * per kind of control and returns the names of those that fail it. saveScreenshot does nothing
 * unless its environment variable is set.
 */
#include "shell_window_support.h"

#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>

using namespace platform::ui;

void userClick(QWidget* w)
{
    // A box takes clicks on its mark and caption only: aim at the mark.
    const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // A check box 200 by 24 is clicked at (6, 12), a button of that size at (100, 12).
    const QPointF at(box ? 6.0 : w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The second button argument is the state after the event, so the release reports no button
    // held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void userKey(QWidget* w, int key, const QString& text)
{
    // Text fields insert the event's text, not its key code, so typing a letter needs text as well
    // as key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void userDrag(QWidget* slider, std::initializer_list<int> positions, const std::function<void(int)>& atEach)
{
    auto* s = qobject_cast<QAbstractSlider*>(slider);
    // A failed ASSERT returns from this function only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(s);
    // While the slider is down, setSliderPosition emits sliderMoved as a real drag does. A slider
    // without tracking keeps its old value until the release below.
    s->setSliderDown(true);
    for (const int position : positions) {
        s->setSliderPosition(position);
        atEach(position);
    }
    s->setSliderDown(false);
}

void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

void settle()
{
    QApplication::processEvents();
    // processEvents leaves deferred deletes waiting when no event loop is running, so they are
    // sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList clippedCaptions(const Window& window)
{
    QStringList clipped;
    for (Control* c : window.controls()) {
        QWidget* w = c->widget();
        if (!w || !c->Visible())
            continue;
        const QFontMetrics fm(w->font());
        // A control that matches no branch below counts as fitting.
        bool fits = true;
        if (auto* l = dynamic_cast<Label*>(c)) {
            // The label's widget: a single-line label is at least a line high.
            // One that cuts its text is judged by what it shows.
            const QString text =
                (l->elideMode() == Qt::ElideNone ? displayText(l->Text()) : static_cast<QLabel*>(w)->text()).trimmed();
            // The text is laid out at the label's own width with 10000 pixels of height to spare,
            // so the height it really needs can be compared with the label's.
            if (l->wordWrap())
                fits = fm.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, text).height() <= w->height();
            else
                fits = fm.horizontalAdvance(text) <= w->width() && fm.height() <= w->height();
        } else if (dynamic_cast<CheckBox*>(c) || dynamic_cast<RadioButton*>(c)) {
            const auto* box = static_cast<QAbstractButton*>(w);
            // Mark, gap and caption share the width: with 16, 6 and 80 pixels the control must be
            // at least 102 wide.
            fits = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                       w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) +
                       fm.horizontalAdvance(box->text().trimmed()) <=
                   c->Width();
        } else if (dynamic_cast<PushButton*>(c)) {
            // Leaves 8 pixels beyond the caption, so a 60 pixel caption needs a width of 68.
            fits = fm.horizontalAdvance(static_cast<QAbstractButton*>(w)->text()) + 8 <= c->Width();
        } else if (auto* popup = dynamic_cast<PopupMenu*>(c)) {
            // The longest row of its set beside the arrow, as the style draws
            // the closed popup. Rows added while the program runs (fonts,
            // setup names, file names) end in an ellipsis when long.
            int longest = 0;
            // Reads the rows from the layout, not the popup's present rows, which keeps rows added
            // later out of the measure. A popup without this value measures as empty and fits.
            const auto rows = popup->layoutValue("InitialValue");
            for (const QString& row : platform::splitRows(rows ? std::get<QString>(*rows) : QString()))
                longest = std::max(longest, fm.horizontalAdvance(row));
            QStyleOptionComboBox option;
            option.initFrom(popup);
            const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, popup);
            fits = longest <= field.width();
        } else if (auto* group = dynamic_cast<GroupBox*>(c)) {
            fits = fm.horizontalAdvance(group->Caption()) + 16 <= c->Width();
        }
        // Names are collected instead of failing here, so one run shows every misfit and an empty
        // list means that all fit.
        if (!fits)
            clipped << c->Name();
    }
    return clipped;
}

void saveScreenshot(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("STAMPWELL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    const QPixmap shot = window->grab();
    // The folder is not created here, so a missing one makes the save, and with it the test, fail.
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png"))));
}
