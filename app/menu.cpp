/*
 * Builds the four menus once, in a single shared tree, and shows that tree in the bar of each
 * window that asks for one. The constructor appends a title before its items, since an item gets
 * its QAction only when its title already has a QMenu. A click goes from the QAction to choose,
 * which handles Quit and the Edit commands itself and passes the name of another item to the
 * command callback. Enabled states are worked out afresh by refresh, which runs when a menu is
 * about to show, when the focus moves and when a bar is made.
 */
#include "app/menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace app {

namespace {

// Both instance and release reach the owning pointer through this function. After a release it is
// null, so a later instance call would build a new tree.
std::unique_ptr<Menu>& shared()
{
    static std::unique_ptr<Menu> menu;
    return menu;
}

// "Cmd+N" becomes "Ctrl+N", which Qt reads as the Command key on macOS and as Control elsewhere.
// An empty text gives an empty sequence, which means no shortcut.
QKeySequence shortcutFor(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString keys = text;
    keys.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
    return QKeySequence(keys);
}

// A new Edit command needs its name here, in the list in refresh and in editCommand. It also needs
// a case in editAvailable, unless it requires a selection in an editable field, which is the
// fallback there.
bool isEditItem(const QString& name)
{
    static const QStringList names{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

// MenuItem -------------------------------------------------------------------

MenuItem::~MenuItem() = default;

// An item carries an action and a title carries a menu, so one of the two is switched. Before the
// item is appended neither exists, and only the flag is kept.
void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
    if (action_)
        action_->setEnabled(on);
    if (menu_)
        menu_->menuAction()->setEnabled(on);
}

// Looks at direct children only, and the first match wins, so names should differ within a menu.
MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& c : children_)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    // The action is attached while the item is still held here, because the move below empties the
    // pointer. The bar object itself has neither pointer set, so appending a title to it creates
    // no action.
    if (bar_ && menu_)
        bar_->attachAction(*item, *menu_);
    item->bar_ = bar_;
    children_.push_back(std::move(item));
}

// Menu -----------------------------------------------------------------------

Menu& Menu::instance()
{
    if (!shared()) {
        shared().reset(new Menu);
        // Its menus are widgets: they go before the application does.
        qAddPostRoutine(&Menu::release);
    }
    return *shared();
}

void Menu::release() { shared().reset(); }

// The hooks' lambdas capture this object. Left connected, a bar that outlives the menus would call
// refresh on a destroyed object at the next focus change.
Menu::~Menu()
{
    for (const QMetaObject::Connection& hook : focusHooks_)
        QObject::disconnect(hook);
}

Menu::Menu()
{
    Untitled0();
    Untitled2();
    Untitled3();
    Untitled4();
}

void Menu::Append(std::unique_ptr<MenuItem> title)
{
    // Taken before the move, which leaves title empty. The base Append copies the bar's own null
    // bar_ into the title, so bar_ is set again afterwards; without it, items added later would
    // get no action.
    MenuItem* added = title.get();
    MenuItem::Append(std::move(title));
    added->bar_ = this;
    added->menu_ = std::make_unique<QMenu>(added->Text);
    added->menu_->menuAction()->setObjectName(added->Name);
    QObject::connect(added->menu_.get(), &QMenu::aboutToShow, added->menu_.get(), [this] { refresh(); });
}

void Menu::attachAction(MenuItem& item, QMenu& menu)
{
    // A separator shows no caption: some styles would draw the "-".
    QAction* action = item.isSeparator() ? menu.addSeparator() : menu.addAction(item.Text);
    action->setObjectName(item.Name);
    if (!item.isSeparator()) {
        action->setShortcut(shortcutFor(item.KeyboardShortcut));
        // Like an application menu: the commands answer in every window.
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setMenuRole(QAction::NoRole);
        // The address stays valid after the item moves into children_, since only the owning
        // pointer moves, not the object.
        MenuItem* chosen = &item;
        QObject::connect(action, &QAction::triggered, action, [this, chosen] { choose(chosen); });
    }
    item.action_ = action;
    // Brings the action in line with the flag at once, so a shortcut is not live before the first
    // refresh.
    item.setEnabled(item.AutoEnable);
}

