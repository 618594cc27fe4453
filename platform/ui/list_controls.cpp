/*
 * Puts a popup menu on a combo box and a list box on a table widget, with Qt's selection signals
 * feeding Change for user and code alike. A property set is loaded in a fixed order: rows or
 * columns come first, because the starting row, headings and widths are worked out against them.
 * The popup menu can hold a starting row back until enough rows exist. In the list box, new cells
 * go through setCell, which gives them the flags of their column, and column widths are worked out
 * again whenever the space or the column count changes.
 */
#include "platform/ui/list_controls.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStylePainter>
#include <algorithm>
#include <stdexcept>

namespace platform::ui {

// PopupMenu ----------------------------------------------------------------

PopupMenu::PopupMenu()
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Change.raise(this); });
}

void PopupMenu::AddRow(const QString& text) { InsertRow(count(), text); }

void PopupMenu::InsertRow(int row, const QString& text)
{
    // Read before the insertion, since the combo box would already have selected the first row
    // afterwards. Signals are blocked because that brief selection, or a selected row pushed from
    // 2 to 3 by a row above it, is not a change of choice.
    const int selected = currentIndex();
    {
        // A combo box selects the first row added to it; a popup menu does not.
        const QSignalBlocker quiet(this);
        insertItem(row, text);
        if (selected < 0)
            setCurrentIndex(-1);
    }
    // Runs after the blocker is gone, so that selecting the waiting row can raise Change.
    selectPending();
}

void PopupMenu::RemoveRow(int row)
{
    if (row < 0 || row >= count())
        throw std::out_of_range("PopupMenu.RemoveRow");
    removeItem(row);
}

void PopupMenu::DeleteAllRows()
{
    // Dropped along with the rows, or rows added later would select a position meant for the old
    // list.
    pending_ = -1;
    clear();
}

void PopupMenu::setListIndex(int row)
{
    if (row < -1 || row >= count())
        throw std::out_of_range("PopupMenu.ListIndex");
    pending_ = -1; // a row chosen by code outranks the set's
    // Qt sends no signal when the index stays the same, so setByCode is told whether the row is
    // already the current one.
    setByCode(currentIndex() == row, Change, this, [&] { setCurrentIndex(row); });
}

void PopupMenu::selectPending()
{
    if (pending_ < 0 || pending_ >= count())
        return;
    // Compared with the row count, not with the row just inserted: a waiting 2 is selected when
    // the third row arrives, wherever that goes. It is taken out first, so it is used once.
    const int row = std::exchange(pending_, -1);
    setListIndex(row);
}

void PopupMenu::showPopup()
{
    // Widest row, both frame edges and a scroll bar: a row of 120 pixels, a frame of 1 and a bar
    // of 16 give 138. Set before the base class opens the list, so it opens at that width.
    QAbstractItemView* list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    QComboBox::showPopup();
}

void PopupMenu::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Only the drawn copy of the text is shortened; the row keeps its full text. A field 100
    // pixels wide leaves 98 for it.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PopupMenu::applyKind(const PropertyReader& set)
{
    if (auto v = set.string("InitialValue")) {
        // Refilling the rows and undoing the automatic selection raise no Change. The blocker ends
        // with this block, so a starting row selected below does.
        const QSignalBlocker quiet(this);
        clear();
        addItems(splitRows(*v));
        setCurrentIndex(-1);
    }
    // Must follow the rows, as it is measured against their count: with three rows, 4 waits for
    // the fifth row, 2 is selected at once and -5 becomes -1.
    if (auto v = set.int32("ListIndex")) {
        pending_ = -1;
        if (*v >= count())
            pending_ = *v; // selected once the row is added
        else
            setCurrentIndex(std::max(-1, *v));
    }
}

// Listbox ------------------------------------------------------------------

Listbox::Listbox()
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setColumnCount(1);
    applyRowHeight();
    // Mouse presses arrive at the viewport, not at the table itself, so CellClick has to watch
    // there.
    viewport()->installEventFilter(this);
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Change.raise(this); });
}

