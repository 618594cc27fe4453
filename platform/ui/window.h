#pragma once
// The base of every window. A window class applies its window set in
// Layout, creates its controls from their sets in CreateControls and binds
// their events to its ControlName_Event methods; build() runs the steps in
// the framework's order and then the Open events. Controls are kept by name
// and array index; resizing the window moves and stretches them by their
// lock flags. Every handler and window event runs in a failure frame.
//
//   class OptionsWindow : public platform::ui::Window {
//   public:
//       static OptionsWindow* instance() { static SingleInstance<OptionsWindow> s; return s.get(); }
//       CheckBox* ScaleBox1() const { return control<CheckBox>("ScaleBox1"); }
//       GroupBox* GroupBoxX(int i) const { return control<GroupBox>("GroupBoxX", i); }
//   protected:
//       void Layout() override { applyWindowSet(WindowSet{.Width = 575, ..., .Title = "x"}); }
//       void CreateControls() override
//       {
//           create(ControlSet(ControlKind::GroupBox, "GroupBoxX", 0).at(20, 16, 535, 83).caption("Scale Images").tab(2).size(12));
//           auto* box = create<CheckBox>(ControlSet(ControlKind::CheckBox, "ScaleBox1").in("GroupBoxX", 0)
//                                            .at(36, 68, 113, 20).caption("Scale images to ").size(12));
//           bind(box->Action, &OptionsWindow::ScaleBox1_Action);
//       }
//       void Event_Open() override;
//   private:
//       void ScaleBox1_Action();                       // or (CheckBox* box) for arrays
//   };
#include "platform/folder_item.h"
#include "platform/ui/control.h"

#include <QHash>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>

class QTimer;

namespace platform::ui {

class Toolbar;
class PushButton;

// The object of the kind's class, not yet part of any window.
std::unique_ptr<Control> makeControl(ControlKind kind);

class Window : public QWidget {
public:
    Window();
    ~Window() override;

    // Layout, CreateControls, tab order, the controls' Open events in creation
    // order, Event_Open; then shows the window when its set says Visible. A
    // failure in Layout or CreateControls leaves build() to the caller.
    void build();
    bool isBuilt() const { return built_; }
    // Closed for good: it waits only to be deleted, and is never shown again.
    bool isEnded() const { return ended_; }

    // The control of that name (and array index), as the framework's
    // _ControlByName and _ControlByNameIndex; null when there is none.
    Control* findControl(const QString& name, qint32 index = kNoIndex) const;
    // The same, cast to its kind; a missing control or one of another kind throws.
    template <class T>
    T* control(const QString& name, qint32 index = kNoIndex) const;
    // All controls in creation order.
    const std::vector<Control*>& controls() const { return controls_; }

    // The content area's size, without the toolbar.
    int Width() const { return contentSize_.width(); }
    int Height() const { return contentSize_.height(); }
    void setSize(int width, int height);
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }
    QSize minimumContentSize() const { return minSize_; }
    QSize maximumContentSize() const { return maxSize_; }
    bool Resizeable() const { return resizeable_; }
    std::optional<PropValue> layoutValue(const char* key) const;

    // Shows the window modally through platform::runModal.
    void ShowModal();
    // Accepts files dropped anywhere on the window (Event_DropObject).
    void acceptFileDrops(bool on) { setAcceptDrops(on); }
    // Accepts drops of one more file type of the file type table; once any
    // type is named, only items of the named types are delivered.
    void AcceptFileDrop(const QString& fileType);
    const QStringList& acceptedFileTypes() const { return dropTypes_; }

    // The window's menu bar, drawn above the toolbar and the content. The
    // window does not own the bar's menus.
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    // The class name that handler names begin with ("OptionsWindow").
    QString className() const;

    // The window's own set, as the framework's property setter applies it.
    void applyWindowSet(QByteArrayView bytes);
    void applyWindowSet(const WindowSet& set) { applyWindowSet(set.bytes()); }

    // Builds one control: the kind's class, the object, its name (and index),
    // its pictures, its text size, its set. The set's events run no handler.
    Control* create(const ControlSet& set);
    template <class T>
    T* create(const ControlSet& set);

    // Binds a control's event to a method of this window: the handler named
    // control, underscore, event. The method takes the event's arguments,
    // with or without the control in front.
    template <class M, class R, class... A>
    void bind(EventSlot<R, A...>& event, M method);
    // bind, after checking that handlerName is the control's name, an
    // underscore and the event's: a table that binds the wrong method fails.
    template <class M, class R, class... A>
    void bindNamed(EventSlot<R, A...>& event, M method, const char* handlerName);

