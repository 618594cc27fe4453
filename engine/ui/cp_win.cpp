#include "engine/ui/cp_win.h"

#include "engine/batch_texts.h"
#include "engine/services.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/ui/placement.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {
constexpr int kWidth = 471;
constexpr int kHeight = 152;
// What a widened window leaves free at each side of the screen.
constexpr int kScreenMargin = 40;

qint64 nowMs() { return platform::now().toMSecsSinceEpoch(); }
} // namespace

// A batch holds on to the window from its start to its end; closed outside
// a batch it is only hidden.
CPwin::CPwin() { setAttribute(Qt::WA_DeleteOnClose, false); }

CPwin* CPwin::instance()
{
    static SingleInstance<CPwin> s;
    return s.get();
}

void CPwin::Layout()
{
    applyWindowSet(WindowSet{.Width = kWidth,
                             .Height = kHeight,
                             .Frame = 0,
                             .Title = QStringLiteral("Current Progress"),
                             .Visible = true,
                             .CloseButton = false,
                             .Resizeable = false,
                             .MaximizeButton = false,
                             .MinimizeButton = true});
}

void CPwin::CreateControls()
{
    create(ControlSet(K::Label, "StaticText1").at(20, 14, 206, 48).tab(0).text("Stampwell").with("TextFont", "arial").size(24));
    create(ControlSet(K::Label, "StaticText2").at(72, 68, 154, 19).tab(1).text("by QOR Design").with("TextFont", "arial").size(12));
    // The right column follows the window when a long name widens it; the
    // bottom row, when a long summary makes it taller.
    constexpr unsigned column = lock::Left | lock::Top | lock::Right;
    constexpr unsigned row = lock::Left | lock::Bottom | lock::Right;
    constexpr unsigned corner = lock::Right | lock::Bottom;
    create(ControlSet(K::ProgressBar, "ProgressBar1").at(238, 88, 216, 12).tab(2).with("Value", 0).with("Maximum", 100).locks(column));
    create(ControlSet(K::Label, "TextMsg1").at(238, 14, 213, 20).tab(3).text("Label:").size(12).locks(column));
    create(ControlSet(K::Label, "TextMsg2").at(238, 38, 213, 20).tab(4).text("Label:").size(12).locks(column));
    create(ControlSet(K::Label, "CountText").at(238, 62, 213, 20).tab(5).size(12).locks(column));
    create(ControlSet(K::Label, "TimeLeftText").at(20, 116, 339, 20).tab(6).size(12).locks(row));
    bind(create<PushButton>(ControlSet(K::PushButton, "StopButton").at(371, 114, 80, 24).tab(7).caption("Stop").with("Cancel", true).size(12).locks(corner))->Action,
         &CPwin::StopButton_Action);
    create(ControlSet(K::Label, "SummaryText").at(238, 38, 213, 64).tab(8).with("Multiline", true).size(12).locks(column | lock::Bottom).hidden());
    bind(create<PushButton>(ControlSet(K::PushButton, "OpenFolderButton").at(249, 114, 110, 24).tab(9).caption("Open Folder").size(12).locks(corner).hidden())->Action,
         &CPwin::OpenFolderButton_Action);
    bind(create<PushButton>(ControlSet(K::PushButton, "CloseButton").at(371, 114, 80, 24).tab(10).caption("Close").with("Default", true).with("Cancel", true).size(12).locks(corner).hidden())->Action,
         &CPwin::CloseButton_Action);
    // A name too long even for the widest window keeps its start and its
    // end, so the photos of one series stay told apart.
    TextMsg1()->setElideMode(Qt::ElideMiddle);
    TextMsg2()->setElideMode(Qt::ElideRight);
}

void CPwin::begin(int count)
{
    running_ = true;
    count_ = count;
    startedMs_ = nowMs();
    // Each batch starts at the window's own size, whatever the last one's
    // name or summary made of it.
    if (Width() != kWidth || Height() != kHeight)
        setSize(kWidth, kHeight);
    showProgressLines();
    ProgressBar1()->setMaximum(count);
    ProgressBar1()->setValue(0);
    // Shown already when the batch made the window just now.
    if (isVisible())
        placeOverMainWindow();
    // Normal and on top, whatever the user made of it in an earlier batch: a
    // window left minimised would hide that a batch runs.
    showNormal();
    raise();
    // Escape stops the batch from the start.
    activateWindow();
    // On screen before the first file, whatever the window system makes of
    // the wait that follows.
    waitUntilOnScreen(this);
}

