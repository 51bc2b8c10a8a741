#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "gui_lookup.h"
#include "gui_tests.h"
#include "pixels.h"
#include "qr_decode.h"
#include "ui/frame/balloon_tip.h"
#include "ui/theme/theme_palette.h"
#include "ui/tools/post_qr_window.h"
#include "ui/tools/qr_tool_window.h"
#include "ui/widgets/message_box.h"

using namespace yy;
using yy::test::control;
using yy::test::decoded;
using yy::test::pixels_of;
using yy::test::rgb;

// Lets the theme travel through the test data tables as a QVariant. It has to stand at global
// scope and before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(yy::ThemeId)

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
const QString kLink = QStringLiteral("https://www.zuanke8.com/thread-8123456-1-1.html");

// A stand-in main window, placed where the QR windows must centre over it.
struct MainStandIn : QWidget {
    // The expected window positions in the layout tests are worked out from this position and
    // size, so they change together.
    MainStandIn() {
        move(100, 50);
        resize(925, 631);
        show();
    }
};

// Gives a null image as long as the label has no picture, which the tests use to tell that nothing
// was converted.
QImage picture_in(const QWidget* window) {
    return control<QLabel>(window, "图片框1")->pixmap().toImage();
}

// Every pixel is one of the two colours, and both occur.
bool painted_in(const QImage& image, Rgb background, Rgb module) {
    // The two counts must add up to the whole area, so a single pixel of a third colour, such as a
    // blended edge from smooth scaling, makes the check fail.
    const int light = pixels_of(image, background);
    const int dark = pixels_of(image, module);
    return light > 0 && dark > 0 && light + dark == image.width() * image.height();
}

// Full block characters fill their cells, which gives many pixels in the exact text colour. Thin
// strokes might consist mostly of smoothed edge pixels and match hardly anywhere.
void show_text_blocks(QLineEdit* edit) {
    edit->setText(QStringLiteral("█████"));
}

}  // namespace

class QrWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { MessageBox::record_only(); }

    void tool_window_layout();
    void empty_input_shows_only_the_tip();
    void tool_qr_is_black_on_white_in_both_themes_data();
    void tool_qr_is_black_on_white_in_both_themes();
    void clearing_keeps_the_picture();
    void unencodable_input_shows_the_error_box_and_keeps_the_program_data();
    void unencodable_input_shows_the_error_box_and_keeps_the_program();
    void post_window_layout();
    void post_qr_in_the_theme_colours_data();
    void post_qr_in_the_theme_colours();
    void copy_puts_the_link_on_the_clipboard();
    void close_button_closes();
    void unencodable_post_link_keeps_the_program_running_data();
    void unencodable_post_link_keeps_the_program_running();
};

void QrWindowsTest::tool_window_layout() {
    MainStandIn main;
    // The window deletes itself when closed, so it is made with new. It is not closed in this test
    // and is therefore deleted by hand at the end.
    auto* window = new QrToolWindow(&main, ThemeId::gray_black);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowTitle(), QStringLiteral("二维码生成工具"));
    QCOMPARE(window->size(), QSize(300, 431));
    QCOMPARE(window->pos(), QPoint(412, 150));  // 100 + (925 - 300) / 2, 50 + (631 - 431) / 2
    QCOMPARE(control<QLabel>(window, "图片框1")->geometry(), QRect(-4, -4, 300, 300));
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->geometry(), QRect(4, 300, 285, 29));
    auto* convert = control<QPushButton>(window, "_确定转换二维码_按钮");
    QCOMPARE(convert->geometry(), QRect(23, 336, 115, 32));
    QCOMPARE(convert->text(), QStringLiteral("确定转换二维码"));
    auto* clear = control<QPushButton>(window, "_清空输入内容_按钮");
    QCOMPARE(clear->geometry(), QRect(155, 336, 115, 32));
    QCOMPARE(clear->text(), QStringLiteral("清空输入内容"));
    auto* note = control<QLabel>(window, "透明标签1");
    QCOMPARE(note->geometry(), QRect(20, 378, 272, 16));
    QCOMPARE(note->text(), QStringLiteral("注意“链接类以https://开头，否则扫描是文字”"));
    QVERIFY(!control<BalloonTip>(window, "气球提示框")->isVisible());
    delete window;
}

