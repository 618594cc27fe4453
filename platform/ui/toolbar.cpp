/*
 * Keeps the toolbar's items and their Qt actions in two lists that run in step, so that one index
 * serves both. A user's click arrives through the action's signal and a click from code through
 * click(), and both end in the Action event with the stored item.
 */
#include "platform/ui/toolbar.h"

#include "platform/ui/buttons.h"

#include <QAction>

namespace platform::ui {

Toolbar::Toolbar()
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
}

void Toolbar::Append(const ToolItem& item)
{
    items_.push_back(std::make_unique<ToolItem>(item));
    // The event hands out this pointer later; each item has its own allocation, so it stays good
    // when items_ grows.
    ToolItem* stored = items_.back().get();
    if (item.Style == 6) {
        auto* space = new QWidget(this);
        space->setFixedWidth(24);
        addWidget(space);
        // The null entry keeps actions_ level with items_.
        actions_.push_back(nullptr);
        return;
    }
    QAction* action = addAction(literalCaption(item.Caption));
    actions_.push_back(action);
    action->setToolTip(tooltipText(item.HelpTag));
    action->setEnabled(item.Enabled);
    if (item.Icon)
        action->setIcon(QIcon(pictureToPixmap(*item.Icon)));
    connect(action, &QAction::triggered, this, [this, stored] { Action.raise(this, stored); });
}

void Toolbar::setItemEnabled(const QString& name, bool enabled)
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Name.compare(name, Qt::CaseInsensitive) == 0) {
            items_[i]->Enabled = enabled;
            if (actions_[i])
                actions_[i]->setEnabled(enabled);
        }
}

void Toolbar::click(int index)
{
    ToolItem* item = Item(index);
    if (!item->Enabled)
        return;
    CodeChange change;
    Action.raise(this, item);
    change.finish();
}

} // namespace platform::ui
