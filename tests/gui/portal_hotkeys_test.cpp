// The boss and quick-close keys through the desktop portal's global shortcuts, in a Wayland
// session whose session bus (a private dbus-daemon) carries a stand-in for the portal.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "platform/global_hotkeys.h"
#include "support/session_bus.h"
#include "support/temp_dir.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/message_box.h"

namespace {

constexpr int kWaitMs = 20000;

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stand-in presses a shortcut of its newest session, as the desktop does when the user
// presses its keys.
bool press(const QString& shortcut) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("org.yingyan.PortalPeer"),
        QStringLiteral("Press"));
    message << shortcut;
    return QDBusConnection::sessionBus().call(message).type() == QDBusMessage::ReplyMessage;
}

// Waits until the stand-in has recorded a binding of both keys: it answers the binding before
// it takes any later call, so a key pressed after this reaches the program after the answer.
void bound(const std::filesystem::path& record) {
    QTRY_VERIFY_WITH_TIMEOUT(read_all(record).find("quick-close") != std::string::npos, kWaitMs);
}

}  // namespace

class PortalHotkeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::MessageBox::record_only();
        bus_ = std::make_unique<yy::test::PrivateSessionBus>();
        // Qt opens its shared session bus connection once and then reuses it, so the address must
        // be in place before sessionBus() is first called. The session type must likewise be set
        // before a program starts.
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus_->address()));
        qputenv("XDG_SESSION_TYPE", "wayland");
    }

    void both_keys_are_bound_with_the_users_combinations() {
        const yy::test::TempDir scratch;
        // Declared after the folder and before the program, so destruction runs the other way:
        // first the program, then the portal it talks to, then the folder with the record.
        const yy::test::PortalPeer portal(scratch / "record");
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        bound(scratch / "record");
        const std::string record = read_all(scratch / "record");
        // A recorded binding is tab separated: the shortcut's name, its combination and its
        // description.
        QVERIFY2(record.find("\tboss-key\tCTRL+ALT+c\t老板键") != std::string::npos,
                 record.c_str());
        QVERIFY2(record.find("\tquick-close\tCTRL+ALT+q\t快捷关闭") != std::string::npos,
                 record.c_str());
        // The first binding gives id 1 to the boss key and id 2 to quick-close. Later tests count
        // on from these.
        QCOMPARE(program->hotkeys().table().boss_key_ids(), std::vector<int>{1});
        QCOMPARE(program->hotkeys().table().quick_close_ids(), std::vector<int>{2});
        program->stop_workers();
    }

    void the_portals_key_hides_and_shows_the_window_and_quick_close_ends_it() {
        const yy::test::TempDir scratch;
        const yy::test::PortalPeer portal(scratch / "record");
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        // Connected before any key is pressed, so the signal cannot be missed. The final count
        // must be exactly one.
        QSignalSpy finished(program.get(), &yy::Program::finished);
        // The binding's answer comes after the binding is recorded.
        bound(scratch / "record");
        // The same key works as a toggle. The test waits for the hidden state before pressing
        // again, so each press is checked by itself.
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(!program->window().isVisible(), kWaitMs);
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(program->window().isVisible(), kWaitMs);
        QVERIFY(press(QStringLiteral("quick-close")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        program->stop_workers();
    }

    void a_key_the_user_refuses_counts_as_not_registered() {
        const yy::test::TempDir scratch;
        const yy::test::PortalPeer portal(scratch / "record", {"--refuse", "CTRL+ALT+q"});
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(program->hotkeys().table().quick_close_ids(), std::vector<int>{0},
                                  kWaitMs);
        QCOMPARE(program->hotkeys().table().boss_key_ids(), std::vector<int>{1});
        // The refused key is pressed first. The boss key after it must still hide the window.
        QVERIFY(press(QStringLiteral("quick-close")));
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(!program->window().isVisible(), kWaitMs);
        program->stop_workers();
    }

    void a_binding_the_user_cancels_refuses_both() {
        const yy::test::TempDir scratch;
        const yy::test::PortalPeer portal(scratch / "record", {"--cancel"});
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        // Here the whole request is cancelled, so both keys end with id 0, unlike the single
        // refusal above.
        QTRY_COMPARE_WITH_TIMEOUT(program->hotkeys().table().boss_key_ids(), std::vector<int>{0},
                                  kWaitMs);
        QCOMPARE(program->hotkeys().table().quick_close_ids(), std::vector<int>{0});
        program->stop_workers();
    }

    void a_save_keeps_the_session_and_a_new_key_binds_anew() {
        const yy::test::TempDir scratch;
        const yy::test::PortalPeer portal(scratch / "record");
        QTemporaryDir folder;
        auto program = yy::test::start_offline(folder.path().toStdString());
        bound(scratch / "record");
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(!program->window().isVisible(), kWaitMs);
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(program->window().isVisible(), kWaitMs);
        // Compared after the save and one more press: an unchanged record proves that saving the
        // same keys sent no new binding.
        const std::string before = read_all(scratch / "record");
        QVERIFY(program->save_and_keep_hotkeys());
        // The save adds id 3 for the boss key beside the earlier 1, although the portal session is
        // the same. The press that follows shows that the key still works.
        QCOMPARE(program->hotkeys().table().boss_key_ids(), (std::vector<int>{1, 3}));
        QVERIFY(press(QStringLiteral("boss-key")));
        QTRY_VERIFY_WITH_TIMEOUT(!program->window().isVisible(), kWaitMs);
        QCOMPARE(read_all(scratch / "record"), before);
        program->settings().update([](yy::AppSettings& s) { s.boss_key = "Ctrl + Shift + F9"; });
        QVERIFY(program->save_and_keep_hotkeys());
        // The new combination is recorded in the portal's form: Ctrl + Shift + F9 becomes
        // CTRL+SHIFT+F9.
        QTRY_VERIFY_WITH_TIMEOUT(
            read_all(scratch / "record").find("\tboss-key\tCTRL+SHIFT+F9\t") != std::string::npos,
            kWaitMs);
        // Changing a key ends the old session, which an unchanged save does not do.
        QVERIFY(read_all(scratch / "record").find("closed\t") != std::string::npos);
        QCOMPARE(program->hotkeys().table().boss_key_ids(), (std::vector<int>{1, 3, 5}));
        program->stop_workers();
    }

  private:
    // Kept as a member so that the bus lives through all the tests, since they share its address
    // through the environment.
    std::unique_ptr<yy::test::PrivateSessionBus> bus_;
};

YY_GUI_TEST(PortalHotkeysTest);
#include "portal_hotkeys_test.moc"
