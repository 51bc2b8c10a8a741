// The popup toasts: place, controls, countdown, hover pause, stacking, close_all and resume,
// and which links the "点击查看" strip opens.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "ui/toast/toast_manager.h"
#include "ui/toast/toast_window.h"
#include "ui/widgets/url_opener.h"

using yy::ToastRequest;
using yy::ToastWindow;
using yy::test::control;

namespace {

const QString kFill37 = QString(37, QLatin1Char(' '));

ToastRequest post_toast(int stay, std::string link = "https://example.com/t/1") {
    return {"有新线报啦！", stay, "【活动线报】:京东PLUS会员<b>5折</b>",
            "【时间】:2020-10-04 17:44", std::move(link)};
}

void move_mouse_away() {
    QCursor::setPos(0, 0);
}

}  // namespace

class ToastWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<yy::ToastManager> toasts;
    std::vector<QUrl> opened;

    // Raises one toast and waits until it shows.
    ToastWindow* raise_one(const ToastRequest& request) {
        const std::size_t before = toasts->open_toasts().size();
        toasts->raise(request);
        if (!QTest::qWaitFor([&] { return toasts->open_toasts().size() == before + 1; })) {
            return nullptr;
        }
        return toasts->open_toasts().back();
    }

  private slots:
    void init() {
        move_mouse_away();
        toasts = std::make_unique<yy::ToastManager>();
        opened.clear();
        yy::set_url_open_hook([this](const QUrl& url) { opened.push_back(url); });
    }

    void cleanup() {
        toasts.reset();
        yy::set_url_open_hook({});
    }

    void shows_at_the_bottom_right_with_its_controls() {
        ToastWindow* toast = raise_one(post_toast(10));
        QVERIFY(toast);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(toast->frameGeometry(),
                 QRect(screen.width() - 303, screen.height() - 235, 300, 200));
        QCOMPARE(toast->windowTitle(),
                 QStringLiteral("有新线报啦！") + kFill37 + QStringLiteral("10秒关闭"));
        QVERIFY(toast->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(toast->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(!(toast->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(toast->testAttribute(Qt::WA_ShowWithoutActivating));

        auto* line1 = control<QLabel>(toast, "透明标签_弹窗内容");
        QCOMPARE(line1->geometry(), QRect(13, 13, 276, 60));
        QCOMPARE(line1->text(), QStringLiteral("【活动线报】:京东PLUS会员<b>5折</b>"));
        QCOMPARE(line1->textFormat(), Qt::PlainText);
        QVERIFY(line1->wordWrap());
        QCOMPARE(line1->font().families().value(0), QStringLiteral("微软雅黑"));
        QVERIFY(line1->font().families().size() > 1);  // a CJK fallback
        QCOMPARE(line1->font().pointSize(), 14);
        auto* line2 = control<QLabel>(toast, "透明标签_弹窗时间");
        QCOMPARE(line2->geometry(), QRect(13, 115, 272, 20));
        QCOMPARE(line2->text(), QStringLiteral("【时间】:2020-10-04 17:44"));
        QVERIFY(!line2->wordWrap());
        QCOMPARE(control<QWidget>(toast, "图片框_分隔线")->geometry(), QRect(0, 149, 305, 1));
        auto* strip = control<QPushButton>(toast, "超级按钮_点击查看");
        QCOMPARE(strip->geometry(), QRect(0, 150, 300, 25));
        QCOMPARE(strip->text(), QStringLiteral("点击查看"));
        QCOMPARE(strip->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
    }

    void captions_for_stay_zero_and_a_long_title() {
        ToastWindow* never = raise_one(post_toast(0));
        QVERIFY(never);
        QCOMPARE(never->windowTitle(),
                 QStringLiteral("有新线报啦！") + kFill37 + QStringLiteral("0秒关闭"));
        ToastRequest long_title = post_toast(5);
        long_title.title = "京东京东京东京东京东京东京东京东京东京东";  // 40 GBK bytes
        ToastWindow* toast = raise_one(long_title);
        QVERIFY(toast);
        QCOMPARE(toast->windowTitle(),
                 QStringLiteral("京东京东京东京东京东京东京东京东京东京东5秒关闭"));
    }

    void counts_down_and_closes_after_the_stay() {
        ToastWindow* toast = raise_one(post_toast(2));
        QVERIFY(toast);
        QSignalSpy captions(toast, &QWidget::windowTitleChanged);
        QPointer<ToastWindow> alive(toast);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
        QCOMPARE(captions.size(), 1);  // 2 -> 1, then it closes instead of showing 0
        QCOMPARE(captions[0][0].toString(),
                 QStringLiteral("有新线报啦！") + kFill37 + QStringLiteral("1秒关闭"));
        QCOMPARE(toasts->table().record(1).title, std::string());
        QCOMPARE(toasts->table().size(), std::size_t{1});
    }

    void stay_zero_stays_and_a_negative_stay_closes_at_once() {
        QPointer<ToastWindow> staying(raise_one(post_toast(0)));
        QPointer<ToastWindow> negative(raise_one(post_toast(-5)));
        QVERIFY(staying && negative);
        QTRY_VERIFY_WITH_TIMEOUT(!negative, 1000);
        // A toast of one second, counted by the same ticks, closes meanwhile.
        QPointer<ToastWindow> witness(raise_one(post_toast(1)));
        QVERIFY(witness);
        QTRY_VERIFY_WITH_TIMEOUT(!witness, 5000);
        QVERIFY(staying && staying->isVisible());
        QVERIFY(staying->windowTitle().endsWith(QStringLiteral(" 0秒关闭")));
    }

    void the_countdown_stands_still_while_the_mouse_rests_on_the_toast() {
        // A toast of the same stay behind it counts down and closes meanwhile (it stands still
        // only while it is in front, under the mouse).
        QPointer<ToastWindow> witness(raise_one(post_toast(1)));
        QVERIFY(witness);
        QCursor::setPos(witness->frameGeometry().center());
        QPointer<ToastWindow> toast(raise_one(post_toast(1)));
        QVERIFY(toast);
        QTRY_VERIFY_WITH_TIMEOUT(!witness, 5000);
        QVERIFY(toast && toast->isVisible());
        move_mouse_away();
        QTRY_VERIFY_WITH_TIMEOUT(!toast, 3000);
    }

    void two_raises_in_one_pass_stack_with_the_second_on_top() {
        toasts->raise(post_toast(10, "https://example.com/1"));
        toasts->raise(post_toast(10, "https://example.com/2"));
        QTRY_COMPARE(toasts->open_toasts().size(), std::size_t{2});
        ToastWindow* first = toasts->open_toasts()[0];
        ToastWindow* second = toasts->open_toasts()[1];
        QCOMPARE(first->frameGeometry(), second->frameGeometry());
        QCOMPARE(QApplication::topLevelAt(first->frameGeometry().center()), second);
        QCOMPARE(toasts->table().record(2).link, "https://example.com/2");
    }

    void raise_from_a_worker_returns_without_the_ui_thread() {
        const auto start = std::chrono::steady_clock::now();
        std::thread worker([this] {
            for (int i = 0; i < 3; ++i) {
                toasts->raise(post_toast(10));
            }
        });
        worker.join();  // the UI thread runs no events meanwhile
        QVERIFY(std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(30));
        QCOMPARE(toasts->open_toasts().size(), std::size_t{0});
        QTRY_COMPARE(toasts->open_toasts().size(), std::size_t{3});
    }

    void nothing_shows_after_close_all_until_resume() {
        QPointer<ToastWindow> a(raise_one(post_toast(0)));
        QPointer<ToastWindow> b(raise_one(post_toast(0)));
        QVERIFY(a && b);
        toasts->close_all();
        QVERIFY(toasts->open_toasts().empty());
        QTRY_VERIFY(!a && !b);
        QCOMPARE(toasts->table().record(1).line1, std::string());
        QCOMPARE(toasts->table().record(2).line1, std::string());

        toasts->raise(post_toast(0));
        QCoreApplication::sendPostedEvents();
        QVERIFY(toasts->open_toasts().empty());
        QCOMPARE(toasts->table().size(), std::size_t{2});

        toasts->resume();
        QVERIFY(raise_one(post_toast(0)));
        QCOMPARE(toasts->table().size(), std::size_t{3});
    }

    void a_raise_posted_before_close_all_shows_nothing() {
        toasts->raise(post_toast(0));
        toasts->close_all();
        QCoreApplication::sendPostedEvents();
        QVERIFY(toasts->open_toasts().empty());
        QCOMPARE(toasts->table().record(1).line1, std::string());
    }

    void the_strip_opens_only_web_links_and_closes_its_toast() {
        QPointer<ToastWindow> other(raise_one(post_toast(0, "https://example.com/other")));
        for (const char* link :
             {"javascript:alert(1)", "file:///etc/passwd", "", "https://example.com/t/9"}) {
            QPointer<ToastWindow> toast(raise_one(post_toast(0, link)));
            QVERIFY(toast);
            QTest::mouseClick(control<QPushButton>(toast, "超级按钮_点击查看"), Qt::LeftButton);
            QTRY_VERIFY(!toast);
        }
        QCOMPARE(opened.size(), std::size_t{1});
        QCOMPARE(opened[0], QUrl(QStringLiteral("https://example.com/t/9")));
        QVERIFY(other && other->isVisible());
    }

    void the_close_box_resets_the_record() {
        QPointer<ToastWindow> toast(raise_one(post_toast(0)));
        QVERIFY(toast);
        QCOMPARE(toasts->table().record(1).stay_seconds, 0);
        QCOMPARE(toasts->table().record(1).link, "https://example.com/t/1");
        toast->close();
        QTRY_VERIFY(!toast);
        QCOMPARE(toasts->table().record(1).link, std::string());
    }
};

YY_GUI_TEST(ToastWindowTest);
#include "toast_window_test.moc"