void QrWindowsTest::empty_input_shows_only_the_tip() {
    MainStandIn main;
    QrToolWindow* window = new QrToolWindow(&main, ThemeId::black_orange);
    window->show();
    // The tip is placed relative to the window, so the window has to be on the screen before the
    // click.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(control<QPushButton>(window, "_确定转换二维码_按钮"), Qt::LeftButton);
    auto* tip = control<BalloonTip>(window, "气球提示框");
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("请先输入内容再转换二维码哦~"));
    // 300 / 5.5 and 431 / 2 - 5, fractions dropped.
    QCOMPARE(tip->pos(), window->pos() + QPoint(54, 210));
    // Empty input is answered by the tip alone: no picture is made, and the error box stays
    // reserved for text that was refused by the encoder.
    QVERIFY(picture_in(window).isNull());
    QVERIFY(MessageBox::take_shown().empty());
    // The tip has to hide itself after its display time; two seconds are added for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), BalloonTip::kShowMs + 2000);
    delete window;
}

void QrWindowsTest::tool_qr_is_black_on_white_in_both_themes_data() {
    QTest::addColumn<ThemeId>("theme");
    QTest::newRow("灰黑主题") << ThemeId::gray_black;
    QTest::newRow("黑橙主题") << ThemeId::black_orange;
}

void QrWindowsTest::tool_qr_is_black_on_white_in_both_themes() {
    QFETCH(ThemeId, theme);
    // The theme colours are used for the surroundings of the picture. The code itself is expected
    // in black and white for both rows, unlike in the post window.
    const ThemePalette& colours = palette(theme);
    QrToolWindow* window = new QrToolWindow(nullptr, theme);
    window->show();
    auto* picture = control<QLabel>(window, "图片框1");
    auto* input = control<QLineEdit>(window, "编辑框1");
    // The theme's colours before anything is converted.
    QCOMPARE(test::colour_at(picture, {150, 150}), rgb(colours.panel_background));
    // The edit box is 285 wide and 29 high, so this point lies near its right end at mid-height,
    // clear of the border and of short text.
    QCOMPARE(test::colour_at(input, {270, 14}), rgb(colours.panel_background));
    show_text_blocks(input);
    QVERIFY(pixels_of(test::picture_of(input), colours.text) > 20);

    // Chinese characters next to an address: the decoded bytes are read as UTF-8, so a different
    // encoding of the text would be noticed.
    const QString text = QStringLiteral("鹰眼速递 https://www.kxdao.net/thread-1.html");
    input->setText(text);
    QTest::mouseClick(control<QPushButton>(window, "_确定转换二维码_按钮"), Qt::LeftButton);
    const QImage image = picture_in(window);
    QCOMPARE(image.size(), QSize(300, 300));
    QVERIFY(painted_in(image, kWhite, kBlack));
    QCOMPARE(QString::fromUtf8(decoded(image)), text);
    QVERIFY(!control<BalloonTip>(window, "气球提示框")->isVisible());
    delete window;
}

void QrWindowsTest::clearing_keeps_the_picture() {
    // On the stack this time, which works because the window is not closed here; its
    // delete-on-close setting would otherwise free an object that was not made with new.
    QrToolWindow window(nullptr, ThemeId::gray_black);
    auto* input = control<QLineEdit>(&window, "编辑框1");
    input->setText(QStringLiteral("HELLO WORLD"));
    window.convert();
    const QImage before = picture_in(&window);
    QTest::mouseClick(control<QPushButton>(&window, "_清空输入内容_按钮"), Qt::LeftButton);
    QVERIFY(input->text().isEmpty());
    // The clear button empties the input and nothing else, so the last code can still be scanned.
    QCOMPARE(picture_in(&window), before);
    QCOMPARE(QString::fromUtf8(decoded(before)), QStringLiteral("HELLO WORLD"));
}

