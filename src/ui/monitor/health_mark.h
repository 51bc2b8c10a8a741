#pragma once
#include <QLabel>
#include <optional>

#include "monitor/source_health.h"
#include "ui/theme/theme_id.h"

namespace yy {

// The colour that marks a state in a theme; none for a healthy source.
std::optional<QColor> health_colour(ThemeId theme, HealthState state);

// The small mark a running source that is not healthy carries on its board button or box;
// hidden while the source is healthy or stopped. Clicks and tooltips go to the host.
class HealthMark : public QLabel {
    Q_OBJECT

  public:
    HealthMark(QWidget* host, QPoint at);

    // Empty: the source is stopped.
    void show_state(std::optional<HealthState> state, ThemeId theme);
};

}  // namespace yy
