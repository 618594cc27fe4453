#pragma once
// Popup menu and list box. Change runs whenever the selected row changes,
// by the user or by code.
#include "platform/ui/control.h"

#include <QComboBox>
#include <QTableWidget>
#include <functional>

namespace platform::ui {

class PopupMenu : public WidgetControl<PopupMenu, QComboBox> {
public:
    static constexpr ControlKind Kind = ControlKind::PopupMenu;
    PopupMenu();
    ControlKind kind() const override { return Kind; }

    void AddRow(const QString& text);
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const { return count(); }
    QString List(int row) const { return itemText(row); }
    // The selected row's text; empty when none is selected.
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }

    int ListIndex() const { return currentIndex(); }
    // -1 selects nothing; a row past the end throws std::out_of_range. A set's
    // starting row still waiting for its row to be added is then dropped.
    void setListIndex(int row);

    Event<PopupMenu*> Change{this, "Change"};

    // The open list is as wide as its longest row.
    void showPopup() override;

protected:
    void applyKind(const PropertyReader& set) override;
    // A row longer than the closed popup ends in an ellipsis, not cut off.
    void paintEvent(QPaintEvent* event) override;

private:
    void selectPending();
    int pending_ = -1; // a set's ListIndex naming a row not yet added
};

class Listbox : public WidgetControl<Listbox, QTableWidget> {
public:
    static constexpr ControlKind Kind = ControlKind::Listbox;
    Listbox();
    ControlKind kind() const override { return Kind; }

    void AddRow(const QStringList& cells);
    void DeleteAllRows();
    int ListCount() const { return rowCount(); }
    int ColumnCount() const { return columnCount(); }
    void setColumnCount(int columns);
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QString Heading(int column) const;
    void setHeading(int column, const QString& text);
    int ListIndex() const;
    void setListIndex(int row);
    // 3 makes a column's cells editable; 0 or 1 plain text.
    void setColumnType(int column, int type);
    // One cell's own style, in the list's font otherwise; setCell starts a
    // cell plain again.
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool on);
    bool CellUnderline(int row, int column) const;
    void setCellUnderline(int row, int column, bool on);

    Event<Listbox*> Change{this, "Change"};
    // Row, column and the press position inside the cell; true keeps the press from the list.
    BoolEvent<Listbox*, int, int, int, int> CellClick{this, "CellClick"};

protected:
    void applyKind(const PropertyReader& set) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void fontChanged(const QFont& font) override;

private:
    QTableWidgetItem* existingCell(int row, int column) const;
    void restyleCell(int row, int column, const std::function<void(QFont&)>& edit);
    void applyColumnWidths();
    void applyRowHeight();
    QString columnWidths_;
    int rowHeight_ = -1; // -1: as the font needs
    std::vector<int> editableColumns_;
};

} // namespace platform::ui
