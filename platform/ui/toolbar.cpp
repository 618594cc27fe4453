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
    ToolItem* stored = items_.back().get();
    if (item.Style == 6) {
        auto* space = new QWidget(this);
        space->setFixedWidth(24);
        addWidget(space);
        return;
    }
    QAction* action = addAction(literalCaption(item.Caption));
    action->setToolTip(tooltipText(item.HelpTag));
    action->setEnabled(item.Enabled);
    if (item.Icon)
        action->setIcon(QIcon(pictureToPixmap(*item.Icon)));
    connect(action, &QAction::triggered, this, [this, stored] { Action.raise(this, stored); });
}

void Toolbar::click(int index)
{
    ToolItem* item = Item(index);
    CodeChange change;
    Action.raise(this, item);
    change.finish();
}

} // namespace platform::ui
