/*
 * Builds windows from property sets and runs them: makes controls, files them by name and index,
 * lays them out under the menu bar and toolbar, and turns Qt's events into the window class's
 * handlers. build() drives the opening, with Layout before CreateControls, since the controls are
 * placed for the size that the window set declares. Sizes are kept for the content area alone;
 * setSize adds the height of the bars, and layoutChrome takes it off again and passes each change
 * to the controls through their locks.
 */
#include "platform/ui/window.h"

#include "platform/dialogs.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/nonvisual.h"
#include "platform/ui/panels.h"
#include "platform/ui/placement.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/shape_controls.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/toolbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>

namespace platform::ui {

std::unique_ptr<Control> makeControl(ControlKind kind)
{
    switch (kind) {
    case ControlKind::BevelButton:
        return std::make_unique<BevelButton>();
    case ControlKind::Canvas:
        return std::make_unique<Canvas>();
    case ControlKind::CheckBox:
        return std::make_unique<CheckBox>();
    case ControlKind::GroupBox:
        return std::make_unique<GroupBox>();
    case ControlKind::HTTPSocket:
        return std::make_unique<HTTPSocket>();
    case ControlKind::Label:
        return std::make_unique<Label>();
    case ControlKind::Line:
        return std::make_unique<Line>();
    case ControlKind::Listbox:
        return std::make_unique<Listbox>();
    case ControlKind::PagePanel:
        return std::make_unique<PagePanel>();
    case ControlKind::PopupMenu:
        return std::make_unique<PopupMenu>();
    case ControlKind::ProgressBar:
        return std::make_unique<ProgressBar>();
    case ControlKind::PushButton:
        return std::make_unique<PushButton>();
    case ControlKind::RadioButton:
        return std::make_unique<RadioButton>();
    case ControlKind::Rectangle:
        return std::make_unique<Rectangle>();
    case ControlKind::ScrollBar:
        return std::make_unique<ScrollBar>();
    case ControlKind::Separator:
        return std::make_unique<Separator>();
    case ControlKind::Slider:
        return std::make_unique<Slider>();
    case ControlKind::TabPanel:
        return std::make_unique<TabPanel>();
    case ControlKind::TextArea:
        return std::make_unique<TextArea>();
    case ControlKind::TextField:
        return std::make_unique<TextField>();
    case ControlKind::Timer:
        return std::make_unique<Timer>();
    case ControlKind::Toolbar:
        return std::make_unique<Toolbar>();
    case ControlKind::Window:
        break;
    }
    // Reached for the Window kind, which leaves the switch by its break, and for a value outside
    // the enumeration.
    throw std::logic_error("a window is not a control");
}

namespace {

// Makes the keys of byName_, so both filing and lookup must go through it; "OKButton" and
// "okbutton" then share one entry.
QString fold(const QString& name) { return name.toCaseFolded(); }

bool isContainer(const Control* c)
{
    return c->kind() == ControlKind::GroupBox || c->kind() == ControlKind::TabPanel ||
           c->kind() == ControlKind::PagePanel;
}

Qt::WindowFlags flagsFor(int frame, bool close, bool minimise, bool maximise)
{
    Qt::WindowFlags f;
    switch (frame) {
    case 1: // movable modal
    case 2: // modal dialog
    case 8: // sheet
    case 11: // modeless dialog
        f = Qt::Dialog;
        break;
    case 3: // floating
        f = Qt::Tool;
        break;
    case 7: // global floating
        f = Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    case 4: // plain box
    case 5: // shadowed box
        f = Qt::Dialog | Qt::FramelessWindowHint;
        break;
    default: // document and its variants
        f = Qt::Window;
        break;
    }
    // CustomizeWindowHint turns off Qt's default title bar hints, so the close, minimise and
    // maximise buttons appear just where the flags below ask for them.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (close)
        f |= Qt::WindowCloseButtonHint;
    if (minimise)
        f |= Qt::WindowMinimizeButtonHint;
    if (maximise)
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

} // namespace

Window::Window() : content_(new QWidget(this))
{
    installFonts();
    // Qt deletes the window after an accepted close, so a window must be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    content_->setObjectName(QStringLiteral("content"));
    // Ctrl+W closes a window as its close box does, whichever control holds
    // the keyboard; the main window's close box ends the program, which is
    // Quit's to do.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    QObject::connect(closeKey, &QShortcut::activated, this, [this] {
        if (closeBox_ && isVisible() && this != mainWindow())
            close();
    });
}

