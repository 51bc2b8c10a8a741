// The update window and its message box on a real X server with a window manager: the close box
// in the window's frame, and where the box owned by the still hidden update window appears.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/program.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "support/maker_server.h"
#include "support/x_display.h"
#include "ui/frame/update_window.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"
#include "x_windows.h"

using yy::test::MakerServer;

namespace {

constexpr const char* kDeadServer = "http://127.0.0.1:1";
constexpr const char* kNewerPage = "OV1.8O【开头】#V1.8#\n#更快#【结尾】";

}  // namespace

class UpdateWindowX11Test : public QObject {
    Q_OBJECT

    QTemporaryDir directory;
    std::unique_ptr<yy::Program> program;
    std::unique_ptr<QSignalSpy> finished;

    void start(const std::string& primary) {
        yy::ProgramSetup setup = yy::test::offline_setup(directory.path().toStdString());
        setup.maker.update_servers = {primary, kDeadServer};
        program = std::make_unique<yy::Program>(std::move(setup));
        finished = std::make_unique<QSignalSpy>(program.get(), &yy::Program::finished);
        QVERIFY(program->start());
    }

  private slots:
    void initTestCase() {
        QVERIFY(directory.isValid());
        yy::init_web();
    }

    void cleanup() {
        finished.reset();
        program.reset();
        yy::MessageBox::record_only();
    }

    void the_close_box_of_the_offered_update_ends_the_program_once() {
        MakerServer primary(kNewerPage);
        start(primary.base());
        const yy::UpdateWindow& window = program->maker().update_window();
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(yy::test::managed_by_window_manager(window), 30000);
        yy::test::press_close_box(window);
        QCOMPARE(yy::test::run_event_loop(*program), 0);
        QCOMPARE(finished->count(), 1);
    }

    // The update window is hidden while the check runs, so the box cannot be placed over it.
    // The place is read from the X server once the window manager has the box: before that,
    // Qt's own idea of the frame can still be the one from before the frame was added.
    void the_box_of_a_failed_start_stands_in_the_middle_of_the_screen() {
        yy::MessageBox::record_only(false);
        QRect box;
        QTimer look;
        connect(&look, &QTimer::timeout, &look, [&box] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (shown != nullptr && shown->isVisible() &&
                yy::test::managed_by_window_manager(*shown)) {
                box = QRect(yy::test::position_on_screen(*shown), shown->size());
                shown->accept();
            }
        });
        look.start(20);
        start(kDeadServer);
        QTRY_VERIFY_WITH_TIMEOUT(box.isValid(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 30000);
        const QPoint off_centre =
            box.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // Within the frame's title bar of the middle.
        QVERIFY2(off_centre.manhattanLength() < 60,
                 qPrintable(QStringLiteral("box at %1,%2 size %3x%4")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())));
    }
};

namespace {

// A real X server with a window manager of the test's own.
int run(int argc, char** argv) {
    yy::test::XDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const auto window_manager = yy::test::start_window_manager();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    yy::MessageBox::record_only();
    UpdateWindowX11Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace

YY_GUI_TEST_MAIN(run);

#include "update_window_x11_test.moc"
