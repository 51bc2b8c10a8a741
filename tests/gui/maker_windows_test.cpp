// The home bar's clock and announcement, the link buttons, the donation window and the update
// window, with the addresses opened through the URL hook and a local server as the maker's.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "pixels.h"
#include "qr_decode.h"
#include "support/maker_server.h"
#include "support/peer_query.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tool_bar.h"
#include "ui/frame/update_window.h"
#include "ui/home/announcement.h"
#include "ui/home/clock.h"
#include "ui/home/home_page.h"
#include "ui/home/link_buttons.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/url_opener.h"
#include "web/web_init.h"

using namespace yy;
using yy::test::control;
using yy::test::MakerServer;

// Lets addColumn and QFETCH carry a ThemeId in the test data. The macro has to stand outside all
// namespaces.
Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

// Full blocks cover their whole cells, so text made of them has pixels in the exact text colour.
// Thin strokes may consist only of blended edge colours.
const QString kBlocks = QStringLiteral("█████");

// Runs `inspect` on the modal window that `open` shows, then closes that window.
void with_modal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
    // A modal window keeps open() from returning until it is closed. The inspection is therefore
    // queued first and runs inside the window's own event loop, and closing the window lets open()
    // return. A failed QVERIFY in the lambda leaves only the lambda, so seen is checked again at
    // the end.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        seen = true;
        inspect(modal);
        modal->close();
    });
    open();
    QVERIFY(seen);
}

}  // namespace

// The tests build single widgets or a whole main window without the program around them. Addresses
// that would go to the desktop are collected in opened instead.
class MakerWindowsTest : public QObject {
    Q_OBJECT

    std::vector<QUrl> opened;

  private slots:
    void initTestCase() { init_web(); }

    void init() {
        // Each test starts with an empty list and a fresh hook, so an address opened in one test
        // cannot count in the next.
        opened.clear();
        set_url_open_hook([this](const QUrl& url) { opened.push_back(url); });
    }

    // The hook holds a pointer to this object and must not stay installed after the test.
    void cleanup() { set_url_open_hook({}); }

    void clock_shows_the_date_and_the_time_parts_that_are_not_zero() {
        HomePage home(nullptr);
        LocalDateTime now{2024, 3, 9, 12, 0, 0};
        // The clock asks the function for the time at each tick, and the function returns the
        // local now by reference. The test moves the time by assigning to it.
        Clock clock(home.clock_label(), [&now] { return now; });
        QLabel* label = control<QLabel>(&home, "透明标签_当前系统时间");
        // Parts that are zero are left out: 12:00:00 ends at the hour, 12:30:00 at the minute, and
        // midnight shows the date alone.
        const std::pair<LocalDateTime, QString> cases[] = {
            {{2024, 3, 9, 12, 0, 0}, QStringLiteral("当前系统时间：2024年3月9日12时")},
            {{2024, 3, 9, 12, 30, 0}, QStringLiteral("当前系统时间：2024年3月9日12时30分")},
            {{2024, 3, 10, 0, 0, 0}, QStringLiteral("当前系统时间：2024年3月10日")},
        };
        for (const auto& [time, text] : cases) {
            now = time;
            clock.tick();
            QCOMPARE(label->text(), text);
        }
        // The timer writes it by itself every second.
        now = {2025, 1, 2, 3, 4, 5};
        // No tick is called here. The wait runs the event loop, which lets the clock's own timer
        // fire. Single digits stay unpadded, as in 3时4分5秒.
        QTRY_COMPARE_WITH_TIMEOUT(label->text(),
                                  QStringLiteral("当前系统时间：2025年1月2日3时4分5秒"), 10000);
    }

