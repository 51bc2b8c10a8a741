#include "ui/custom/custom_controller.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "monitor/source_starts.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_panel.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/start_captions.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/qt_text.h"

namespace yy {

CustomController::CustomController(CustomBoards& boards, SourceStarts& starts,
                                   std::chrono::milliseconds pause)
    : QObject(&boards), boards_(boards), starts_(starts), pause_(pause) {
    connect(&boards_, &CustomBoards::start_clicked, this,
            [this](const QString& name) { toggle(utf8(name)); });
}

bool CustomController::running(const std::string& name) const {
    return starts_.custom_running(name);
}

void CustomController::toggle(const std::string& name, Done done) {
    if (boards_.panel(name) != nullptr && !running(name)) {
        start(name, std::move(done));
        return;
    }
    if (running(name) && !starting_.contains(name)) {
        stop(name);
    }
    if (done) {
        done();
    }
}

void CustomController::start(const std::string& name, Done done) {
    boards_.list(name)->clear_rows();
    starts_.start_custom(name);
    starting_.insert(name);
    show_phase(name);
    QTimer::singleShot(pause_, this, [this, name, done = std::move(done)] {
        starting_.erase(name);
        show_phase(name);
        if (done) {
            done();
        }
    });
}

void CustomController::stop(const std::string& name) {
    starts_.stop_custom(name);
    show_phase(name);
}

// The box and the menu button of a source that may have been deleted meanwhile.
void CustomController::show_phase(const std::string& name) {
    CustomPanel* panel = boards_.panel(name);
    if (panel == nullptr) {
        return;
    }
    const RunPhase phase = starting_.contains(name) ? RunPhase::starting
                           : running(name)          ? RunPhase::running
                                                    : RunPhase::stopped;
    panel->start_button()->setText(start_button_caption(phase));
    panel->start_button()->setEnabled(phase != RunPhase::starting);
    panel->set_settings_enabled(phase == RunPhase::stopped);
    const QString title = qtext(name);
    show_fitted(
        boards_.menu_button(name),
        phase == RunPhase::stopped ? title : QStringLiteral("◆ ") + title + QStringLiteral(" ◆"));
}

void CustomController::auto_start(Done done) {
    std::vector<std::string> wanted;
    for (const std::string& name : boards_.names()) {
        if (boards_.panel(name)->auto_start_box()->isChecked() && !running(name)) {
            wanted.push_back(name);
        }
    }
    start_each(std::move(wanted), std::move(done));
}

void CustomController::start_each(std::vector<std::string> names, Done done) {
    if (names.empty()) {
        if (done) {
            done();
        }
        return;
    }
    const std::string name = names.front();
    names.erase(names.begin());
    toggle(name, [this, names = std::move(names), done = std::move(done)]() mutable {
        start_each(std::move(names), std::move(done));
    });
}

}  // namespace yy