// AutoEnable false does not grey a title: refresh resets only the items below titles, and a title
// starts enabled.
QString Menu::addTitle(const QString& name, const QString& caption)
{
    auto title = std::make_unique<MenuItem>();
    title->Name = name;
    title->AutoEnable = false;
    title->Text = caption;
    Append(std::move(title));
    return name;
}

// The title must have been added first, as the result of Child is used without a null check. This
// Append is the one in MenuItem, so the item joins the title and not the bar.
void Menu::add(const QString& title, MenuKind kind, const QString& name, bool autoEnable, const QString& text,
               const QString& shortcut)
{
    auto item = std::make_unique<MenuItem>(kind);
    item->Name = name;
    item->AutoEnable = autoEnable;
    item->Text = text;
    if (text != QLatin1String("-"))
        item->KeyboardShortcut = shortcut;
    // Each item goes to the menu found by its title's name.
    Child(title)->Append(std::move(item));
}

void Menu::Untitled0()
{
    const QString t = addTitle(QStringLiteral("UntitledMenu5"), QStringLiteral("File"));
    add(t, MenuKind::MenuItem, "FileNew", false, "&New Setup", "Cmd+N");
    add(t, MenuKind::MenuItem, "FileSave", false, "&Save Setup", "Cmd+S");
    add(t, MenuKind::MenuItem, "FileLoad", false, "&Load Setup", "Cmd+L");
    add(t, MenuKind::MenuItem, "UntitledMenu6", false, "-", {});
    add(t, MenuKind::QuitMenuItem, "FileQuit", true, "Quit", "Cmd+Q");
}

void Menu::Untitled2()
{
    const QString t = addTitle(QStringLiteral("UntitledMenu3"), QStringLiteral("Edit"));
    add(t, MenuKind::MenuItem, "EditUndo", false, "Undo", "Cmd+Z");
    add(t, MenuKind::MenuItem, "UntitledMenu4", false, "-", {});
    add(t, MenuKind::MenuItem, "EditCut", false, "Cut", "Cmd+X");
    add(t, MenuKind::MenuItem, "EditCopy", false, "&Copy", "Cmd+C");
    add(t, MenuKind::MenuItem, "EditPaste", false, "Paste", "Cmd+V");
    add(t, MenuKind::MenuItem, "EditClear", false, "Clear", {});
    add(t, MenuKind::MenuItem, "EditSelectAll", false, "Select All", "Cmd+A");
    add(t, MenuKind::MenuItem, "UntitledSeparator", true, "-", {});
    add(t, MenuKind::PrefsMenuItem, "PreferencesMenu", true, "Preferences", "Cmd+,");
}

void Menu::Untitled3()
{
    const QString t = addTitle(QStringLiteral("QOR"), QStringLiteral("QOR Design"));
    add(t, MenuKind::MenuItem, "QORHome", true, "Visit us Online", {});
    add(t, MenuKind::MenuItem, "QORSupport", true, "Online Support", {});
    add(t, MenuKind::MenuItem, "QORDownloads", true, "Updates and Downloads", {});
}

void Menu::Untitled4()
{
    const QString t = addTitle(QStringLiteral("UntitledMenu0"), QStringLiteral("Help"));
    add(t, MenuKind::MenuItem, "HelpBuiltinHelp", true, "Built in Help", "Cmd+?");
    add(t, MenuKind::MenuItem, "UntitledMenu2", false, "-", {});
    add(t, MenuKind::MenuItem, "HelpRequestNewFeature", true, "Request New Feature", {});
    add(t, MenuKind::MenuItem, "HelpSubmitaBug", true, "Submit Bug", {});
    add(t, MenuKind::MenuItem, "HelpSendComment", true, "Send Comment", {});
    add(t, MenuKind::MenuItem, "UntitledMenu1", true, "-", {});
    add(t, MenuKind::MenuItem, "HelpCheckforupdates", true, "Check for Updates", {});
    add(t, MenuKind::AppleMenuItem, "AppleAbout", true, "About Stampwell...", {});
}

// Searches below each title in bar order and not the titles themselves, so "QOR" finds nothing
// while "QORHome" finds its item.
MenuItem* Menu::find(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (MenuItem* found = Item(i)->Child(name))
            return found;
    return nullptr;
}

