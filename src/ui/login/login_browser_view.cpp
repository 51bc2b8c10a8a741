#include "ui/login/login_browser_view.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QProcessEnvironment>
#include <chrono>
#include <iostream>

#include "ui/login/browser_process.h"

namespace yy {

namespace {

// Where the browser's window can be put inside ours.
bool can_embed() {
    const QString platform = QGuiApplication::platformName();
    return platform == QStringLiteral("xcb") || platform == QStringLiteral("windows");
}

// How long a browser let go may take to end its helpers before it is killed.
constexpr std::chrono::seconds kEndPatience(5);

}  // namespace

LoginBrowserView::LoginBrowserView(QWidget* parent, const QString& program, const QUrl& login_page)
    : QWidget(parent), process_(new BrowserProcess(this)) {
    setObjectName(QStringLiteral("超文本浏览框_赚客吧"));
    QStringList arguments{login_page.toString(QUrl::FullyEncoded)};
    if (can_embed()) {
        setAttribute(Qt::WA_NativeWindow);
        arguments << QString::number(winId());
    }
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The browser's window goes into ours, so it must run on the same window system.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    process_->setProcessEnvironment(environment);
    connect(process_, &QProcess::readyReadStandardOutput, this, &LoginBrowserView::read_browser);
    connect(process_, &QProcess::errorOccurred, this, [program](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            std::cerr << "yingyan: the login page's browser " << program.toStdString()
                      << " cannot be started\n";
        }
    });
    process_->start(program, arguments);
}

// The browser is given a few seconds to end its helpers and then killed, without the window
// waiting for it.
LoginBrowserView::~LoginBrowserView() {
    process_->let_go(kEndPatience);
}

void LoginBrowserView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    process_->write(browser_line({{QStringLiteral("size"), QJsonArray{width(), height()}}}));
}

void LoginBrowserView::read_browser() {
    for (const QJsonObject& message : lines_.take(process_->readAllStandardOutput())) {
        take(message);
    }
}

void LoginBrowserView::take(const QJsonObject& message) {
    if (message.contains(QStringLiteral("url"))) {
        url_ = QUrl(message.value(QStringLiteral("url")).toString());
        emit urlChanged(url_);
    } else if (message.contains(QStringLiteral("loaded"))) {
        emit loadFinished(message.value(QStringLiteral("loaded")).toBool());
    } else if (message.contains(QStringLiteral("cookies"))) {
        jar_ = message.value(QStringLiteral("cookies")).toArray().toVariantList();
    }
}

}  // namespace yy
