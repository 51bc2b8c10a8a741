#include <QApplication>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <variant>

#include "app/program.h"
#include "app/program_exit.h"
#include "app/stop_signals.h"
#include "app/terminal_modes.h"
#include "app/window_handover.h"
#include "desktop/data_folder.h"
#include "desktop/desktop_session.h"
#include "store/instance_lock.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_translations.h"
#include "web/web_init.h"

namespace {

// The program that a stop signal ends; none before it is built and after it has ended.
std::atomic<yy::Program*> g_running{nullptr};

void end_on_stop_signal() {
    yy::watch_stop_signals([] {
        yy::Program* program = g_running.load();
        if (program == nullptr) {
            std::_Exit(EXIT_SUCCESS);
        }
        QMetaObject::invokeMethod(
            program, [program] { program->quick_close(); }, Qt::QueuedConnection);
    });
}

// In a Wayland session the window runs on XWayland unless the user named a platform. The choice
// is the program's own: what it opens later (a browser for a post's link) gets the session's.
class WindowSystemChoice {
  public:
    WindowSystemChoice() {
        if (const auto platform = yy::chosen_platform(yy::SessionEnvironment::of_process())) {
            qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
            chosen_ = true;
        }
    }
    void forget() const {
        if (chosen_) {
            qunsetenv("QT_QPA_PLATFORM");
        }
    }

  private:
    bool chosen_ = false;
};

std::filesystem::path window_data_folder() {
    std::filesystem::path folder = yy::find_data_folder(yy::this_program_file());
    yy::make_private_data_folder(folder);
    return folder;
}

// The folder's lock, or the exit status of a start that found another process there: a
// window is brought forward and this start ends; a headless runner refuses it.
std::variant<yy::InstanceLock, int> take_folder(const std::filesystem::path& folder) {
    yy::InstanceKind holder = yy::InstanceKind::window;
    if (auto lock = yy::InstanceLock::take(folder, yy::InstanceKind::window, holder)) {
        return std::move(*lock);
    }
    if (holder == yy::InstanceKind::window && yy::hand_over_to_running_window(folder)) {
        return EXIT_SUCCESS;
    }
    const std::string refusal = yy::instance_refusal(holder, folder);
    std::cerr << "yingyan: " << refusal << std::endl;
    yy::MessageBox::information(nullptr, QStringLiteral("鹰眼速递"),
                                QString::fromStdString(refusal));
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = yy::run_terminal_mode({argv + 1, argv + argc})) {
        return *status;
    }
    end_on_stop_signal();
    const WindowSystemChoice window_system;
    QApplication app(argc, argv);
    window_system.forget();
    yy::use_chinese_qt_texts();
    app.setQuitOnLastWindowClosed(false);
    yy::ProgramSetup setup;
    setup.directory = window_data_folder();
    auto folder = take_folder(setup.directory);
    if (const int* status = std::get_if<int>(&folder)) {
        return *status;
    }
    yy::init_web();
    yy::HandoverListener handover(setup.directory);
    setup.maker = yy::maker_setup_from_build();
    yy::Program program(std::move(setup));
    yy::exit_when_finished(program);
    QObject::connect(&handover, &yy::HandoverListener::asked, &program,
                     &yy::Program::bring_forward);
    QObject::connect(&handover, &yy::HandoverListener::toggle_asked, &program,
                     &yy::Program::toggle_boss_key);
    QObject::connect(&handover, &yy::HandoverListener::quit_asked, &program,
                     &yy::Program::quick_close);
    // A logout asks the session's programs to keep their data before it ends them.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program,
                     [&program] { program.quick_close(); });
    g_running = &program;
    if (!program.start()) {
        g_running = nullptr;
        return EXIT_FAILURE;
    }
    const int code = QApplication::exec();
    g_running = nullptr;
    if (!program.stop_workers()) {
        // A worker still inside a fetch ends with the process; the run log is whole first.
        program.store().close_journal();
        std::_Exit(code);
    }
    return code;
}
