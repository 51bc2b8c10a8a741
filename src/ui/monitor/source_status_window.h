#pragma once
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monitor/source_health.h"
#include "ui/theme/theme_id.h"

class QTreeWidget;

namespace yy {

// One row of 来源状态: a source's name and its figures while it runs (empty while stopped).
struct StatusRow {
    std::string name;
    std::optional<HealthFigures> figures;
};

// 来源状态: one row per source with its health figures while it runs; the built-in sources
// first, then the custom ones as they come and go. In the colours of the theme it is given.
class SourceStatusWindow : public QWidget {
    Q_OBJECT

  public:
    using RowsOf = std::function<std::vector<StatusRow>()>;

    SourceStatusWindow(RowsOf rows, ThemeId theme, QWidget* parent = nullptr);

    void refresh();
    void apply_theme(ThemeId theme);
    QTreeWidget* table() const { return table_; }

  private:
    RowsOf rows_;
    ThemeId theme_;
    QTreeWidget* table_;
};

}  // namespace yy
