#pragma once
#include <QVariantList>
#include <QWebEngineView>

class QNetworkCookie;
class QWebEngineProfile;

namespace yy {

// 超文本浏览框_赚客吧: the forum's login page in an embedded browser, where the user logs in by a
// QQ scan. It keeps every cookie the browser holds, HTTP-only ones included, in the browser's
// order, so the login can read them back. It keeps nothing on disk: the login lives in the
// configuration. It has a profile of its own, so that its page process and the profile's memory
// go with the view.
class ForumBrowser : public QWebEngineView {
    Q_OBJECT

  public:
    ForumBrowser(QWidget* parent, const QUrl& login_page);
    ~ForumBrowser() override;

    // Chromium's sandbox cannot run as root; as root the browser runs without it, said once.
    static void allow_engine_as_root();

    // One map per cookie: name, value, domain, path (texts) and http_only (bool).
    Q_INVOKABLE QVariantList cookies() const { return jar_; }

  signals:
    void cookies_changed();

  private:
    void add(const QNetworkCookie& cookie);
    void remove(const QNetworkCookie& cookie);

    QWebEngineProfile* profile_;
    QVariantList jar_;
};

}  // namespace yy