void CPwin::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    if (!event->spontaneous())
        placeOverMainWindow();
}

void CPwin::placeOverMainWindow()
{
    // Each batch's window opens over the main window.
    QWidget* main = mainWindow();
    placeOver(this, main && main->isVisible() ? main : dialogOwner(this));
}

void CPwin::widenFor(const QString& name)
{
    Label* label = TextMsg1();
    const int room = label->contentsRect().width();
    const int needed = label->fontMetrics().horizontalAdvance(displayText(name)) + 1;
    if (needed <= room)
        return;
    // Wider up to the screen, never narrower during a batch: the window
    // does not jump from file to file.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int widest = s ? s->availableGeometry().width() - 2 * kScreenMargin - (frameGeometry().width() - width())
                         : kWidth;
    const int wanted = std::min(Width() + needed - room, widest);
    if (wanted <= Width())
        return;
    setSize(wanted, Height());
    if (isVisible())
        placeOverMainWindow();
}

void CPwin::showItem(const QString& name, const QString& typeText, int position)
{
    widenFor(name);
    TextMsg1()->setText(name);
    TextMsg2()->setText(typeText);
    CountText()->setText(engine::photoOfText(position, count_));
    ProgressBar1()->setValue(position);
    if (StopButton()->isEnabled())
        TimeLeftText()->setText(engine::timeLeftText(position - 1, count_, nowMs() - startedMs_));
    // Painted now: the next file may be finished before the event loop
    // gets round to it.
    repaint();
}

void CPwin::end(const engine::BatchTally& tally)
{
    running_ = false;
    if (!engine::summaryWanted(tally, nowMs() - startedMs_)) {
        hide();
        return;
    }
    showSummary(tally);
}

void CPwin::showProgressLines()
{
    for (QWidget* w : std::initializer_list<QWidget*>{TextMsg2(), CountText(), ProgressBar1(), TimeLeftText(),
                                                      StopButton()})
        w->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{SummaryText(), OpenFolderButton(), CloseButton()})
        w->setVisible(false);
    CountText()->setText(QString());
    TimeLeftText()->setText(QString());
    StopButton()->setEnabled(true);
}

void CPwin::showSummary(const engine::BatchTally& tally)
{
    output_ = tally.output;
    TextMsg1()->setText(tally.stopped ? QStringLiteral("Batch stopped") : QStringLiteral("Batch finished"));
    for (QWidget* w : std::initializer_list<QWidget*>{TextMsg2(), CountText(), ProgressBar1(), TimeLeftText(),
                                                      StopButton()})
        w->setVisible(false);
    Label* summary = SummaryText();
    summary->setText(engine::summaryText(tally));
    // Taller for a summary that needs more lines than its place holds, up to the screen.
    const int needed =
        summary->fontMetrics().boundingRect(QRect(0, 0, summary->Width(), 1 << 20), Qt::TextWordWrap, summary->text()).height();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int tallest = s ? s->availableGeometry().height() - 2 * kScreenMargin - (frameGeometry().height() - height())
                          : Height();
    const int wanted = std::min(Height() + needed - summary->Height(), tallest);
    if (wanted > Height())
        setSize(Width(), wanted);
    summary->setVisible(true);
    OpenFolderButton()->setVisible(!output_.isEmpty() && QDir(output_).exists());
    CloseButton()->setVisible(true);
    CloseButton()->setFocus();
    if (isVisible())
        placeOverMainWindow();
}

void CPwin::StopButton_Action()
{
    StopButton()->setEnabled(false);
    TimeLeftText()->setText(QStringLiteral("Stopping…"));
    // Once the photo being put in place is done; the batch ends, and says so.
    if (stop)
        stop();
}

void CPwin::OpenFolderButton_Action()
{
    platform::openFile(output_);
    hide();
}

void CPwin::CloseButton_Action() { hide(); }

void CPwin::closeEvent(QCloseEvent* event)
{
    // The close box would leave the batch running with the main window greyed
    // and nothing to say why. Quit's own close (not spontaneous) still goes
    // through, or closing every window would stop at this one.
    if (running_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

namespace engine::ui {

void installProgressWindow()
{
    services().batchProgress = []() -> BatchProgress* { return CPwin::instance(); };
}

} // namespace engine::ui