void QrWindowsTest::unencodable_input_shows_the_error_box_and_keeps_the_program_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    // Blanks do not count as content, and the full-width space U+3000 is treated like the ordinary
    // one. The input is not empty, though, so the error box appears and not the tip.
    QTest::newRow("half- and full-width spaces")
        << QStringLiteral(" \u3000 ")
        << QStringLiteral("异常来源：[二维码模块]\r\n方法名称：编码()()\r\n异常信息：没有编码内容");
    // Lower-case letters need byte mode, where the largest symbol, version 40, holds 2953 bytes at
    // error correction level L but 2331 at level M. The 2400 characters are therefore too many
    // from level M upwards.
    QTest::newRow("past version 40")
        << QString(2400, QLatin1Char('x'))
        << QStringLiteral("异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：");
}

// The error box, and then the window and the program go on with the picture they had: typed text
// never ends the program (it would stop every monitor without saving).
void QrWindowsTest::unencodable_input_shows_the_error_box_and_keeps_the_program() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    // The guarded pointer turns null if the window is deleted, so the check after the error can
    // tell a closed window from a surviving one without touching freed memory.
    QPointer<QrToolWindow> window(new QrToolWindow(nullptr, ThemeId::gray_black));
    window->show();
    auto* edit = control<QLineEdit>(window, "编辑框1");
    // A good conversion comes first, so that there is a picture which the failed one could wrongly
    // clear.
    edit->setText(QStringLiteral("HELLO WORLD"));
    window->convert();
    const QImage before = picture_in(window);
    edit->setText(input);
    QTest::mouseClick(control<QPushButton>(window, "_确定转换二维码_按钮"), Qt::LeftButton);
    const auto shown = MessageBox::take_shown();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].kind, MessageBox::Kind::error);
    QCOMPARE(shown[0].title, QStringLiteral("程序运行异常提示"));
    QCOMPARE(shown[0].text, text);
    QVERIFY(window && window->isVisible());
    // The refused text stays in the box, where the user can correct it.
    QCOMPARE(edit->text(), input);
    QCOMPARE(picture_in(window), before);

    // Another conversion shows that the failure left the encoder and the window usable.
    edit->setText(QStringLiteral("01234567"));
    window->convert();
    QCOMPARE(QString::fromUtf8(decoded(picture_in(window))), QStringLiteral("01234567"));
    delete window;
}

void QrWindowsTest::post_window_layout() {
    MainStandIn main;
    PostQrWindow window(&main, ThemeId::gray_black, kLink);
    QVERIFY(window.isModal());
    QCOMPARE(window.windowTitle(), QStringLiteral("转换二维码完成 . . ."));
    QCOMPARE(window.size(), QSize(300, 372));
    QCOMPARE(window.pos(), QPoint(412, 179));  // 100 + (925 - 300) / 2, 50 + (631 - 372) / 2
    QCOMPARE(control<QLabel>(&window, "图片框1")->geometry(), QRect(-4, -4, 300, 300));
    auto* edit = control<QLineEdit>(&window, "编辑框1");
    // The picture box reaches from -4 down to 295 and so covers this edit box, which spans 259 to
    // 287. It is present but not seen by the user.
    QCOMPARE(edit->geometry(), QRect(4, 259, 285, 29));
    QVERIFY(edit->text().isEmpty());
    auto* copy = control<QPushButton>(&window, "复制帖子_按钮");
    QCOMPARE(copy->geometry(), QRect(18, 296, 115, 32));
    QCOMPARE(copy->text(), QStringLiteral("复制帖子链接"));
    auto* close = control<QPushButton>(&window, "关闭_按钮");
    QCOMPARE(close->geometry(), QRect(159, 296, 115, 32));
    QCOMPARE(close->text(), QStringLiteral("关闭"));
    QVERIFY(!control<BalloonTip>(&window, "_气泡提示框")->isVisible());
}

