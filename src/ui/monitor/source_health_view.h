#pragma once
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/source_id.h"
#include "monitor/health_board.h"
#include "ui/monitor/source_status_window.h"

class QTimer;
class QWidget;

namespace yy {

class HealthMark;
class MainWindow;

// Shows the health of the running sources at a glance: a mark and a tooltip of the figures on
// each board button and on the 拾贝阁 box, and the 来源状态 window, kept up to date from the
// board the workers write.
class SourceHealthView : public QObject {
    Q_OBJECT

  public:
    static constexpr int kRefreshMs = 500;

    // A custom source as the view shows it: the menu button that carries its mark.
    struct CustomHost {
        std::string name;
        QWidget* button;
        bool running;
    };
    using CustomHosts = std::function<std::vector<CustomHost>()>;

    // `running` tells whether a source a..m runs; 拾贝阁 always does.
    SourceHealthView(MainWindow& window, const HealthBoard& board,
                     std::function<bool(SourceId)> running);

    // Opens the 来源状态 window, or brings the open one to the front.
    void open_status_window();
    SourceStatusWindow* status_window() const { return status_window_; }

    // The figures of a source while it runs; empty while it is stopped.
    std::optional<HealthFigures> running_figures(SourceId source) const;

    // The custom sources, marked and listed after the built-in ones.
    void set_custom_hosts(CustomHosts hosts) { custom_hosts_ = std::move(hosts); }

    // Shows the board as it is now; the view also does so on its own every kRefreshMs.
    void refresh();

  private:
    QWidget* host_of(SourceId source) const;
    std::vector<StatusRow> status_rows() const;
    void refresh_custom_marks();
    void show_figures(QWidget* host, HealthMark* mark, const std::string& name,
                      const std::optional<HealthFigures>& figures) const;

    MainWindow& window_;
    const HealthBoard& board_;
    std::function<bool(SourceId)> running_;
    std::array<HealthMark*, kSourceCount> marks_{};
    QPointer<SourceStatusWindow> status_window_;
    CustomHosts custom_hosts_;
    std::map<std::string, QPointer<HealthMark>> custom_marks_;
};

}  // namespace yy