    // Used by controls when their place or parent changes.
    void placeControl(Control& control);
    void positionControl(Control& control);
    void positionControls();

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // True keeps the window open, whoever asked it to close (the user, Quit).
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Resized() {}
    // True keeps the key from its default use (Return pressing the default button).
    virtual bool Event_KeyDown(const QString& /*key*/) { return false; }
    virtual void Event_DropObject(const std::vector<FolderItem>& /*items*/) {}

    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Control* adopt(Control* control, std::unique_ptr<Control> owned, const ControlSet& set);
    template <class F>
    void runEvent(const char* event, F&& body);
    QString handlerName(const Control& control, const char* event) const;
    void layoutChrome();
    void applySizeLimits(QSize content);
    void applyLocks(int dw, int dh);
    void applyTabOrder();
    void focusFirstControl();
    PushButton* buttonWith(bool isDefault) const;
    int toolbarHeight() const;
    int chromeHeight() const;
    std::vector<FolderItem> acceptedItems(const QMimeData* mime) const;
    // Where it opens (window_place.cpp): where the user left it, else by its
    // placement; its frame inside the screen's available area either way.
    void placeOnOpening();
    // Once the window system has placed it: from here on a move or resize
    // that the program did not make is the user's.
    void settlePlace();
    void noteMove(bool spontaneous);
    // Hands a place the user gave it to the keeper.
    void keepPlace();

    QWidget* content_;
    Toolbar* toolbar_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QStringList dropTypes_;
    std::vector<Control*> controls_;
    std::vector<QPointer<QWidget>> tabChain_;
    std::vector<std::unique_ptr<Control>> nonWidgets_;
    QHash<QString, std::vector<Control*>> byName_;
    std::map<QByteArray, PropValue> values_;
    QSize contentSize_{0, 0};
    QSize minSize_{64, 64};
    QSize maxSize_{32000, 32000};
    bool resizeable_ = true;
    bool closeBox_ = true;
    bool visibleAtBuild_ = true;
    bool fullScreen_ = false;
    int placement_ = 0;
    bool placed_ = false;
    bool settled_ = false;
    QSize placedSize_;
    bool movedByUser_ = false;
    QTimer* keepTimer_ = nullptr;
    bool modalShow_ = false;
    bool built_ = false;
    bool ended_ = false;
};

// Deletes every window (each one's handlers fall silent as it goes). The
// application does this before it goes itself.
void deleteAllWindows();

// One window of a class at a time: the open one, or a new one built on first
// use. A closed window has ended even while its deletion is pending (a modal
// loop returns before it is deleted): the next use builds a fresh one.
template <class W>
class SingleInstance {
public:
    // The arguments go to the constructor of a new window only.
    template <class... A>
    W* get(A&&... args)
    {
        if (!current()) {
            auto* w = new W(std::forward<A>(args)...);
            try {
                w->build();
            } catch (...) {
                delete w;
                throw;
            }
            window_ = w;
        }
        return window_;
    }
    W* current() const { return window_ && !window_->isEnded() ? window_.data() : nullptr; }

private:
    QPointer<W> window_;
};

// A modal runner for the application to install: shows the window and waits
// in a local event loop until it is hidden or closed.
void showAndWait(std::function<void()> show);

// ---------------------------------------------------------------------------

template <class T>
T* Window::control(const QString& name, qint32 index) const
{
    Control* c = findControl(name, index);
    if (!c)
        throw std::logic_error(QStringLiteral("%1 has no control %2").arg(className(), parentReference(name, index)).toStdString());
    T* typed = dynamic_cast<T*>(c);
    if (!typed)
        throw std::logic_error(QStringLiteral("%1.%2 is a %3").arg(className(), name, kindName(c->kind())).toStdString());
    return typed;
}

template <class T>
T* Window::create(const ControlSet& set)
{
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    adopt(raw, std::move(owned), set);
    return raw;
}

namespace detail {
template <class M>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
    using type = C;
};

template <class R, class W, class M, class... A>
R invokeHandler(W* self, M method, A&&... args)
{
    if constexpr (std::is_void_v<R>)
        (self->*method)(std::forward<A>(args)...);
    else
        return R((self->*method)(std::forward<A>(args)...));
}

template <class R, class W, class M, class First, class... Rest>
std::function<R(First, Rest...)> handlerCaller(W* self, M method)
{
    if constexpr (std::is_invocable_v<M, W*, First, Rest...>) {
        return [self, method](First first, Rest... rest) -> R {
            return invokeHandler<R>(self, method, first, rest...);
        };
    } else {
        static_assert(std::is_invocable_v<M, W*, Rest...>,
                      "a handler takes the event's arguments, with or without the control in front");
        return [self, method](First, Rest... rest) -> R { return invokeHandler<R>(self, method, rest...); };
    }
}
} // namespace detail

template <class M, class R, class... A>
void Window::bind(EventSlot<R, A...>& event, M method)
{
    using W = typename detail::MemberClass<M>::type;
    auto* self = dynamic_cast<W*>(this);
    if (!self)
        throw std::logic_error("a handler must be a method of the window that binds it");
    event.bind(handlerName(*event.owner(), event.name()), detail::handlerCaller<R, W, M, A...>(self, method));
}

template <class M, class R, class... A>
void Window::bindNamed(EventSlot<R, A...>& event, M method, const char* handlerName)
{
    const QString expected = event.owner()->Name() + QLatin1Char('_') + QLatin1String(event.name());
    if (expected != QLatin1String(handlerName))
        throw std::logic_error(QStringLiteral("%1 bound to %2").arg(expected, QLatin1String(handlerName)).toStdString());
    bind(event, method);
}

} // namespace platform::ui