Window::~Window()
{
    // The window class's handlers are gone with it: focus and value events
    // that Qt sends while the widgets are taken down must run none of them.
    for (Control* c : controls_)
        c->silenced_ = true;
    // Destroys the controls that have no widget while the window's other members still exist.
    // Those with widgets go later, with their Qt parents, in QWidget's destructor.
    nonWidgets_.clear();
}

void deleteAllWindows()
{
    // The list is complete before the first deletion, since deleting one window can take others
    // with it; their pointers then read null, and deleting null does nothing.
    std::vector<QPointer<Window>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget))
            windows.emplace_back(window);
    for (const QPointer<Window>& window : windows)
        delete window.data(); // null once its owner took it along
}

// Uses the object's dynamic type, so it gives the derived class's name once that class's
// constructor is running. "app::OptionsWindow" has its last "::" at 3 and yields the text from 5,
// "OptionsWindow".
QString Window::className() const
{
    const QString full = typeName(typeid(*this));
    const qsizetype colon = full.lastIndexOf(QStringLiteral("::"));
    return colon < 0 ? full : full.mid(colon + 2);
}

// Gives names such as "OptionsWindow.ScaleBox1_Action", the label under which bind() attaches a
// handler.
QString Window::handlerName(const Control& control, const char* event) const
{
    return className() + QLatin1Char('.') + control.Name() + QLatin1Char('_') + QLatin1String(event);
}

template <class F>
void Window::runEvent(const char* event, F&& body)
{
    runHandler(className() + QLatin1Char('.') + QLatin1String(event), std::forward<F>(body));
}

void Window::build()
{
    installFonts();
    Layout();
    CreateControls();
    // The controls are placed for the declared size; where the limits made
    // the window another size (a height under the minimum), they follow it
    // by their locks as on a resize.
    const auto declared = [this](const char* key, int size) {
        // For example, a declared height of 40 under a minimum of 64 leaves contentSize_ at 64.
        // The difference of 24 goes to applyLocks, and a control locked to the bottom alone moves
        // down by 24.
        const auto v = layoutValue(key);
        return v ? std::get<qint32>(*v) : size;
    };
    const QSize laidOut(declared("Width", contentSize_.width()), declared("Height", contentSize_.height()));
    if (laidOut != contentSize_)
        applyLocks(contentSize_.width() - laidOut.width(), contentSize_.height() - laidOut.height());
    applyTabOrder();
    // An Open handler may create controls, which would upset a loop over controls_ itself.
    // Controls added that way are not in the copy and get no Open event from this loop.
    const std::vector<Control*> created = controls_;
    for (Control* c : created)
        c->raiseOpen();
    runEvent("Event_Open", [this] { Event_Open(); });
    // Set after Event_Open, so size changes made up to here move the controls but raise no
    // Event_Resized.
    built_ = true;
    if (visibleAtBuild_) {
        if (fullScreen_)
            showFullScreen();
        else
            show();
    }
}

// Controls ------------------------------------------------------------------

Control* Window::findControl(const QString& name, qint32 index) const
{
    const auto it = byName_.constFind(fold(name));
    if (it == byName_.constEnd())
        return nullptr;
    // The members of a control array share a name and differ by index; a control outside an array
    // is found under kNoIndex.
    for (Control* c : *it)
        if (c->index_ == index)
            return c;
    return nullptr;
}

Control* Window::create(const ControlSet& set)
{
    std::unique_ptr<Control> owned = makeControl(set.kind());
    Control* raw = owned.get();
    return adopt(raw, std::move(owned), set);
}

