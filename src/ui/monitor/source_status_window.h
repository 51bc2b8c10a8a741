#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "core/source_id.h"
#include "monitor/source_health.h"

class QTreeWidget;

namespace yy {

// 来源状态: one row per source with its health figures while it runs. Takes the colours of the
// theme in use when it is created and keeps them, as the other secondary windows do.
class SourceStatusWindow : public QWidget {
    Q_OBJECT

  public:
    // The figures of a running source; empty for a stopped one.
    using FiguresOf = std::function<std::optional<HealthFigures>(SourceId)>;

    SourceStatusWindow(FiguresOf figures, QWidget* parent = nullptr);

    void refresh();
    QTreeWidget* table() const { return table_; }

  private:
    FiguresOf figures_;
    QTreeWidget* table_;
};

}  // namespace yy
