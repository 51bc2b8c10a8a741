#include "ui/monitor/source_health_view.h"

#include <QPushButton>
#include <QTimer>

#include "monitor/health_texts.h"
#include "ui/frame/main_window.h"
#include "ui/home/home_page.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/health_mark.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/monitor/source_status_window.h"
#include "ui/theme/apply_theme.h"
#include "ui/widgets/qt_text.h"

namespace yy {

SourceHealthView::SourceHealthView(MainWindow& window, const HealthBoard& board,
                                   std::function<bool(SourceId)> running)
    : QObject(&window), window_(window), board_(board), running_(std::move(running)) {
    for (SourceId source : kAllSources) {
        QWidget* host = host_of(source);
        marks_[index_of(source)] = new HealthMark(host, {host->width() - 18, 3});
    }
    connect(window_.monitor()->bottom_bar()->status_button(), &QPushButton::clicked, this,
            &SourceHealthView::open_status_window);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SourceHealthView::refresh);
    timer->start(kRefreshMs);
}

QWidget* SourceHealthView::host_of(SourceId source) const {
    if (source == SourceId::sbg) {
        return window_.home()->panel();
    }
    return window_.monitor()->menu()->board_button(source);
}

std::optional<HealthFigures> SourceHealthView::running_figures(SourceId source) const {
    // A stopped worker may still be inside its last fetch; its run has already ended.
    if (source != SourceId::sbg && !running_(source)) {
        return std::nullopt;
    }
    return board_.figures(source);
}

void SourceHealthView::open_status_window() {
    if (status_window_ == nullptr) {
        status_window_ = new SourceStatusWindow(
            [this](SourceId source) { return running_figures(source); }, &window_);
        status_window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    status_window_->show();
    status_window_->raise();
    status_window_->activateWindow();
}

// Writes to a widget only what changed, so an unchanged tooltip stays open under the pointer.
void SourceHealthView::refresh() {
    for (SourceId source : kAllSources) {
        const auto figures = running_figures(source);
        marks_[index_of(source)]->show_state(figures ? std::optional(figures->state)
                                                     : std::nullopt);
        const QString tip =
            figures ? qtext(std::string(source_name(source)) + "\n" + health_figure_text(*figures))
                    : QString();
        if (QWidget* host = host_of(source); host->toolTip() != tip) {
            host->setToolTip(tip);
        }
    }
    if (status_window_ != nullptr) {
        status_window_->refresh();
    }
}

}  // namespace yy
