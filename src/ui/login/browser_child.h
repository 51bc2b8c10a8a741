#pragma once
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <cstdio>

namespace yy {

class ForumBrowser;

// The browser program's side of the pipe to the window: shows the forum's login page, inside the
// window's login page when given its native window, and tells the window the page's address, the
// end of each load and every cookie.
class BrowserChild : public QObject {
    Q_OBJECT

  public:
    // `channel`: what the window reads; `host`: the window's native window to draw in, 0: none.
    BrowserChild(std::FILE* channel, const QUrl& login_page, quintptr host);
    ~BrowserChild() override;

    // A message from the window.
    void take(const QJsonObject& message);

  private:
    void send(const QJsonObject& message);

    std::FILE* channel_;
    ForumBrowser* view_;
};

}  // namespace yy
