#include "ui/monitor/source_status_window.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "monitor/health_texts.h"
#include "ui/monitor/health_mark.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/theme_palette.h"
#include "ui/theme/theme_pictures.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

constexpr int kColumnWidths[] = {90, 80, 170, 110, 90, 60, 70, 70, 170};

QStringList headers() {
    QStringList list{QStringLiteral("来源")};
    for (const HealthFigure& figure : health_figure_list(HealthFigures{})) {
        list.append(qtext(figure.label));
    }
    return list;
}

QString style_sheet(ThemeId theme) {
    const ThemePalette& p = palette(theme);
    return QStringLiteral("#超级列表框_来源状态 { color: %1; background-color: %2; border: none; }")
        .arg(to_qcolor(p.text).name(), to_qcolor(p.panel_background).name());
}

}  // namespace

SourceStatusWindow::SourceStatusWindow(FiguresOf figures, QWidget* parent)
    : QWidget(parent, Qt::Window), figures_(std::move(figures)), table_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("来源状态"));
    setFixedSize(912, 392);
    setWindowIcon(window_icon(current_theme()));
    setStyleSheet(style_sheet(current_theme()));
    table_->setObjectName(QStringLiteral("超级列表框_来源状态"));
    table_->setGeometry(0, 0, 912, 392);
    table_->setRootIsDecorated(false);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setHeaderLabels(headers());
    for (int i = 0; const int width : kColumnWidths) {
        table_->setColumnWidth(i++, width);
    }
    for (SourceId source : kAllSources) {
        new QTreeWidgetItem(table_, {qtext(source_name(source))});
    }
    refresh();
}

void SourceStatusWindow::refresh() {
    for (int row = 0; SourceId source : kAllSources) {
        QTreeWidgetItem* item = table_->topLevelItem(row++);
        const auto figures = figures_(source);
        const auto list = figures ? health_figure_list(*figures) : std::vector<HealthFigure>{};
        for (int column = 1; column < table_->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column - 1);
            item->setText(column, index < list.size() ? qtext(list[index].value) : QString());
        }
        if (!figures) {
            item->setText(1, QStringLiteral("未运行"));
        }
        const auto colour = figures ? health_colour(figures->state) : std::nullopt;
        item->setData(1, Qt::ForegroundRole, colour ? QVariant(QBrush(*colour)) : QVariant());
    }
}

}  // namespace yy
