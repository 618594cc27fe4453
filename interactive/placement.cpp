// Placing the marks: the nine presets, the hover letters, the nudge arrows
// and the keys, which the window sees before any focused control.
#include "interactive/interactive_win.h"

#include "platform/failures.h"
#include "settings/model.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstring>

namespace interactive {

namespace {

// The preset letters in code order: q w e over a s d over z x c on the keyboard.
const char kPresetKeys[] = "qazwsxedc";

int presetOfKey(const QString& key)
{
    if (key.size() != 1)
        return -1;
    const char* hit = std::strchr(kPresetKeys, key.at(0).toLower().toLatin1());
    return hit && *hit ? int(hit - kPresetKeys) : -1;
}

bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

} // namespace

// Sees the window's keys before the focused control does, so an arrow
// nudges instead of moving a slider and a letter picks a preset instead of a row.
class InterActiveWin::KeyFilter : public QObject {
public:
    explicit KeyFilter(InterActiveWin* window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat())
                window_->heldArrows_.erase(key->key());
            return false;
        }
        if (isArrow(key->key()))
            window_->heldArrows_.insert(key->key());
        if (!window_->WindowNotOpening || !window_->actsOnKey(platform::ui::keyText(key)))
            return false;
        window_->keyShift_ = key->modifiers().testFlag(Qt::ShiftModifier);
        window_->keyPressEvent(key);
        window_->keyShift_.reset();
        // Accepted, or the key would go on to each parent and act again.
        key->accept();
        return true;
    }

private:
    InterActiveWin* window_;
};

InterActiveWin::InterActiveWin() { installKeyFilter(); }
InterActiveWin::~InterActiveWin() = default;

std::function<Qt::KeyboardModifiers()>& InterActiveWin::modifiersSeam()
{
    static std::function<Qt::KeyboardModifiers()> seam = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return seam;
}

void InterActiveWin::installKeyFilter()
{
    keyFilter_ = std::make_unique<KeyFilter>(this);
    qApp->installEventFilter(keyFilter_.get());
}

bool InterActiveWin::actsOnKey(const QString& key) const
{
    if (!heldArrows_.empty())
        return true;
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    return (code >= 28 && code <= 31) || presetOfKey(key) >= 0;
}

// A custom-placed mark stays put; only the lit preset changes.
bool InterActiveWin::Event_KeyDown(const QString& key)
{
    platform::guard(QStringLiteral("error in Keydown"), [&] {
        if (!WindowNotOpening)
            return;
        const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
        const auto held = [this](int k) { return heldArrows_.count(k) > 0; };
        if (code == 29 || held(Qt::Key_Right))
            MoveRight();
        else if (code == 28 || held(Qt::Key_Left))
            MoveLeft();
        else if (code == 30 || held(Qt::Key_Up))
            MoveUp();
        else if (code == 31 || held(Qt::Key_Down))
            MoveDown();
        else if (const int preset = presetOfKey(key); preset >= 0) {
            lightPreset(preset);
            UpdateScreenInterActive();
        }
    });
    return false;
}

void InterActiveWin::BevelButton1_MouseEnter(BevelButton* member)
{
    const int index = member->Index();
    if (index >= 0 && index < 9)
        ShortCutText()->setText(QString(QChar(kPresetKeys[index])).toUpper());
}

void InterActiveWin::BevelButton1_MouseExit(BevelButton*) { ShortCutText()->setText(QString()); }

void InterActiveWin::BevelButton1_Action(BevelButton* member)
{
    platform::guard(QStringLiteral("Error in BevelButton1 in interactiveWin"), [&] {
        if (!WindowNotOpening)
            return;
        lightPreset(member->Index());
        // The one place the window clears the setup's flags.
        const bool all = AllButton()->Value();
        if (all || Text1button()->Value())
            f1custom = WaterVars::W1Custom = false;
        if (all || text2Button()->Value())
            f2custom = WaterVars::W2Custom = false;
        if (all || Image1button()->Value())
            f3custom = WaterVars::WICustom = false;
        UpdateScreenInterActive();
    });
}

// The radios are read when a preset, a nudge or a render needs them.
void InterActiveWin::Text1button_GotFocus(RadioButton*) {}
void InterActiveWin::Text1button_Action(RadioButton*) {}
void InterActiveWin::text2Button_GotFocus(RadioButton*) {}
void InterActiveWin::text2Button_Action(RadioButton*) {}
void InterActiveWin::Image1button_GotFocus(RadioButton*) {}
void InterActiveWin::Image1button_Action(RadioButton*) {}
void InterActiveWin::AllButton_GotFocus(RadioButton*) {}
void InterActiveWin::AllButton_Action(RadioButton*) {}

void InterActiveWin::UpButton_Action(BevelButton*) { nudgeButton([this] { MoveUp(); }); }
void InterActiveWin::DownButton_Action(BevelButton*) { nudgeButton([this] { MoveDown(); }); }
void InterActiveWin::LeftButton_Action(BevelButton*) { nudgeButton([this] { MoveLeft(); }); }
void InterActiveWin::RightButton_Action(BevelButton*) { nudgeButton([this] { MoveRight(); }); }

void InterActiveWin::nudgeButton(const std::function<void()>& move)
{
    platform::guard(QStringLiteral("Error in UpButton in InterActiveWin"), [&] {
        keyShift_ = modifiersSeam()().testFlag(Qt::ShiftModifier);
        move();
        keyShift_.reset();
    });
}

void InterActiveWin::MoveUp() { nudge(0, -1); }
void InterActiveWin::MoveDown() { nudge(0, 1); }
void InterActiveWin::MoveRight() { nudge(1, 0); }
void InterActiveWin::MoveLeft() { nudge(-1, 0); }

// Nudges that come faster than the preview renders add up and one render
// applies them, so a held arrow never piles up renders.
void InterActiveWin::nudge(int dx, int dy)
{
    if (!WindowNotOpening)
        return;
    if (Text1button()->Value())
        f1custom = true;
    else if (text2Button()->Value())
        f2custom = true;
    else if (Image1button()->Value())
        f3custom = true;
    else
        f1custom = f2custom = f3custom = true;
    const int step = keyShift_.value_or(false) ? 13 : 3;
    TempX += dx * step;
    TempY += dy * step;
    if (nudgeRenderPending_)
        return;
    nudgeRenderPending_ = true;
    QTimer::singleShot(0, this, [this] {
        nudgeRenderPending_ = false;
        if (TempX != 0 || TempY != 0)
            UpdateScreenInterActive();
    });
}

} // namespace interactive
