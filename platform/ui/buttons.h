#pragma once
// Push button, bevel button, check box and radio button. Their Action event
// runs when the user clicks and, for the kinds with a Value, whenever code
// changes the value (setValue follows the rule of setByCode); a sticky bevel
// button's runs for presses only.
#include "platform/folder_item.h"
#include "platform/ui/control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <vector>

namespace platform::ui {

// A picture with its mask and Transparent flag, as a pixmap with alpha.
QPixmap pictureToPixmap(const Picture& picture);

class PushButton : public WidgetControl<PushButton, QPushButton> {
public:
    static constexpr ControlKind Kind = ControlKind::PushButton;
    PushButton();
    ControlKind kind() const override { return Kind; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Default() const { return isDefault(); }
    bool Cancel() const { return cancel_; }
    // Presses the button from code; its Action runs.
    void Push();

    Event<PushButton*> Action{this, "Action"};

protected:
    void applyKind(const PropertyReader& set) override;

private:
    QString caption_;
    bool cancel_ = false;
};

class BevelButton : public WidgetControl<BevelButton, QToolButton> {
public:
    static constexpr ControlKind Kind = ControlKind::BevelButton;
    BevelButton();
    ControlKind kind() const override { return Kind; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    PicturePtr Icon() const { return icon_; }
    void setIcon(PicturePtr picture);
    // 0 pushes; 1 toggles its Value with each press; 2 sticks: a press leaves
    // it down, and only code (which raises no Action) lets it up.
    int ButtonType() const { return buttonType_; }
    // A push button shown pressed by code counts as down.
    bool Value() const { return isCheckable() ? isChecked() : isDown(); }
    void setValue(bool on);
    void acceptFileDrops(bool on) { setAcceptDrops(on); }

    Event<BevelButton*> Action{this, "Action"};
    Event<BevelButton*> MouseEnter{this, "MouseEnter"};
    Event<BevelButton*> MouseExit{this, "MouseExit"};
    Event<BevelButton*, std::vector<FolderItem>> DropObject{this, "DropObject"};

protected:
    void applyKind(const PropertyReader& set) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateLook();
    QString caption_;
    PicturePtr icon_;
    int buttonType_ = 0;
};

class CheckBox : public WidgetControl<CheckBox, QCheckBox> {
public:
    static constexpr ControlKind Kind = ControlKind::CheckBox;
    CheckBox();
    ControlKind kind() const override { return Kind; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Value() const { return checkState() == Qt::Checked; }
    void setValue(bool on);
    // 0 unchecked, 1 checked, 2 indeterminate.
    int State() const;
    void setState(int state);

    Event<CheckBox*> Action{this, "Action"};

protected:
    void applyKind(const PropertyReader& set) override;

private:
    QString caption_;
};

class RadioButton : public WidgetControl<RadioButton, QRadioButton> {
public:
    static constexpr ControlKind Kind = ControlKind::RadioButton;
    RadioButton();
    ControlKind kind() const override { return Kind; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Value() const { return isChecked(); }
    // Setting false clears this button even when it is the group's ticked one.
    void setValue(bool on);

    // Runs when the value changes either way; handlers test Value().
    Event<RadioButton*> Action{this, "Action"};
    Event<RadioButton*> GotFocus{this, "GotFocus"};

protected:
    void applyKind(const PropertyReader& set) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setCheckedAllowingNone(bool on);
    // Radio buttons exclude each other among the children of one parent only.
    void joinSiblings();
    QString caption_;
};

} // namespace platform::ui
