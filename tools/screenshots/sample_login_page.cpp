/*
 * Builds a complete HTML page inside a data: address and waits for a browser widget to show such a
 * page. The QR picture is encoded first and put in the page, then the whole page is encoded again.
 * The wait runs a local event loop, so the window stays live meanwhile.
 */
#include "sample_login_page.h"

#include <QBuffer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>
#include <variant>

#include "ui/tools/qr_window_setup.h"

namespace yy::screenshots {

namespace {

// A QR picture as a PNG data: address, for the page's <img>.
QString qr_picture() {
    const auto picture =
        make_qr_pixmap("https://ssl.ptlogin2.qq.com/ptqrshow?appid=716027609&e=2&l=M&s=3",
                       {255, 255, 255}, {0, 0, 0}, QSize(180, 180));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Relies on the QR having been made: any other alternative in the variant makes std::get
    // throw.
    std::get<QPixmap>(picture).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// %1 takes the picture's address. Another percent sign followed by a digit would count as a place
// marker too.
const QString kPage = QStringLiteral(
    "<html><head><meta charset='utf-8'><title>登录 - 赚客吧</title><style>"
    "body{margin:0;font-family:sans-serif;background:#f2f4f7;color:#333}"
    ".top{background:#2b6cb0;color:#fff;padding:14px 24px;font-size:20px}"
    ".box{width:360px;margin:40px auto;background:#fff;border:1px solid #d8dde6;"
    "border-radius:6px;text-align:center;padding:24px}"
    ".box h2{margin:0 0 16px;font-size:18px}.tip{color:#777;font-size:13px;margin-top:14px}"
    "</style></head><body><div class='top'>赚客吧 · 有奖线报</div><div class='box'>"
    "<h2>QQ 快捷登录</h2><img src='%1' width='180' height='180'>"
    "<p>请使用手机QQ扫描二维码登录</p><p class='tip'>二维码失效后刷新页面即可重新获取</p>"
    "</div></body></html>");

}  // namespace

QUrl sample_login_page() {
    // Base64 keeps characters such as the # of the colours from being read as parts of the URL.
    return QUrl(QStringLiteral("data:text/html;charset=utf-8;base64,") +
                QString::fromLatin1(kPage.arg(qr_picture()).toUtf8().toBase64()));
}

void wait_for_browser(QWidget* window) {
    auto* view = window->findChild<QWebEngineView*>();
    if (view == nullptr) {
        return;
    }
    QEventLoop loop;
    QObject::connect(view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    // Ends the wait after 30 seconds if the load never reports its end.
    QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
    loop.exec();
    // The engine draws its frames after the load ends.
    QTimer::singleShot(std::chrono::seconds(2), &loop, &QEventLoop::quit);
    // A loop can run again after quit(). It keeps handling events for these two seconds, which a
    // plain sleep would block.
    loop.exec();
}

}  // namespace yy::screenshots