void QrWindowsTest::post_qr_in_the_theme_colours_data() {
    QTest::addColumn<ThemeId>("theme");
    QTest::newRow("灰黑主题") << ThemeId::gray_black;
    QTest::newRow("黑橙主题") << ThemeId::black_orange;
}

void QrWindowsTest::post_qr_in_the_theme_colours() {
    QFETCH(ThemeId, theme);
    const ThemePalette& colours = palette(theme);
    PostQrWindow window(nullptr, theme, kLink);
    window.show();
    const QImage image = picture_in(&window);
    QCOMPARE(image.size(), QSize(300, 300));
    // Here the code is drawn in the colours of the theme, and both rows check that no other colour
    // occurs.
    QVERIFY(painted_in(image, colours.qr_background, colours.qr_module));
    // The picture is decoded for the gray_black theme; for the other one the colours alone are
    // checked.
    if (theme == ThemeId::gray_black) {
        QCOMPARE(QString::fromUtf8(decoded(image)), kLink);
    }
    auto* edit = control<QLineEdit>(&window, "编辑框1");
    edit->raise();  // it lies under the picture box
    QCOMPARE(test::colour_at(edit, {270, 14}), rgb(colours.panel_background));
    show_text_blocks(edit);
    QVERIFY(pixels_of(test::picture_of(edit), colours.text) > 20);
}

void QrWindowsTest::copy_puts_the_link_on_the_clipboard() {
    // Emptied first, so that a link left by an earlier test cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    PostQrWindow window(nullptr, ThemeId::black_orange, kLink);
    // A position away from the screen's corner, so that the tip's offset from the window is really
    // measured.
    window.move(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(control<QPushButton>(&window, "复制帖子_按钮"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), kLink);
    auto* tip = control<BalloonTip>(&window, "_气泡提示框");
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("链接已复制"));
    // 300 / 2.7 and 372 / 2 - 5, fractions dropped.
    QCOMPARE(tip->pos(), window.pos() + QPoint(111, 181));
}

void QrWindowsTest::close_button_closes() {
    PostQrWindow window(nullptr, ThemeId::gray_black, kLink);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(control<QPushButton>(&window, "关闭_按钮"), Qt::LeftButton);
    // The window lives on the stack and can still be asked after closing, as it is merely hidden.
    QVERIFY(!window.isVisible());
}

void QrWindowsTest::unencodable_post_link_keeps_the_program_running_data() {
    QTest::addColumn<QString>("link");
    // Covers a post without a link. In the tool window empty input brings a tip, while here it is
    // handled like the other texts that cannot be encoded.
    QTest::newRow("empty") << QString();
    QTest::newRow("half- and full-width spaces") << QStringLiteral("  \u3000 ");
    QTest::newRow("past version 40")
        << QStringLiteral("https://a.example/") + QString(2400, QLatin1Char('x'));
}

// A link taken from a fetched page ends in the window's message, never in the error box.
void QrWindowsTest::unencodable_post_link_keeps_the_program_running() {
    QFETCH(QString, link);
    QGuiApplication::clipboard()->clear();
    PostQrWindow window(nullptr, ThemeId::black_orange, link);
    window.show();
    // The window is opened by the program with a link the user did not type, so a failure must not
    // interrupt with a box.
    QVERIFY(MessageBox::take_shown().empty());
    auto* picture = control<QLabel>(&window, "图片框1");
    QVERIFY(picture->pixmap().isNull());
    // The label shows either a picture or this text, so the user sees why there is no code.
    QCOMPARE(picture->text(), PostQrWindow::kNoPictureText);
    // Copying does not depend on the picture: the link reaches the clipboard unchanged, blanks
    // included.
    window.copy_link();
    QCOMPARE(QGuiApplication::clipboard()->text(), link);
}

YY_GUI_TEST(QrWindowsTest);

#include "qr_windows_test.moc"
