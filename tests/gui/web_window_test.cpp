// The window serving the web page: 网页访问 on 程序设置 switches it on with the checks of
// `yingyan config`, a change made on the page shows in the window at once and one typed in the
// window on the page, and a start from the page goes through the window's own start path.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "app/program.h"
#include "gui_tests.h"
#include "offline_program.h"
#include "store/web_table.h"
#include "support/page_client.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/board_panel.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/web_access_box.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace {

constexpr int kPatience = 30000;

// The page's port from the state line "网页访问已开启：http://127.0.0.1:PORT/".
int served_port(const QLabel* state) {
    const QString text = state->text();
    return text.section(QLatin1Char(':'), -1).remove(QLatin1Char('/')).toInt();
}

}  // namespace

class WebWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        yy::init_web();
        yy::MessageBox::record_only();
    }
    void the_page_is_switched_on_in_the_window_and_shares_its_settings();
};

void WebWindowTest::the_page_is_switched_on_in_the_window_and_shares_its_settings() {
    QTemporaryDir folder;
    const auto program = yy::test::start_offline(folder.path().toStdString());
    QVERIFY(program != nullptr);
    yy::MainWindow& window = program->window();
    yy::WebAccessBox& box = *window.settings()->program()->web_access();
    QCOMPARE(box.state_label()->text(), QStringLiteral("网页访问未开启"));
    QCOMPARE(box.address_box()->text(), QStringLiteral("127.0.0.1:8866"));

    // Beyond this machine without a password: refused, naming the setting, nothing served.
    box.on_box()->setChecked(true);
    box.address_box()->setText(QStringLiteral("0.0.0.0:0"));
    box.save_button()->click();
    QVERIFY2(box.state_label()->text().contains(QStringLiteral("web.password")),
             qPrintable(box.state_label()->text()));
    box.address_box()->setText(QStringLiteral("somewhere"));
    box.save_button()->click();
    QVERIFY(box.state_label()->text().startsWith(QStringLiteral("web.address：")));

    box.address_box()->setText(QStringLiteral("127.0.0.1:0"));
    box.save_button()->click();
    QVERIFY2(
        box.state_label()->text().startsWith(QStringLiteral("网页访问已开启：http://127.0.0.1:")),
        qPrintable(box.state_label()->text()));
    QCOMPARE(program->store().read_web().at("web.on"), std::string("真"));
    const int port = served_port(box.state_label());
    QVERIFY(port > 0);

    // The page runs its requests on its own threads while this one turns the event loop.
    yy::test::PageClient page(port);
    std::string token;
    std::thread client([&] {
        token = nlohmann::json::parse(page.send("GET", "/api/v1/session").body).value("token", "");
        page.send("PUT", "/api/v1/settings/" + yy::test::escaped("a监控间隔"), R"({"value":"45"})",
                  {"X-CSRF-Token: " + token});
        page.send("POST", "/api/v1/sources/" + yy::test::escaped("活动资讯网") + "/start", "",
                  {"X-CSRF-Token: " + token});
    });
    QTRY_VERIFY_WITH_TIMEOUT(!token.empty(), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(window.panel(yy::SourceId::a)->interval_box()->text(),
                              QStringLiteral("45"), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(program->controller().running(yy::SourceId::h), kPatience);
    client.join();

    // Typed in the window and not saved yet: the page shows what the window works with.
    QLineEdit* b_interval = window.panel(yy::SourceId::b)->interval_box();
    b_interval->selectAll();
    QTest::keyClicks(b_interval, QStringLiteral("30"));
    QTRY_COMPARE_WITH_TIMEOUT(program->settings().source(yy::SourceId::b).interval,
                              std::string("30"), kPatience);
    std::string shown;
    std::thread reader([&] {
        shown = nlohmann::json::parse(
                    page.send("GET", "/api/v1/settings/" + yy::test::escaped("b监控间隔")).body)
                    .value("value", "");
    });
    QTRY_VERIFY_WITH_TIMEOUT(!shown.empty(), kPatience);
    reader.join();
    QCOMPARE(shown, std::string("30"));

    box.on_box()->setChecked(false);
    box.save_button()->click();
    QCOMPARE(box.state_label()->text(), QStringLiteral("网页访问未开启"));
    QCOMPARE(page.send("GET", "/api/v1/session").status, 0L);
}

YY_GUI_TEST(WebWindowTest);
#include "web_window_test.moc"
