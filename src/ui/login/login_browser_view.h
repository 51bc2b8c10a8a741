#pragma once
#include <QUrl>
#include <QVariantList>
#include <QWidget>

#include "ui/login/browser_messages.h"

namespace yy {

class BrowserProcess;

// 超文本浏览框_赚客吧 as the login page holds it: the browser program yingyan-browser, started with
// the view and ended with it, so that the browser engine and every helper process it starts live
// in that program and give all their memory back when it ends. On X11 and Windows the browser
// draws inside this widget; elsewhere (offscreen) it runs unseen. The page's address, the end of
// each load and the cookies come back over the program's private pipe; nothing of them is logged.
class LoginBrowserView : public QWidget {
    Q_OBJECT

  public:
    LoginBrowserView(QWidget* parent, const QString& program, const QUrl& login_page);
    ~LoginBrowserView() override;

    QUrl url() const { return url_; }
    // One map per cookie, as the browser holds them: name, value, domain, path, http_only.
    Q_INVOKABLE QVariantList cookies() const { return jar_; }

  signals:
    void urlChanged(const QUrl& url);
    void loadFinished(bool ok);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void read_browser();
    void take(const QJsonObject& message);

    BrowserProcess* process_;
    BrowserLines lines_;
    QUrl url_;
    QVariantList jar_;
};

}  // namespace yy