    void the_clock_label_holds_its_longest_texts_whole() {
        HomePage home(nullptr);
        LocalDateTime now;
        Clock clock(home.clock_label(), [&now] { return now; });
        QLabel* label = home.clock_label();
        // Both times have two digits in every part after the year and no part that is zero, so
        // nothing is left out and the text has its greatest number of characters. Two samples are
        // used because digits can differ in width.
        for (const LocalDateTime& time :
             {LocalDateTime{2026, 12, 31, 23, 59, 42}, LocalDateTime{2028, 10, 30, 20, 40, 50}}) {
            now = time;
            clock.tick();
            // The text is measured in the label's own font and compared with the room inside its
            // margins, so a text that would be cut off fails.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                         label->contentsRect().width(),
                     qPrintable(label->text()));
        }
        // It stays in the bar, right of the announcement.
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
        QVERIFY(home.announcement_label()->geometry().right() < label->geometry().left());
    }

    void announcement_follows_the_maker_page_and_empties_on_a_failed_fetch() {
        MakerServer server;
        // The announcement is the text between the first and the second vertical bar, here 今晚十点维护.
        // What follows the second bar is not shown.
        server.serve("OV1.7O|今晚十点维护|其余");
        HomePage home(nullptr);
        std::string base = server.base();
        // The address comes from a function that returns base as it is at the call, which lets the
        // test point the same object at another server later.
        Announcement announcement(home.announcement_label(), [&base] { return base; });
        QSignalSpy refreshed(&announcement, &Announcement::refreshed);
        QLabel* label = control<QLabel>(&home, "透明标签_拾贝阁官网");
        QCOMPARE(label->text(), QStringLiteral("在线公告："));

        // The count is taken before the request, so the wait ends on this refresh and not on an
        // earlier one, whether the signal comes at once or after the answer.
        const auto refresh = [&] {
            const auto before = refreshed.count();
            announcement.refresh();
            QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() > before, 30000);
        };
        refresh();
        QCOMPARE(label->text(), QStringLiteral("在线公告：今晚十点维护"));
        // Nothing is expected to listen on port 1, so the fetch fails. The old announcement must
        // then vanish and not stay as if it were current.
        base = "http://127.0.0.1:1";
        refresh();
        QCOMPARE(label->text(), QStringLiteral("在线公告："));
        base = server.base();
        // With one bar the text has no end, so it counts as no announcement at all.
        server.serve("OV1.7O|只有一个竖线");
        refresh();
        QCOMPARE(label->text(), QStringLiteral("在线公告："));
        // The part after the second bar may be empty; only the bar itself is needed.
        server.serve("OV1.7O|新公告|");
        refresh();
        QCOMPARE(label->text(), QStringLiteral("在线公告：新公告"));
    }

    void announcement_without_a_server_sends_no_request() {
        MakerServer server;
        HomePage home(nullptr);
        Announcement announcement(home.announcement_label(), [] { return std::string(); });
        QSignalSpy refreshed(&announcement, &Announcement::refreshed);
        // An old text is put in first, since the label could otherwise look right without having
        // been touched.
        home.announcement_label()->setText(QStringLiteral("在线公告：旧"));
        announcement.refresh();
        // The signal must already be there when refresh returns: no event loop has run in between.
        // The server's count below confirms that no request was made.
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(home.announcement_label()->text(), QStringLiteral("在线公告："));
        QCOMPARE(test::peer_count(server.base(), "served"), 0);
    }

    void link_buttons_open_their_targets_through_the_one_opener() {
        MainWindow window;
        std::string help;
        std::string site = "http://127.0.0.1:8081";
        // The help link and the server base are passed as functions and asked at each click. The
        // test relies on this when it changes help and site after connecting. The other targets
        // are fixed strings.
        connect_link_buttons(window, {.help_link = [&help] { return help; },
                                      .server_base = [&site] { return site; },
                                      .qq_group = "https://qm.qq.com/q/group",
                                      .feedback = "mailto:maker@example.com",
                                      .maker_site = "https://maker.example"});
        window.show();
        // Clears the list, clicks and returns a copy, so each comparison sees only the addresses
        // opened by its own click.
        const auto click = [&](const char* name) {
            opened.clear();
            control<QPushButton>(&window, name)->click();
            return opened;
        };
        // No help address yet: nothing opens.
        QCOMPARE(click("超级按钮_工具栏帮助文档").size(), 0u);
        QCOMPARE(click("超级按钮_首页帮助文档").size(), 0u);
        help = "https://maker.example/doc";
        // The toolbar's and the home page's help buttons must follow the same source, so both are
        // tried before and after the address arrives.
        QCOMPARE(click("超级按钮_工具栏帮助文档"), std::vector{QUrl(QString::fromStdString(help))});
        QCOMPARE(click("超级按钮_首页帮助文档"), std::vector{QUrl(QString::fromStdString(help))});
        QCOMPARE(click("超级按钮_官网网址"),
                 std::vector{QUrl(QStringLiteral("http://127.0.0.1:8081"))});
        QCOMPARE(click("超级按钮_官方QQ群"),
                 std::vector{QUrl(QStringLiteral("https://qm.qq.com/q/group"))});
        QCOMPARE(click("超级按钮_首页意见反馈"),
                 std::vector{QUrl(QStringLiteral("mailto:maker@example.com"))});
        // An address that becomes empty later has to switch its button off again, just as one that
        // was empty from the start.
        site.clear();
        QCOMPARE(click("超级按钮_官网网址").size(), 0u);

        opened.clear();
        // The signal is emitted directly, without a click in the settings page. The target is the
        // maker's site with /post/6.html added.
        emit window.settings()->mail()->auth_code_link_pressed();
        QCOMPARE(opened, std::vector{QUrl(QStringLiteral("https://maker.example/post/6.html"))});
    }

    void the_authorisation_code_page_has_one_slash_after_the_site() {
        // The site may be given with or without a final slash. Both forms must lead to the same
        // address, without a double slash and without a missing one.
        for (const char* site : {"https://maker.example/", "https://maker.example"}) {
            MainWindow window;
            connect_link_buttons(window, {.maker_site = site});
            opened.clear();
            emit window.settings()->mail()->auth_code_link_pressed();
            QCOMPARE(opened,
                     std::vector{QUrl(QStringLiteral("https://maker.example/post/6.html"))});
        }
    }

    void only_the_feedback_button_opens_a_mail_address() {
        MainWindow window;
        // Each target gets something that must not open from its button: a mail address as help, a
        // local file as server, a script as group. Feedback and maker site are empty.
        connect_link_buttons(window,
                             {.help_link = [] { return std::string("mailto:a@b.c"); },
                              .server_base = [] { return std::string("file:///etc/passwd"); },
                              .qq_group = "javascript:alert(1)",
                              .feedback = "",
                              .maker_site = ""});
        for (const char* name : {"超级按钮_工具栏帮助文档", "超级按钮_官网网址",
                                 "超级按钮_官方QQ群", "超级按钮_首页意见反馈"}) {
            control<QPushButton>(&window, name)->click();
        }
        emit window.settings()->mail()->auth_code_link_pressed();
        // The list is not cleared between the clicks, so a single address opened by one of the
        // five ways would show here.
        QCOMPARE(opened.size(), 0u);
    }

    // Qt Test pairs this with the test of the same name without _data and runs that test once for
    // each row. The second column is the colour the thanks must have under the theme.
    void donation_window_shows_the_links_as_qr_pictures_and_the_thanks_in_the_theme_colour_data() {
        QTest::addColumn<ThemeId>("theme");
        QTest::addColumn<QColor>("text");
        QTest::newRow("灰黑主题") << ThemeId::gray_black << QColor(0, 0, 0);
        QTest::newRow("黑橙主题") << ThemeId::black_orange << QColor(136, 136, 136);
    }

    void donation_window_shows_the_links_as_qr_pictures_and_the_thanks_in_the_theme_colour() {
        QFETCH(ThemeId, theme);
        QFETCH(QColor, text);
        MainWindow window;
        window.apply_theme(theme);
        // The middle link is left empty to show that a missing one neither shifts the other
        // pictures nor breaks the window.
        connect_link_buttons(
            window, {.help_link = [] { return std::string(); },
                     .server_base = [] { return std::string(); },
                     .donation = {"https://pay.example/wx", "", "https://pay.example/alipay"}});
        window.show();
        // The click does not return while the window is open, so the checks are handed to
        // with_modal and run inside it.
        with_modal(
            [&] { control<QPushButton>(&window, "超级按钮_首页捐赠作者")->click(); },
            [&](QWidget* donation) {
                QCOMPARE(donation->windowTitle(), QStringLiteral("支付宝捐赠先领红包更实惠！"));
                QCOMPARE(donation->size(), QSize(664, 366));
                // The boxes are 220 wide. The second starts at 219 and so overlaps the first by
                // one pixel; the third starts at 219 + 220 = 439, right where the second ends.
                const std::pair<const char*, int> boxes[] = {
                    {"图片框_微信", 0}, {"图片框_微信1", 219}, {"图片框_微信2", 439}};
                for (const auto& [name, x] : boxes) {
                    QCOMPARE(control<QLabel>(donation, name)->geometry(), QRect(x, -1, 220, 300));
                }
                const auto picture = [&](const char* name) {
                    return control<QLabel>(donation, name)->pixmap().toImage();
                };
                // The picture is read back as a QR code, so the test checks the link a phone would
                // get and not how the code is drawn.
                QCOMPARE(test::decoded(picture("图片框_微信")),
                         QByteArray("https://pay.example/wx"));
                QCOMPARE(test::decoded(picture("图片框_微信2")),
                         QByteArray("https://pay.example/alipay"));
                // Without a link the box keeps a picture of full size, but no code can be read
                // from it.
                QCOMPARE(picture("图片框_微信1").size(), QSize(220, 300));
                QCOMPARE(test::decoded(picture("图片框_微信1")), QByteArray());

                QLabel* thanks = control<QLabel>(donation, "透明标签1");
                QCOMPARE(thanks->text(),
                         QStringLiteral("感谢支持作者！有了你的支持，我才有动力更新！ "));
                QCOMPARE(thanks->geometry(), QRect(8, 303, 648, 32));
                // The text is replaced only after it has been checked above. The label is then
                // drawn and searched for at least one pixel of exactly the theme's text colour.
                thanks->setText(kBlocks);
                const Rgb wanted{static_cast<std::uint8_t>(text.red()),
                                 static_cast<std::uint8_t>(text.green()),
                                 static_cast<std::uint8_t>(text.blue())};
                QVERIFY(test::pixels_of(thanks->grab().toImage(), wanted) > 0);
            });
        // The window has closed and control is back from the click, so no modal window may be left
        // to block the main window.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void update_window_shows_the_notes_with_the_version_caption() {
        UpdateWindow window;
        // The title starts with a space until an update is offered; offer() sets it anew without
        // the space, as checked below.
        QCOMPARE(window.windowTitle(), QStringLiteral(" 更新检测 当前版本：V1.7"));
        QCOMPARE(window.size(), QSize(391, 269));
        QVERIFY(!window.isVisible());
        QCOMPARE(control<QPlainTextEdit>(&window, "编辑框_更新说明")->geometry(),
                 QRect(10, 10, 366, 180));
        QPushButton* update = control<QPushButton>(&window, "按钮_立即更新");
        QCOMPARE(update->text(), QStringLiteral("立即更新"));
        QCOMPARE(update->geometry(), QRect(132, 195, 120, 40));

        // offer() both fills in the notes and shows the window, which was hidden until then. The
        // notes come with CR LF line ends and read back from the box with plain LF.
        window.offer("【最新版本：】V1.8\r\n\r\n【更新说明：】\r\n\r\n2、更快\r\n\r\n");
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("更新检测 当前版本：V1.7"));
        QCOMPARE(window.notes_box()->toPlainText(),
                 QStringLiteral("【最新版本：】V1.8\n\n【更新说明：】\n\n2、更快\n\n"));
        QSignalSpy update_now(&window, &UpdateWindow::update_now_requested);
        QSignalSpy close(&window, &UpdateWindow::close_requested);
        update->click();
        // close() returns false because the window refuses to close by itself. It only emits
        // close_requested and leaves the decision to whoever is connected. Each signal must have
        // come exactly once.
        QVERIFY(window.close() == false);
        QCOMPARE(update_now.count(), 1);
        QCOMPARE(close.count(), 1);
    }
};

YY_GUI_TEST(MakerWindowsTest);
#include "maker_windows_test.moc"