void Listbox::setColumnCount(int columns)
{
    QTableWidget::setColumnCount(std::max(1, columns));
    applyColumnWidths();
}

void Listbox::AddRow(const QStringList& cells)
{
    const int row = rowCount();
    insertRow(row);
    // Each column gets an item, even an empty one. With two columns, a third cell is dropped.
    for (int c = 0; c < columnCount(); ++c)
        setCell(row, c, c < cells.size() ? cells[c] : QString());
}

void Listbox::DeleteAllRows() { setRowCount(0); }

QString Listbox::Cell(int row, int column) const
{
    // A position outside the table gives an empty string here, while setCell throws.
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void Listbox::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw std::out_of_range("Listbox.Cell");
    // Qt makes a new item editable by default, so the flags are set in full from the column's
    // type. The table owns the item and deletes the one it replaces.
    auto* it = new QTableWidgetItem(text);
    const bool editable = std::find(editableColumns_.begin(), editableColumns_.end(), column) != editableColumns_.end();
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    setItem(row, column, it);
}

QString Listbox::Heading(int column) const
{
    const QTableWidgetItem* it = horizontalHeaderItem(column);
    return it ? it->text() : QString();
}

void Listbox::setHeading(int column, const QString& text)
{
    setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

int Listbox::ListIndex() const
{
    // Whole rows are selected, so each counts once. With several selected, the first one reported
    // need not be the topmost.
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Listbox::setListIndex(int row)
{
    if (row < -1 || row >= rowCount())
        throw std::out_of_range("Listbox.ListIndex");
    setByCode(ListIndex() == row, Change, this, [&] {
        if (row < 0)
            clearSelection();
        else
            selectRow(row);
    });
}

void Listbox::setColumnType(int column, int type)
{
    // Removed first, so setting type 3 twice lists the column once.
    std::erase(editableColumns_, column);
    if (type == 3)
        editableColumns_.push_back(column);
    // The triggers hold for the whole list; an item without the editable flag still opens no
    // editor.
    setEditTriggers(editableColumns_.empty() ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Brings existing cells into line; later ones get the flag from setCell.
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, column))
            it->setFlags(type == 3 ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
}

QTableWidgetItem* Listbox::existingCell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw std::out_of_range("Listbox.Cell");
    // After the range check, null means just an unfilled cell.
    return item(row, column);
}

void Listbox::restyleCell(int row, int column, const std::function<void(QFont&)>& edit)
{
    QTableWidgetItem* it = existingCell(row, column);
    if (!it) {
        // Made by setCell, so the new item has its column's flags.
        setCell(row, column, QString());
        it = item(row, column);
    }
    // A cell without a font of its own draws in the list's.
    QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
    // Starting from the cell's present font lets bold and underline be set one after the other
    // without losing either.
    edit(f);
    it->setFont(f);
}

bool Listbox::CellBold(int row, int column) const
{
    const QTableWidgetItem* it = existingCell(row, column);
    // Only a font of the cell's own counts: an unstyled cell is not bold even in a bold list.
    return it && it->data(Qt::FontRole).isValid() && it->font().bold();
}

void Listbox::setCellBold(int row, int column, bool on)
{
    restyleCell(row, column, [on](QFont& f) { f.setBold(on); });
}

bool Listbox::CellUnderline(int row, int column) const
{
    const QTableWidgetItem* it = existingCell(row, column);
    return it && it->data(Qt::FontRole).isValid() && it->font().underline();
}

void Listbox::setCellUnderline(int row, int column, bool on)
{
    restyleCell(row, column, [on](QFont& f) { f.setUnderline(on); });
}

void Listbox::applyColumnWidths()
{
    const int columns = columnCount();
    // Before the viewport has a width, the widget's own stands in.
    const int total = viewport()->width() > 0 ? viewport()->width() : width();
    // Entries are pixels or percentages. In 400 pixels, "25%,80" over three columns gives 100 and
    // 80, and the third takes the remaining 220. Entries beyond the last column are ignored.
    const QStringList parts = columnWidths_.split(QLatin1Char(','), Qt::SkipEmptyParts);
    int used = 0, unset = 0;
    std::vector<int> widths(size_t(columns), -1);
    for (int c = 0; c < columns && c < parts.size(); ++c) {
        QString p = parts[c].trimmed();
        bool ok = false;
        int w = -1;
        if (p.endsWith(QLatin1Char('%')))
            w = int(p.chopped(1).toDouble(&ok) * total / 100);
        else
            w = p.toInt(&ok);
        // An unreadable or negative entry stays at -1 and shares the remaining space.
        if (ok && w >= 0) {
            widths[size_t(c)] = w;
            used += w;
        }
    }
    for (int w : widths)
        unset += w < 0 ? 1 : 0;
    // Never below 10 pixels, even when the fixed widths use up everything: 300 available and 320
    // used would otherwise give -20.
    const int share = unset ? std::max(10, (total - used) / unset) : 0;
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[size_t(c)] >= 0 ? widths[size_t(c)] : share);
}