// Takes a new control into the window. Both checks come before anything is changed, so a refused
// control is destroyed with owned and the window stays as it was.
Control* Window::adopt(Control* control, std::unique_ptr<Control> owned, const ControlSet& set)
{
    if (control->kind() != set.kind())
        throw std::logic_error(QStringLiteral("%1: a %2 made from a %3 set")
                                   .arg(set.name(), kindName(control->kind()), kindName(set.kind()))
                                   .toStdString());
    if (findControl(set.name(), set.index()))
        throw std::logic_error(
            QStringLiteral("%1 made twice").arg(parentReference(set.name(), set.index())).toStdString());

    control->window_ = this;
    control->name_ = set.name();
    control->index_ = set.index();
    if (QWidget* w = control->widget()) {
        owned.release(); // the Qt parent owns it from here
        if (control->kind() == ControlKind::Toolbar) {
            toolbar_ = static_cast<Toolbar*>(control);
            w->setParent(this);
        } else {
            w->setParent(content_);
        }
    } else {
        nonWidgets_.push_back(std::move(owned));
    }
    // Listed before its pictures and set are applied, so findControl already finds the control
    // while they take effect.
    controls_.push_back(control);
    byName_[fold(set.name())].push_back(control);

    if (set.iconSource())
        if (auto* bevel = dynamic_cast<BevelButton*>(control))
            bevel->setIcon(set.iconSource()());
    if (set.backdropSource())
        if (auto* canvas = dynamic_cast<Canvas*>(control))
            canvas->setBackdrop(set.backdropSource()());
    if (set.textSize())
        control->setTextSize(*set.textSize());
    applyPropertySet(*control, set.bytes());
    if (control == toolbar_) {
        // The toolbar stands above the content, which keeps its size.
        setSize(contentSize_.width(), contentSize_.height());
    }
    return control;
}

// Gives the widget its Qt parent: the content area, or the host that the named parent offers for
// the control's tab page. The parent must have been created already, as it is looked up by name
// here; c.parent_ changes only once a host is found.
void Window::placeControl(Control& c)
{
    QWidget* w = c.widget();
    if (!w || c.kind() == ControlKind::Toolbar)
        return;
    Control* parent = nullptr;
    QWidget* host = content_;
    if (!c.initialParent_.isEmpty()) {
        const auto [name, index] = splitParentReference(c.initialParent_);
        parent = findControl(name, index);
        if (!parent)
            throw PropertySetError(
                QStringLiteral("the parent %1 of %2 is not there").arg(c.initialParent_, c.name_).toStdString());
        host = parent->childHost(c.tabPanelIndex_);
        if (!host)
            throw PropertySetError(
                QStringLiteral("%1 cannot hold %2").arg(c.initialParent_, c.name_).toStdString());
    }
    c.parent_ = parent;
    // Qt hides a widget whose parent is set, so one already in the right place is left alone.
    if (w->parentWidget() != host)
        w->setParent(host);
}

void Window::positionControl(Control& c)
{
    QWidget* w = c.widget();
    if (!w || c.kind() == ControlKind::Toolbar)
        return;
    // Places are window coordinates; Qt wants them relative to the parent.
    const QPoint origin = c.parent_ ? c.parent_->bounds_.topLeft() : QPoint(0, 0);
    // A control at 36, 68 in a group box at 20, 16 is passed on at 16, 52, as both places are
    // measured from the window's content.
    w->setGeometry(c.widgetRect(c.bounds_.translated(-origin)));
}

void Window::positionControls()
{
    for (Control* c : controls_)
        positionControl(*c);
}

// Adjusts each control to a content area grown by dw and dh, or shrunk where they are negative.
// With dw at 30, a control 100 wide that is locked left and right becomes 130 wide, one locked
// right alone moves 30 to the right, and one without the right lock stays.
void Window::applyLocks(int dw, int dh)
{
    for (Control* c : controls_) {
        if (!c->widget() || c->kind() == ControlKind::Toolbar)
            continue;
        QRect r = c->bounds_;
        if (dw) {
            if (c->LockLeft() && c->LockRight())
                r.setWidth(std::max(0, r.width() + dw));
            else if (c->LockRight())
                r.translate(dw, 0);
        }
        if (dh) {
            if (c->LockTop() && c->LockBottom())
                r.setHeight(std::max(0, r.height() + dh));
            else if (c->LockBottom())
                r.translate(0, dh);
        }
        c->bounds_ = r;
    }
    // Done after the loop, because a control's place in Qt is worked out from its parent's bounds,
    // which must have been updated first.
    positionControls();
}