// The order matters: the reset clears what the last run left, the callback then adjusts it, and
// the Edit items come last. That last step only switches on, so an unavailable Edit command stays
// off because its AutoEnable is false.
void Menu::refresh()
{
    for (int i = 0; i < Count(); ++i) {
        MenuItem* title = Item(i);
        for (int k = 0; k < title->Count(); ++k)
            title->Item(k)->setEnabled(title->Item(k)->AutoEnable);
    }
    if (enableMenuItems)
        enableMenuItems();
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        if (editAvailable(QLatin1String(name)))
            find(QLatin1String(name))->setEnabled(true);
}

QMenuBar* Menu::makeBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    for (int i = 0; i < Count(); ++i)
        bar->addMenu(Item(i)->menu());
    // Shortcuts work without the menu being opened, so the enabled states
    // follow the focus too.
    std::erase_if(focusHooks_, [](const QMetaObject::Connection& hook) { return !hook; });
    // The bar is the context object, so Qt drops the connection when the bar is destroyed. The
    // line before removes such dead entries, which keeps the list from growing as windows come and
    // go.
    focusHooks_.push_back(QObject::connect(qApp, &QApplication::focusChanged, bar, [this] { refresh(); }));
    refresh();
    return bar;
}

void Menu::choose(MenuItem* item)
{
    if (!item || item->isSeparator())
        return;
    if (item->kind() == MenuKind::QuitMenuItem) {
        // Before any window goes: what must end with the program ends while
        // its windows still show.
        if (quitting)
            quitting();
        QApplication::closeAllWindows();
        return;
    }
    if (isEditItem(item->Name)) {
        editCommand(item->Name);
        return;
    }
    if (command)
        command(item->Name);
}

// The platform's text editing on the focused field.
bool Menu::editAvailable(const QString& name) const
{
    // With no focused widget both casts give null and the answer is false. Cut and Clear have no
    // test of their own and reach the last return of their branch: in a read-only field with
    // selected text, Copy is offered but Cut and Clear are not.
    QWidget* focus = QApplication::focusWidget();
    const bool select = name.compare(QLatin1String("EditSelectAll"), Qt::CaseInsensitive) == 0;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (select)
            return !line->text().isEmpty();
        if (name.compare(QLatin1String("EditUndo"), Qt::CaseInsensitive) == 0)
            return line->isUndoAvailable();
        if (name.compare(QLatin1String("EditPaste"), Qt::CaseInsensitive) == 0)
            return !line->isReadOnly();
        if (name.compare(QLatin1String("EditCopy"), Qt::CaseInsensitive) == 0)
            return line->hasSelectedText();
        return line->hasSelectedText() && !line->isReadOnly();
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (select)
            return !text->document()->isEmpty();
        if (name.compare(QLatin1String("EditUndo"), Qt::CaseInsensitive) == 0)
            return text->document()->isUndoAvailable();
        if (name.compare(QLatin1String("EditPaste"), Qt::CaseInsensitive) == 0)
            return !text->isReadOnly();
        if (name.compare(QLatin1String("EditCopy"), Qt::CaseInsensitive) == 0)
            return text->textCursor().hasSelection();
        return text->textCursor().hasSelection() && !text->isReadOnly();
    }
    return false;
}

// Looks up the focused widget again, since it may have changed since the last refresh. In another
// kind of widget the command does nothing.
void Menu::editCommand(const QString& name)
{
    QWidget* focus = QApplication::focusWidget();
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (is("EditUndo")) line->undo();
        else if (is("EditCut")) line->cut();
        else if (is("EditCopy")) line->copy();
        else if (is("EditPaste")) line->paste();
        else if (is("EditClear")) line->del();
        else if (is("EditSelectAll")) line->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (is("EditUndo")) text->undo();
        else if (is("EditCut")) text->cut();
        else if (is("EditCopy")) text->copy();
        else if (is("EditPaste")) text->paste();
        else if (is("EditClear")) text->textCursor().removeSelectedText();
        else if (is("EditSelectAll")) text->selectAll();
    }
}

} // namespace app
