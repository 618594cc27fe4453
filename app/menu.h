#pragma once
// The menu bar: File, Edit, QOR Design and Help. One shared instance serves
// the application and the main window. The bar holds names, captions,
// shortcuts and enabling flags only; choosing an item runs the application's
// handler bound to its name, except Quit and the Edit commands, which are the
// platform's own.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace app {

enum class MenuKind { MenuItem, QuitMenuItem, PrefsMenuItem, AppleMenuItem };

class MenuItem {
public:
    explicit MenuItem(MenuKind kind = MenuKind::MenuItem) : kind_(kind) {}
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Set before the item is appended; they never change afterwards.
    QString Name;
    QString Text; // "-" makes a separator
    QString KeyboardShortcut; // "Cmd+" and one character, or empty
    bool AutoEnable = false;

    MenuKind kind() const { return kind_; }
    bool isSeparator() const { return Text == QLatin1String("-"); }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

    // A menu title appended to the bar holds the menu's items.
    void Append(std::unique_ptr<MenuItem> item);
    int Count() const { return int(children_.size()); }
    MenuItem* Item(int index) const { return children_.at(size_t(index)).get(); }
    // The child of that name, letter case ignored; null when there is none.
    MenuItem* Child(const QString& name) const;

    // What Qt shows: the action of an item, the menu of a title.
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_.get(); }

private:
    friend class Menu;
    MenuKind kind_;
    bool enabled_ = true;
    std::vector<std::unique_ptr<MenuItem>> children_;
    QAction* action_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    class Menu* bar_ = nullptr;
};

class Menu : public MenuItem {
public:
    // The shared instance (the accessor `Menu`), built on first use and
    // released when the application object goes.
    static Menu& instance();
    static void release();
    ~Menu() override;

    // Appends a menu title to the bar.
    void Append(std::unique_ptr<MenuItem> title);
    // An item of any menu by name, letter case ignored.
    MenuItem* find(const QString& name) const;

    // The enabling step run whenever the menus are refreshed: auto-enabled
    // items on, the others off, then the application's enabling event, then
    // the Edit items by what the focused control can do.
    void refresh();
    std::function<void()> enableMenuItems;
    // Runs the application's handler bound to the item's name.
    std::function<void(const QString& name)> command;
    // Runs when Quit is chosen, before any window closes.
    std::function<void()> quitting;

    // A bar showing these menus, for a window.
    QMenuBar* makeBar(QWidget* parent);

    // Chooses an item as the user would.
    void choose(MenuItem* item);

private:
    friend class MenuItem;
    Menu();
    void Untitled0();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    // Appends a menu's title item; returns its name.
    QString addTitle(const QString& name, const QString& caption);
    void add(const QString& title, MenuKind kind, const QString& name, bool autoEnable, const QString& text,
             const QString& shortcut);
    void editCommand(const QString& name);
    bool editAvailable(const QString& name) const;
    void attachAction(MenuItem& item, QMenu& menu);

    // The focus hooks of the bars made; a bar may outlive the menus.
    std::vector<QMetaObject::Connection> focusHooks_;
};

} // namespace app
