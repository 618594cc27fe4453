/*
 * Gives the group box its caption and lets the tab and page panels show one page at a time. Both
 * panels leave their pages to a PageHost, which creates them when a control first asks for one and
 * remembers the shown value for pages made later. In the tab panel the tab bar holds the current
 * page and its signal drives the switch; the page panel keeps the number itself and raises Change
 * by hand.
 */
#include "platform/ui/panels.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>

namespace platform::ui {

// GroupBox -----------------------------------------------------------------

GroupBox::GroupBox() = default;

void GroupBox::setCaption(const QString& caption)
{
    caption_ = caption;
    setTitle(literalCaption(caption));
}

void GroupBox::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("Caption"))
        setCaption(*v);
}

// Pages --------------------------------------------------------------------

QWidget* PageHost::page(QWidget* panel, int tabPanelIndex)
{
    if (tabPanelIndex <= 0)
        return panel;
    // Fills every gap up to the page asked for: page 3 of an empty host creates three, and index 2
    // is returned. The panel is their parent and deletes them.
    while (int(pages_.size()) < tabPanelIndex) {
        auto* p = new QWidget(panel);
        p->setGeometry(panel->rect());
        // The count before the push is the new page's index from 0, so just the current page
        // starts visible.
        p->setVisible(int(pages_.size()) == value_);
        pages_.push_back(p);
    }
    return pages_[size_t(tabPanelIndex - 1)];
}

void PageHost::show(int value)
{
    value_ = value;
    for (int i = 0; i < int(pages_.size()); ++i)
        pages_[size_t(i)]->setVisible(i == value);
}

void PageHost::resize(const QRect& area)
{
    for (QWidget* p : pages_)
        p->setGeometry(area);
}

// TabPanel -----------------------------------------------------------------

TabPanel::TabPanel() : bar_(new QTabBar(this))
{
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(false);
    setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        // The page is switched before Change, so a handler finds the new one showing.
        pages_.show(index);
        Change.raise(this);
    });
}

QWidget* TabPanel::childHost(int tabPanelIndex)
{
    QWidget* host = pages_.page(this, tabPanelIndex);
    bar_->raise(); // pages never cover the tabs
    return host;
}

void TabPanel::setValue(int page)
{
    if (page < 0 || page >= bar_->count())
        throw std::out_of_range("TabPanel.Value");
    setByCode(bar_->currentIndex() == page, Change, this, [&] { bar_->setCurrentIndex(page); });
}

void TabPanel::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("TabDefinition")) {
        // Removing and adding tabs moves the current index, which must not raise Change while
        // loading.
        const QSignalBlocker quiet(bar_);
        while (bar_->count() > 0)
            bar_->removeTab(0);
        for (const QString& caption : splitRows(*v))
            bar_->addTab(literalCaption(caption));
    }
    if (auto v = set.int32("Value")) {
        const QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(*v);
    }
    // With the bar's signals blocked above, nothing else has switched the page.
    pages_.show(bar_->currentIndex());
    layoutBar();
}

void TabPanel::fontChanged(const QFont& font)
{
    setFont(font);
    bar_->setFont(font);
    layoutBar();
}

void TabPanel::layoutBar()
{
    const QSize hint = bar_->sizeHint();
    // Centred, and no wider than the panel: a 300 pixel bar in 400 starts at 50.
    const int w = std::min(hint.width(), width());
    bar_->setGeometry((width() - w) / 2, 0, w, hint.height());
    pages_.resize(rect());
    update();
}

void TabPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

void TabPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame's top edge runs behind the middle of the tabs: a bar 24 high puts it at 12.
    const int top = bar_->height() / 2;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = bar_->size();
    frame.tabBarRect = bar_->geometry();
    // The bar gives the tab's place in its own coordinates; the frame needs the panel's.
    frame.selectedTabRect = bar_->tabRect(bar_->currentIndex()).translated(bar_->pos());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
}

// PagePanel ----------------------------------------------------------------

PagePanel::PagePanel() { setFocusPolicy(Qt::NoFocus); }

void PagePanel::setValue(int page)
{
    if (page < 0 || page >= panelCount_)
        throw std::out_of_range("PagePanel.Value");
    setByCode(value_ == page, Change, this, [&] {
        // No Qt signal reports this change, so Change is raised here, after the value and the page
        // are both new.
        value_ = page;
        pages_.show(page);
        Change.raise(this);
    });
}

void PagePanel::applyKind(const PropertyReader& set)
{
    if (auto v = set.int32("PanelCount"))
        panelCount_ = std::max(1, *v);
    if (auto v = set.int32("Value"))
        value_ = *v;
    pages_.show(value_);
}

void PagePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pages_.resize(rect());
}

} // namespace platform::ui
