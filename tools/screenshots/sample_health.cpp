/*
 * Builds the widgets of two pictures from one fixed table of source figures: the main window's
 * monitoring page and a status window. On first use the table is published to a static
 * HealthBoard, and both builders read that board, so their pictures agree. The page also uses the
 * table itself, to relabel buttons and to tell which sources count as running.
 */
#include "sample_health.h"

#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>

#include "monitor/health_board.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/monitor/source_health_view.h"
#include "ui/monitor/source_status_window.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/theme_switcher.h"
#include "ui/widgets/qt_text.h"

namespace yy::screenshots {

namespace {

// A source and its figures; the row's address also identifies the run to the board.
struct SampleRun {
    SourceId source;
    HealthFigures figures;
};

// Puts the same check time in every row, so a row states just what differs.
HealthFigures sample(HealthState state, FetchOutcome outcome, std::size_t posts, int failed,
                     int empty, std::string last_new_post) {
    return {state, "2024年5月18日10时15分8秒", outcome, posts, failed,
            empty, std::move(last_new_post)};
}

const std::vector<SampleRun>& sample_runs() {
    // Static, so the row addresses given to the board stay valid and unchanged for the whole
    // process.
    static const std::vector<SampleRun> runs = {
        {SourceId::b, sample(HealthState::logged_out, {200, TransportError::none, 10342}, 0, 0, 1,
                             "2024年5月18日9时41分3秒")},
        {SourceId::h, sample(HealthState::failing, {0, TransportError::timed_out, 0}, 0, 4, 0, "")},
        {SourceId::j, sample(HealthState::healthy, {200, TransportError::none, 48213}, 30, 0, 0,
                             "2024年5月18日10时2分")},
        {SourceId::k, sample(HealthState::empty, {200, TransportError::none, 5120}, 0, 0, 3, "")},
        {SourceId::m, sample(HealthState::healthy, {200, TransportError::none, 90211}, 40, 0, 0,
                             "2024年5月18日10时2分")},
        {SourceId::sbg,
         sample(HealthState::healthy, {200, TransportError::none, 23876}, 12, 0, 0, "")},
    };
    return runs;
}

// The sample runs on a board that lives as long as the pictures are made.
const HealthBoard& sample_board() {
    static HealthBoard board;
    // A static's initialiser runs once, so the board is filled on the first call and later calls
    // return it as it is.
    [[maybe_unused]] static const bool filled = [] {
        for (const SampleRun& run : sample_runs()) {
            // open() and publish() must get the same address for a row. Iterating by reference
            // makes it the table's own row; a copy would give the address of a loop variable.
            board.open(run.source, &run);
            board.publish(run.source, &run, run.figures);
        }
        return true;
    }();
    return board;
}

}  // namespace

std::unique_ptr<QWidget> monitor_page_with_health(ThemeId theme) {
    auto window = std::make_unique<MainWindow>();
    auto* switcher = new ThemeSwitcher(*window, {});
    switcher->apply_stored(static_cast<int>(theme));
    for (const char* button : {"超级按钮_监控页面", "超级按钮_其他网站", "超级按钮_活动资讯网"}) {
        // Clicked in order, as a user would go. Each text must be a button's object name, since
        // the result of findChild is used unchecked.
        window->findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
    }
    // As the controller shows a running source.
    for (const SampleRun& run : sample_runs()) {
        // The sbg row is skipped here but still counts as running for the view below, so five of
        // the six rows are relabelled.
        if (run.source != SourceId::sbg) {
            window->panel(run.source)->start_button()->setText(QStringLiteral("停止监控"));
            window->monitor()
                ->menu()
                ->board_button(run.source)
                ->setText(QStringLiteral("◆ ") + qtext(source_name(run.source)) +
                          QStringLiteral(" ◆"));
        }
    }
    // The callback answers from the table: sbg and the other five count as running, a source
    // without a row does not.
    auto* view = new SourceHealthView(*window, sample_board(), [](SourceId source) {
        const auto runs = sample_runs();
        return std::any_of(runs.begin(), runs.end(),
                           [source](const SampleRun& run) { return run.source == source; });
    });
    view->refresh();
    return window;
}

std::unique_ptr<QWidget> source_status_window(ThemeId theme) {
    // The owner lives only until the return and is not passed to the window; it exists for the
    // apply_theme call.
    auto owner = std::make_unique<QWidget>();
    apply_theme(*owner, {}, theme);  // the theme's skin
    return std::make_unique<SourceStatusWindow>(
        [] {
            std::vector<StatusRow> rows;
            // Lists every source, including those with no sample run. The board is static, so the
            // callback needs no capture and still works after this function returns.
            for (SourceId source : kAllSources) {
                rows.push_back({std::string(source_name(source)), sample_board().figures(source)});
            }
            return rows;
        },
        theme);
}

}  // namespace yy::screenshots