void Listbox::applyKind(const PropertyReader& set)
{
    // Comes before the rows, since AddRow fills as many cells as there are columns. The base
    // setter is enough because the widths are applied once at the end.
    if (auto v = set.int32("ColumnCount"))
        QTableWidget::setColumnCount(std::max(1, *v));
    if (auto v = set.string("ColumnWidths"))
        columnWidths_ = *v;
    const bool heading = set.boolean("HasHeading").value_or(false);
    horizontalHeader()->setVisible(heading);
    if (auto v = set.string("InitialValue")) {
        setRowCount(0);
        const QStringList lines = splitRows(*v);
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            // With a heading, the first line names the columns and is not counted as a row.
            if (heading && i == 0) {
                for (int c = 0; c < columnCount(); ++c)
                    setHeading(c, c < cells.size() ? cells[c] : QString());
            } else {
                AddRow(cells);
            }
        }
    }
    if (auto v = set.boolean("Border"))
        setFrameShape(*v ? QFrame::StyledPanel : QFrame::NoFrame);
    if (auto v = set.boolean("ScrollbarHorizontal"))
        setHorizontalScrollBarPolicy(*v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (auto v = set.boolean("ScrollBarVertical"))
        setVerticalScrollBarPolicy(*v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int gridH = set.int32("GridLinesHorizontal").value_or(0);
    const int gridV = set.int32("GridLinesVertical").value_or(0);
    setShowGrid(gridH > 0 || gridV > 0);
    if (auto v = set.int32("DefaultRowHeight")) {
        rowHeight_ = *v;
        applyRowHeight();
    }
    if (auto v = set.int32("SelectionType"))
        setSelectionMode(*v == 1 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (auto v = set.boolean("ColumnsResizable"))
        horizontalHeader()->setSectionResizeMode(*v ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Last, when the column count, the width list and the scroll bar settings are in place.
    applyColumnWidths();
}

bool Listbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress && CellClick.bound()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        const QModelIndex index = indexAt(at);
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            // The press is passed on relative to the cell: at (130, 45) in a cell starting at
            // (100, 40) it is (30, 5). A true answer ends the event here, so the table does not
            // select the row.
            if (CellClick.raise(this, index.row(), index.column(), at.x() - cell.x(), at.y() - cell.y()))
                return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void Listbox::fontChanged(const QFont& font)
{
    Control::fontChanged(font);
    applyRowHeight();
}

// Rows as tall as their text needs, not the style's roomier default.
void Listbox::applyRowHeight()
{
    // A height of zero or less falls back to the font: metrics of 15 give 21.
    const int height = rowHeight_ > 0 ? rowHeight_ : fontMetrics().height() + 6;
    // Lowered where needed so that short rows are possible, but never raised: a minimum of 24
    // becomes 18 for a height of 18 and stays 24 for 30.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

void Listbox::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // Percentages and shared widths depend on the new width.
    applyColumnWidths();
}

} // namespace platform::ui