// Walks the controls parent by parent. With field A at tab 0, a group at 1 holding B and C, and
// button D at 2, the chain is A, B, C, D; tab numbers are compared among the controls of one
// parent.
void Window::applyTabOrder()
{
    std::vector<QWidget*> chain;
    const auto collect = [&](const auto& self, Control* parent) -> void {
        std::vector<Control*> members;
        for (Control* c : controls_)
            if (c->parent_ == parent && c->widget() && c->kind() != ControlKind::Toolbar)
                members.push_back(c);
        // The stable sort keeps controls with equal tab numbers in creation order.
        std::stable_sort(members.begin(), members.end(),
                         [](const Control* a, const Control* b) { return a->tabIndex_ < b->tabIndex_; });
        for (Control* c : members) {
            if (auto* tabs = dynamic_cast<TabPanel*>(c))
                chain.push_back(tabs->tabBar()); // Tab reaches the tabs before their page
            if (isContainer(c))
                self(self, c); // a group's members take their turn at the group's place
            else if (c->widget()->focusPolicy() & Qt::TabFocus)
                chain.push_back(c->widget());
        }
    };
    collect(collect, nullptr);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Kept for focusFirstControl in guarded pointers, which turn null when a widget is deleted.
    tabChain_.assign(chain.begin(), chain.end());
}

namespace {
// The controls that take typing: text fields, text areas and lists.
bool takesTyping(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}
} // namespace

