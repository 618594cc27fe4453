#pragma once
// Canvas, rectangle, line and separator: controls that draw themselves.
#include "platform/ui/control.h"

#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace platform::ui {

class Canvas : public WidgetControl<Canvas, QWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::Canvas;
    Canvas();
    ControlKind kind() const override { return Kind; }

    // Drawn at (0, 0) before the Paint event.
    PicturePtr Backdrop() const { return backdrop_; }
    void setBackdrop(PicturePtr picture);
    void Refresh() { QWidget::update(); }
    // Controls may lie on a canvas; clicks their kind lets through reach it.
    QWidget* childHost(int) override { return this; }

    Event<Canvas*, QPainter&> Paint{this, "Paint"};
    // True from MouseDown asks for the MouseDrag and MouseUp of that press.
    BoolEvent<Canvas*, int, int> MouseDown{this, "MouseDown"};
    Event<Canvas*, int, int> MouseDrag{this, "MouseDrag"};
    Event<Canvas*, int, int> MouseUp{this, "MouseUp"};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the cached pixmap was made from.
    struct BackdropKey {
        const Picture* picture = nullptr;
        qint64 pixels = 0;
        qint64 mask = 0;
        int transparent = 0;
        bool operator==(const BackdropKey&) const = default;
    };

    PicturePtr backdrop_;
    BackdropKey shownKey_;
    QPixmap shownBackdrop_;
    bool tracking_ = false;
};

class Rectangle : public WidgetControl<Rectangle, QWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::Rectangle;
    Rectangle();
    ControlKind kind() const override { return Kind; }

    Colour FillColor() const { return fill_; }
    void setFillColor(Colour c);
    int BorderWidth() const { return border_; }

    BoolEvent<Rectangle*, int, int> MouseDown{this, "MouseDown"};
    Event<Rectangle*, int, int> MouseUp{this, "MouseUp"};

protected:
    void applyKind(const PropertyReader& set) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Colour fill_{0xFFFFFF};
    Colour topLeft_{0};
    Colour bottomRight_{0};
    int border_ = 1;
    bool tracking_ = false;
};

class Line : public WidgetControl<Line, QWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::Line;
    Line();
    ControlKind kind() const override { return Kind; }

    // End points in window coordinates; they move with the line's place.
    QPoint start() const { return bounds().topLeft() + start_; }
    QPoint end() const { return bounds().topLeft() + end_; }
    // Moves the end points (X1, Y1, X2, Y2); the place becomes the box they span.
    void setEnds(QPoint start, QPoint end);

protected:
    void applyKind(const PropertyReader& set) override;
    QRect widgetRect(const QRect& local) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint start_, end_; // from the top left of the line's place
    int width_ = 1;
    Colour colour_{0};
};

class Separator : public WidgetControl<Separator, QFrame> {
public:
    static constexpr ControlKind Kind = ControlKind::Separator;
    Separator();
    ControlKind kind() const override { return Kind; }

protected:
    void applyKind(const PropertyReader& set) override;
};

} // namespace platform::ui
