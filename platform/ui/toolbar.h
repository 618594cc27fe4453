#pragma once
// The window's toolbar: tool items in order above the window's content; a
// click raises Action with the item. A window class derives its toolbar
// class from Toolbar and appends the items in its constructor.
#include "platform/ui/control.h"

#include <QToolBar>
#include <memory>
#include <vector>

namespace platform::ui {

struct ToolItem {
    QString Name{};
    int Style = 0; // 0 push button; 6 a space
    bool Enabled = true;
    QString Caption{};
    QString HelpTag{};
    PicturePtr Icon{};
};

class Toolbar : public WidgetControl<Toolbar, QToolBar> {
public:
    static constexpr ControlKind Kind = ControlKind::Toolbar;
    Toolbar();
    ControlKind kind() const override { return Kind; }

    void Append(const ToolItem& item);
    int Count() const { return int(items_.size()); }
    ToolItem* Item(int index) const { return items_.at(size_t(index)).get(); }
    // Clicks the item from code, as the user would.
    void click(int index);
    // Enables or disables the named item (a disabled one cannot be clicked).
    void setItemEnabled(const QString& name, bool enabled);

    Event<Toolbar*, ToolItem*> Action{this, "Action"};

private:
    std::vector<std::unique_ptr<ToolItem>> items_;
    std::vector<QAction*> actions_; // by item; nil for a space
};

} // namespace platform::ui