// A window opens with the keyboard on its first text or list control in tab
// order, else on its first control; one that chose its own keeps it.
void Window::focusFirstControl()
{
    if (focusWidget())
        return;
    QWidget* first = nullptr;
    for (const QPointer<QWidget>& w : tabChain_) {
        // Visibility is asked relative to the window, so a control on a hidden tab page is passed
        // over.
        if (!w || !w->isVisibleTo(this) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (takesTyping(w)) {
            first = w;
            break;
        }
        // The first usable control is a fallback and the search goes on: with a button, a check
        // box and a text field in that order, the text field gets the keyboard.
        if (!first)
            first = w;
    }
    if (first)
        first->setFocus(Qt::ActiveWindowFocusReason);
}

// Window set and size ---------------------------------------------------------

std::optional<PropValue> Window::layoutValue(const char* key) const
{
    // A key that the window kind does not know and a key that no set has given both yield nothing,
    // which lets the callers use their defaults.
    const KindKey* k = findKey(ControlKind::Window, key);
    if (!k)
        return std::nullopt;
    const auto it = values_.find(QByteArray(k->name));
    return it == values_.end() ? std::nullopt : std::optional<PropValue>(it->second);
}

// Merges the set into values_ and then applies everything from there. A second set therefore
// changes what it names and leaves earlier values standing; the defaults serve keys that were
// never given.
void Window::applyWindowSet(QByteArrayView bytes)
{
    const std::vector<PropEntry> entries = decodeSet(ControlKind::Window, bytes);
    SetApplication quiet;
    for (const PropEntry& e : entries)
        values_[QByteArray(e.property->name)] = e.value;
    const auto i32 = [&](const char* key, int fallback) {
        const auto v = layoutValue(key);
        return v ? std::get<qint32>(*v) : fallback;
    };
    const auto flag = [&](const char* key, bool fallback) {
        const auto v = layoutValue(key);
        return v ? std::get<bool>(*v) : fallback;
    };

    if (const auto v = layoutValue("Title"))
        setWindowTitle(std::get<QString>(*v));
    resizeable_ = flag("Resizeable", true);
    closeBox_ = flag("CloseButton", true);
    minSize_ = QSize(std::max(0, i32("MinWidth", 64)), std::max(0, i32("MinHeight", 64)));
    // A maximum below the minimum is raised to it: a MinWidth of 300 with a MaxWidth of 200 gives
    // 300 for both. The height stops 100 short of Qt's limit, which leaves room for the bars that
    // applySizeLimits adds.
    maxSize_ = QSize(std::clamp(i32("MaxWidth", 32000), minSize_.width(), QWIDGETSIZE_MAX),
                     std::clamp(i32("MaxHeight", 32000), minSize_.height(), QWIDGETSIZE_MAX - 100));
    const Qt::WindowFlags flags = flagsFor(i32("Frame", 0), flag("CloseButton", true), flag("MinimizeButton", true),
                                           flag("MaximizeButton", true) && resizeable_);
    // Changing the flags hides a window that is on screen, so it is done only when they differ.
    if (windowFlags() != flags)
        setWindowFlags(flags);
    if (flag("HasBackColor", false)) {
        const auto c = layoutValue("BackColor");
        QPalette p = content_->palette();
        p.setColor(QPalette::Window, toQColor(c ? std::get<Colour>(*c) : Colour(0xFFFFFF)));
        content_->setPalette(p);
        content_->setAutoFillBackground(true);
    }
    visibleAtBuild_ = flag("Visible", true);
    fullScreen_ = flag("FullScreen", false);
    placement_ = i32("Placement", 0);
    // Comes last because setSize works with the limits and resizeable_ set above.
    setSize(i32("Width", contentSize_.width()), i32("Height", contentSize_.height()));
}

// Uses the size hint, which is there before the toolbar has been laid out.
int Window::toolbarHeight() const { return toolbar_ ? toolbar_->sizeHint().height() : 0; }

int Window::chromeHeight() const
{
    // A native menu bar lies outside the window and takes no height from it.
    return toolbarHeight() + (menuBar_ && !menuBar_->isNativeMenuBar() ? menuBar_->sizeHint().height() : 0);
}

void Window::setMenuBar(QMenuBar* bar)
{
    if (menuBar_ == bar)
        return;
    // The previous bar is deleted here and the new one becomes a child of the window. Null removes
    // the bar, and the window shrinks by its height.
    delete menuBar_;
    menuBar_ = bar;
    if (bar)
        bar->setParent(this);
    // The content keeps its size; the window grows by the bar.
    setSize(contentSize_.width(), contentSize_.height());
}

// The stored limits are for the content, while Qt's are for the whole window: a minimum of 64
// under a toolbar 50 high becomes 114. A window that cannot be resized has its limits fixed to the
// wanted size.
void Window::applySizeLimits(QSize content)
{
    const int tb = chromeHeight();
    if (!resizeable_) {
        setFixedSize(content.width(), content.height() + tb);
        return;
    }
    setMinimumSize(minSize_.width(), minSize_.height() + tb);
    setMaximumSize(maxSize_.width(), maxSize_.height() + tb);
}

void Window::setSize(int width, int height)
{
    const QSize wanted(std::max(0, width), std::max(0, height));
    // The limits must be renewed before the resize, or a window of fixed size would be held at its
    // old size.
    applySizeLimits(wanted);
    // The limits may change the size; the controls follow what it becomes.
    resize(wanted.width(), wanted.height() + chromeHeight());
    // Qt holds back the resize event of a hidden window until it is shown, so the layout is
    // brought up to date here.
    layoutChrome();
}

// Stacks the menu bar, toolbar and content from the top. In a window 472 high with a menu bar of
// 22 and a toolbar of 50, the content starts at 72 and is 400 high.
void Window::layoutChrome()
{
    const int tb = toolbarHeight();
    const int mb = chromeHeight() - tb;
    if (menuBar_ && mb > 0)
        menuBar_->setGeometry(0, 0, width(), mb);
    if (toolbar_)
        toolbar_->setGeometry(0, mb, width(), tb);
    content_->setGeometry(0, mb + tb, width(), height() - mb - tb);
    const QSize now(width(), height() - mb - tb);
    // setSize and resizeEvent can both arrive here for one change; the second finds the size
    // unchanged, so the locks are not applied twice.
    if (now == contentSize_)
        return;
    const QSize old = contentSize_;
    // Stored before the locks and the handler run, so a setSize call from Event_Resized measures
    // its change from the new size.
    contentSize_ = now;
    applyLocks(now.width() - old.width(), now.height() - old.height());
    if (built_)
        runEvent("Event_Resized", [this] { Event_Resized(); });
}

// Events ---------------------------------------------------------------------

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    noteMove(event->spontaneous());
    layoutChrome();
}

void Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // focus and place are then left as they are.
    if (event->spontaneous())
        return;
    focusFirstControl();
    // Placement happens on the first showing alone, so a window hidden and shown again is not
    // placed anew.
    if (!placed_) {
        placed_ = true;
        placeOnOpening();
    }
    placedSize_ = size();
    // The guarded pointer covers a window deleted before the callback runs.
    whenOnScreen(this, [self = QPointer<Window>(this)] {
        if (self)
            self->settlePlace();
    });
}

void Window::closeEvent(QCloseEvent* event)
{
    bool keep = false;
    runEvent("Event_CancelClose", [&] { keep = Event_CancelClose(); });
    if (keep) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Qt deletes it once the events under way are done.
    if (event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose))
        ended_ = true;
    runEvent("Event_Close", [this] { Event_Close(); });
}

// Returns the first match in creation order, or null. A button that is hidden or disabled does not
// answer to Return or Escape.
PushButton* Window::buttonWith(bool isDefault) const
{
    for (Control* c : controls_) {
        auto* b = dynamic_cast<PushButton*>(c);
        if (b && (isDefault ? b->Default() : b->Cancel()) && b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

// Event_KeyDown has the first say. If it declines, Return or Enter clicks the default button and
// Escape the cancel button; without such a button the key goes to Qt's own handling.
void Window::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    const QString key = keyText(event);
    runEvent("Event_KeyDown", [&] { handled = Event_KeyDown(key); });
    if (handled) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (PushButton* b = enter ? buttonWith(true) : event->key() == Qt::Key_Escape ? buttonWith(false) : nullptr) {
        b->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::AcceptFileDrop(const QString& fileType)
{
    // Types are compared without regard to case, so naming one twice adds it once.
    if (!dropTypes_.contains(fileType, Qt::CaseInsensitive))
        dropTypes_.append(fileType);
    setAcceptDrops(true);
}

// Skips URLs that are not local files. While no type has been named, every local file passes.
std::vector<FolderItem> Window::acceptedItems(const QMimeData* mime) const
{
    std::vector<FolderItem> items;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        FolderItem item(url.toLocalFile());
        if (dropTypes_.isEmpty() || dropTypes_.contains(item.Type(), Qt::CaseInsensitive))
            items.push_back(std::move(item));
    }
    return items;
}

void Window::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the drop only if the drag was accepted here. One fitting item is enough;
    // dropEvent filters again, so the handler receives just those that fit.
    if (event->mimeData()->hasUrls() && !acceptedItems(event->mimeData()).empty())
        event->acceptProposedAction();
}

void Window::dropEvent(QDropEvent* event)
{
    const std::vector<FolderItem> items = acceptedItems(event->mimeData());
    if (items.empty())
        return;
    event->acceptProposedAction();
    runEvent("Event_DropObject", [&] { Event_DropObject(items); });
}

void Window::ShowModal()
{
    // Qt takes a new modality only while the window is hidden: a window that
    // its build showed would otherwise stay modeless, and the wait for it
    // would end at once.
    if (isVisible() && windowModality() != Qt::ApplicationModal)
        hide();
    setWindowModality(Qt::ApplicationModal);
    modalShow_ = true;
    platform::runModal([this] {
        show();
        raise();
        activateWindow();
    });
}

void showAndWait(std::function<void()> show)
{
    if (show)
        show();
    // Looked up after show() has run, since that is what makes the window modal. With no visible
    // modal widget there is nothing to wait for, and the call returns at once.
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    QEventLoop loop;
    struct Watch : QObject {
        QEventLoop* loop;
        explicit Watch(QEventLoop* l) : loop(l) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                loop->quit();
            // Returning false lets the event go on to the window, so the filter watches without
            // holding anything back.
            return false;
        }
    } watch(&loop);
    modal->installEventFilter(&watch);
    // Ends the wait as well when the window is deleted, which also turns the guarded pointer null
    // for the check after the loop.
    QObject::connect(modal, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (modal)
        modal->removeEventFilter(&watch);
}

} // namespace platform::ui
