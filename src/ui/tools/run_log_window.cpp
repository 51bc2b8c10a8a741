#include "ui/tools/run_log_window.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "store/journal_copy_text.h"
#include "ui/frame/window_shadow.h"
#include "ui/theme/theme_palette.h"
#include "ui/theme/theme_pictures.h"

namespace yy {

namespace {

constexpr int kWidth = 874;
constexpr int kOpenHeight = 523;

struct Column {
    const char16_t* header;
    int width;
};

constexpr Column kColumns[] = {
    {u"序列", 40}, {u"操作记录", 300}, {u"操作类型", 100}, {u"操作时间", 200}, {u"备注", 200},
};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QStringList row_cells(const JournalRecord& r) {
    const JournalEntry& e = r.entry;
    return {QString::number(r.id), text(e.record), text(e.type), text(e.time), text(e.remark)};
}

QString style_sheet(ThemeId theme) {
    const ThemePalette& p = palette(theme);
    const QString text_colour = to_qcolor(p.text).name();
    const QString panel = to_qcolor(p.panel_background).name();
    return QStringLiteral(
               "#图片框_顶部横线 { background-color: %1; border: none; }\n"
               "#透明标签_提示 { color: %2; background: transparent; }\n"
               "#超级列表框_运行日志 { color: %2; background-color: %3; border: none; }\n")
        .arg(to_qcolor(p.run_log_line).name(), text_colour, panel);
}

}  // namespace

RunLogWindow::RunLogWindow(JournalStore& journal, ThemeId theme, QWidget* parent)
    : QWidget(parent, Qt::Window),
      journal_(journal),
      search_box_(new QLineEdit(this)),
      list_(new QTreeWidget(this)),
      menu_(new QMenu(this)) {
    setWindowTitle(QStringLiteral("运行日志 V1.0"));
    attach_shadow(this, 3);
    setFixedSize(kWidth, kOpenHeight);

    search_box_->setObjectName(QStringLiteral("编辑框_搜索框"));
    search_box_->setGeometry(6, 10, 570, 30);
    connect(search_box_, &QLineEdit::returnPressed, this, &RunLogWindow::search);

    auto* search_button = new QPushButton(QStringLiteral("搜索记录"), this);
    search_button->setObjectName(QStringLiteral("按钮_搜索"));
    search_button->setGeometry(583, 10, 80, 30);
    connect(search_button, &QPushButton::clicked, this, &RunLogWindow::search);

    auto* hint = new QLabel(QStringLiteral("所有删除操作不可逆，请谨慎操作！"), this);
    hint->setObjectName(QStringLiteral("透明标签_提示"));
    hint->setGeometry(675, 14, 200, 20);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("图片框_顶部横线"));
    line->setGeometry(-4, 49, 890, 1);

    build_list();
    apply_theme_colours(theme);
    refill();
}

void RunLogWindow::build_list() {
    list_->setObjectName(QStringLiteral("超级列表框_运行日志"));
    list_->setGeometry(-1, 50, 870, 446);
    list_->setFont(QFont(QStringList{QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                                     QStringLiteral("WenQuanYi Micro Hei")}));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnCount(std::size(kColumns));
    QStringList headers;
    for (int i = 0; const Column& column : kColumns) {
        headers.append(QString::fromUtf16(column.header));
        list_->setColumnWidth(i++, column.width);
    }
    list_->setHeaderLabels(headers);
    list_->header()->setStretchLastSection(false);

    menu_->setObjectName(QStringLiteral("右键菜单"));
    menu_->addAction(QStringLiteral("单项记录复制"), this, &RunLogWindow::copy_selected);
    menu_->addAction(QStringLiteral("全部记录复制"), this, &RunLogWindow::copy_all);
    menu_->addAction(QStringLiteral("删除选中记录"), this, &RunLogWindow::delete_selected);
    menu_->addAction(QStringLiteral("清空全部记录"), this, &RunLogWindow::clear_all);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &RunLogWindow::show_menu);
}

void RunLogWindow::apply_theme_colours(ThemeId theme) {
    setWindowIcon(window_icon(theme));
    setStyleSheet(style_sheet(theme));
}

void RunLogWindow::refill() {
    list_->clear();
    records_ = journal_.records();
    QList<QTreeWidgetItem*> rows;
    for (const JournalRecord& record : records_) {
        rows.append(new QTreeWidgetItem(row_cells(record)));
    }
    list_->addTopLevelItems(rows);
    apply_filter();
}

void RunLogWindow::show_menu(const QPoint& position) {
    if (selected_row() >= 0) {
        menu_->popup(list_->viewport()->mapToGlobal(position));
    }
}

int RunLogWindow::selected_row() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
}

void RunLogWindow::copy_selected() {
    const int row = selected_row();
    if (row >= 0) {
        QGuiApplication::clipboard()->setText(
            text(record_copy_text(records_[static_cast<std::size_t>(row)])));
    }
}

void RunLogWindow::copy_all() {
    std::vector<JournalRecord> shown;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (!list_->topLevelItem(row)->isHidden()) {
            shown.push_back(records_[static_cast<std::size_t>(row)]);
        }
    }
    QGuiApplication::clipboard()->setText(text(all_records_copy_text(shown)));
}

// The list holds the records in file order, so the row is the record's index.
void RunLogWindow::delete_selected() {
    const int row = selected_row();
    if (row >= 0) {
        journal_.delete_row(static_cast<std::size_t>(row));
        refill();
    }
}

void RunLogWindow::clear_all() {
    journal_.clear();
    refill();
}

void RunLogWindow::search() {
    filter_ = search_box_->text();
    apply_filter();
}

void RunLogWindow::apply_filter() {
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        bool shown = filter_.isEmpty();
        for (int column = 0; column < item->columnCount() && !shown; ++column) {
            shown = item->text(column).contains(filter_, Qt::CaseInsensitive);
        }
        item->setHidden(!shown);
    }
}

}  // namespace yy
