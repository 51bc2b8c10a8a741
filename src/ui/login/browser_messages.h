#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <vector>

namespace yy {

// The login page's browser runs as a program of its own (yingyan-browser) and talks with the
// window over its stdin and stdout: one JSON object per line. To the window: {"url": text} when the
// page's address changes, {"loaded": bool} when a load ends,
// {"cookies": [...]} with every cookie after each change (the login's secret: it travels only
// over this pipe). To the browser: {"size": [width, height]}; the end of its stdin ends it.

QByteArray browser_line(const QJsonObject& message);

// Cuts what arrives into whole lines and reads each as an object; a line that is not one is
// dropped.
class BrowserLines {
  public:
    std::vector<QJsonObject> take(const QByteArray& more);

  private:
    QByteArray pending_;
};

}  // namespace yy
