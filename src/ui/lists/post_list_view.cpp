/*
 * Shows the rows of one post list and reports the link of the selected row on a double click or a
 * right click. The layout given at construction fixes the columns; the link travels as the text of
 * the last, zero-width column, so no separate table of links has to be kept in step with the rows.
 */
#include "ui/lists/post_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "ui/widgets/qt_text.h"

namespace yy {

PostListView::PostListView(const PostListLayout& layout, QWidget* parent)
    : QTreeWidget(parent), link_column_(layout.link_column()) {
    setObjectName(layout.name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(static_cast<int>(layout.columns.size()));
    QStringList headers;
    for (const ListColumnHeader& column : layout.columns) {
        headers << column.text;
    }
    setHeaderLabels(headers);
    // Without a minimum of 0 the style's own minimum would widen the link column and show it.
    header()->setMinimumSectionSize(0);
    // The last section is the link column; stretching it would give it the spare width.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    for (int i = 0; i < columnCount(); ++i) {
        header()->resizeSection(i, layout.columns[i].width);
    }
    header()->setSectionResizeMode(link_column_, QHeaderView::Fixed);
}

void PostListView::append_row(const std::vector<std::string>& cells) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::number(topLevelItemCount() + 1));
    // Stops at whichever ends first: with 6 columns, cells 0 to 4 fill columns 1 to 5, further
    // cells are dropped and missing ones stay empty.
    for (std::size_t i = 0; i < cells.size() && static_cast<int>(i) + 1 < columnCount(); ++i) {
        item->setText(static_cast<int>(i) + 1, qtext(cells[i]));
    }
    addTopLevelItem(item);
}

void PostListView::clear_rows() {
    clear();
}

int PostListView::selected_row() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

QString PostListView::cell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void PostListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    if (const int row = selected_row(); row >= 0) {
        emit link_double_clicked(cell(row, link_column_));
    }
}

void PostListView::mousePressEvent(QMouseEvent* event) {
    // The base class goes first because it moves the selection to the pressed row, which is read
    // below.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton) {
        return;
    }
    if (const int row = selected_row(); row >= 0) {
        emit link_right_clicked(cell(row, link_column_));
    }
}

}  // namespace yy
