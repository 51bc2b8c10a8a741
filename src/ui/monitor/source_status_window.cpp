/*
 * Fills a fixed-size table by pulling rows from the callback it was given; it holds no figures of
 * its own. The constructor sets the headers, which fix the column count, then adds the named rows,
 * measures the columns and sizes the window to them. Later calls to refresh rewrite the rows in
 * place, so custom sources can come and go without a new window.
 */
#include "ui/monitor/source_status_window.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <vector>

#include "monitor/health_texts.h"
#include "ui/monitor/health_mark.h"
#include "ui/theme/theme_palette.h"
#include "ui/theme/theme_pictures.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

constexpr int kHeight = 392;

QStringList headers() {
    QStringList list{QStringLiteral("来源")};
    // Default figures serve here just for their labels. Headers and cells come from the same list
    // function, so column n shows entry n - 1 in both.
    for (const HealthFigure& figure : health_figure_list(HealthFigures{})) {
        list.append(qtext(figure.label));
    }
    return list;
}

QStringList row_texts(const QString& source, const HealthFigures& figures) {
    QStringList texts{source};
    for (const HealthFigure& figure : health_figure_list(figures)) {
        texts.append(qtext(figure.value));
    }
    return texts;
}

// Figures with the widest texts each column can show: every state, every failure, the longest
// times and numbers.
std::vector<HealthFigures> widest_figures() {
    constexpr std::string_view kLongestTime = "2028年12月28日23时58分58秒";
    std::vector<HealthFigures> samples;
    // The bounds take not_sent and logged_out as the last values of their enums; a value added
    // after either would not be measured.
    for (int error = 0; error <= static_cast<int>(TransportError::not_sent); ++error) {
        for (int state = 0; state <= static_cast<int>(HealthState::logged_out); ++state) {
            samples.push_back({static_cast<HealthState>(state),
                               std::string(kLongestTime),
                               {888, static_cast<TransportError>(error), 33554432},
                               8888,
                               88888,
                               88888,
                               std::string(kLongestTime)});
        }
    }
    return samples;
}

// Every column as wide as its widest possible text, so that none is cut at the window's size.
void fit_columns(QTreeWidget* table) {
    std::vector<QTreeWidgetItem*> samples;
    for (const HealthFigures& figures : widest_figures()) {
        // The name stays empty because the real rows, already in the table, give the first column
        // its width.
        samples.push_back(new QTreeWidgetItem(table, row_texts(QString(), figures)));
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        table->resizeColumnToContents(column);
    }
    for (QTreeWidgetItem* sample : samples) {
        // Deleting an item also takes it out of its table, so no sample row is left behind.
        delete sample;
    }
}

QString style_sheet(ThemeId theme) {
    const ThemePalette& p = palette(theme);
    return QStringLiteral("#超级列表框_来源状态 { color: %1; background-color: %2; border: none; }")
        .arg(to_qcolor(p.text).name(), to_qcolor(p.panel_background).name());
}

}  // namespace

SourceStatusWindow::SourceStatusWindow(RowsOf rows, ThemeId theme, QWidget* parent)
    : QWidget(parent, Qt::Window),
      rows_(std::move(rows)),
      theme_(theme),
      table_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("来源状态"));
    setWindowIcon(window_icon(theme_));
    setStyleSheet(style_sheet(theme_));
    table_->setObjectName(QStringLiteral("超级列表框_来源状态"));
    table_->setRootIsDecorated(false);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setHeaderLabels(headers());
    for (const StatusRow& row : rows_()) {
        new QTreeWidgetItem(table_, {qtext(row.name)});
    }
    fit_columns(table_);
    // The frame takes space on both sides: a header of 900 with a frame of 1 needs a window 902
    // wide.
    const int width = table_->header()->length() + 2 * table_->frameWidth();
    setFixedSize(width, kHeight);
    table_->setGeometry(0, 0, width, kHeight);
    refresh();
}

void SourceStatusWindow::apply_theme(ThemeId theme) {
    theme_ = theme;
    setWindowIcon(window_icon(theme_));
    setStyleSheet(style_sheet(theme_));
    // The state colours are stored in the items and not in the style sheet, so the rows have to be
    // written again.
    refresh();
}

void SourceStatusWindow::refresh() {
    const std::vector<StatusRow> rows = rows_();
    while (table_->topLevelItemCount() > static_cast<int>(rows.size())) {
        // takeTopLevelItem hands over ownership, so the item must be deleted here. Which item goes
        // does not matter, as the loop below rewrites the remaining ones.
        delete table_->takeTopLevelItem(table_->topLevelItemCount() - 1);
    }
    while (table_->topLevelItemCount() < static_cast<int>(rows.size())) {
        new QTreeWidgetItem(table_);
    }
    for (int index = 0; const StatusRow& row : rows) {
        QTreeWidgetItem* item = table_->topLevelItem(index++);
        item->setText(0, qtext(row.name));
        const auto& figures = row.figures;
        const auto list = figures ? health_figure_list(*figures) : std::vector<HealthFigure>{};
        for (int column = 1; column < table_->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column - 1);
            // Column 0 is the name, so column 1 takes list[0]. A stopped source has an empty list,
            // which blanks the figures of its last run.
            item->setText(column, index < list.size() ? qtext(list[index].value) : QString());
        }
        if (!figures) {
            // Has to follow the loop, which has just blanked this column.
            item->setText(1, QStringLiteral("未运行"));
        }
        const auto colour = figures ? health_colour(theme_, figures->state) : std::nullopt;
        // An empty QVariant clears an earlier colour, so the cell returns to the text colour of
        // the style sheet.
        item->setData(1, Qt::ForegroundRole, colour ? QVariant(QBrush(*colour)) : QVariant());
    }
}

}  // namespace yy
