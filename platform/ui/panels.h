#pragma once
// Containers: group box, tab panel and page panel. A panel holds one page
// widget per page; a control with TabPanelIndex n (from 1) lies on page n,
// which shows while the panel's Value (from 0) is n - 1.
#include "platform/ui/control.h"

#include <QGroupBox>
#include <QTabBar>
#include <QWidget>
#include <vector>

namespace platform::ui {

class GroupBox : public WidgetControl<GroupBox, QGroupBox> {
public:
    static constexpr ControlKind Kind = ControlKind::GroupBox;
    GroupBox();
    ControlKind kind() const override { return Kind; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QWidget* childHost(int) override { return this; }

protected:
    void applyKind(const PropertyReader& set) override;

private:
    QString caption_;
};

// The pages shared by both panels.
class PageHost {
public:
    // The widget holding the controls of a page (from 1); 0 is the panel itself.
    QWidget* page(QWidget* panel, int tabPanelIndex);
    void show(int value);
    void resize(const QRect& area);
    int count() const { return int(pages_.size()); }

private:
    std::vector<QWidget*> pages_;
    int value_ = 0;
};

class TabPanel : public WidgetControl<TabPanel, QWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::TabPanel;
    TabPanel();
    ControlKind kind() const override { return Kind; }

    int Value() const { return bar_->currentIndex(); }
    void setValue(int page);
    int tabCount() const { return bar_->count(); }
    QString tabCaption(int i) const { return bar_->tabText(i); }
    QTabBar* tabBar() const { return bar_; }
    QWidget* childHost(int tabPanelIndex) override;

    Event<TabPanel*> Change{this, "Change"};

protected:
    void applyKind(const PropertyReader& set) override;
    void fontChanged(const QFont& font) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBar();
    QTabBar* bar_;
    PageHost pages_;
};

class PagePanel : public WidgetControl<PagePanel, QWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::PagePanel;
    PagePanel();
    ControlKind kind() const override { return Kind; }

    int Value() const { return value_; }
    void setValue(int page);
    int PanelCount() const { return panelCount_; }
    QWidget* childHost(int tabPanelIndex) override { return pages_.page(this, tabPanelIndex); }

    Event<PagePanel*> Change{this, "Change"};

protected:
    void applyKind(const PropertyReader& set) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PageHost pages_;
    int value_ = 0;
    int panelCount_ = 1;
};

} // namespace platform::ui
