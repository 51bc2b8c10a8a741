#include "ui/custom/custom_controller.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "monitor/source_starts.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_panel.h"
#include "ui/lists/post_list_view.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {
const QString kStartCaption = QStringLiteral("开始监控");
const QString kStartingCaption = QStringLiteral("正在启动");
const QString kStopCaption = QStringLiteral("停止监控");
}  // namespace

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
    CustomPanel* panel = boards_.panel(name);
    if (panel != nullptr && panel->start_button()->text() == kStartCaption) {
        start(name, std::move(done));
        return;
    }
    if (panel != nullptr && panel->start_button()->text() == kStopCaption) {
        stop(name);
    }
    if (done) {
        done();
    }
}

void CustomController::start(const std::string& name, Done done) {
    CustomPanel* panel = boards_.panel(name);
    QPushButton* button = panel->start_button();
    button->setText(kStartingCaption);
    button->setEnabled(false);
    boards_.menu_button(name)->setText(QStringLiteral("◆ ") + qtext(name) + QStringLiteral(" ◆"));
    boards_.list(name)->clear_rows();
    panel->set_settings_enabled(false);
    starts_.start_custom(name);
    QTimer::singleShot(pause_, button, [button, done = std::move(done)] {
        button->setText(kStopCaption);
        button->setEnabled(true);
        if (done) {
            done();
        }
    });
}

void CustomController::stop(const std::string& name) {
    starts_.stop_custom(name);
    boards_.menu_button(name)->setText(qtext(name));
    CustomPanel* panel = boards_.panel(name);
    panel->start_button()->setText(kStartCaption);
    panel->set_settings_enabled(true);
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
