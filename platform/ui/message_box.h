#pragma once
// The program's message and question boxes. Each is titled "Stampwell", is
// wide enough to show that title whole in the window system's title bar,
// has no minimise or zoom box, and opens over the window it belongs to.
#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPointer>

class QSpacerItem;

namespace platform::ui {

class MessageBox : public QMessageBox {
public:
    // A message with an OK button; a detail, such as the file it is about,
    // goes under it.
    MessageBox(const QString& text, QWidget* owner, const QString& detail = QString());
    // A question: its action (the default button unless Cancel is), Cancel
    // (Escape) and, when it has one, the alternate.
    MessageBox(const platform::Question& question, QWidget* owner);

    // Which button closed the box; Cancel when none did.
    platform::Answer answer() const;
    QWidget* owner() const { return owner_; }

    // The least width that shows `title` whole in a title bar drawn in a
    // bold, somewhat larger `font`, with room for an icon and three buttons.
    static int titleBarWidth(const QString& title, const QFont& font);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepTitleRoom();

    QPointer<QWidget> owner_;
    QAbstractButton* action_ = nullptr;
    QAbstractButton* alternate_ = nullptr;
    QSpacerItem* titleRoom_ = nullptr;
};

} // namespace platform::ui
