#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "service/update_check.h"

class QLabel;

namespace yy {

// 时钟_在线公告: the announcement line, fetched from the maker's server that answered the update
// check. The fetch runs off the user-interface thread; the label is written on it.
class Announcement : public QObject {
    Q_OBJECT

  public:
    static constexpr int kPeriodMs = 600000;

    // `server_base` is read at each refresh; empty means no request at all.
    Announcement(QLabel* label, std::function<std::string()> server_base,
                 PageFetch fetch = fetch_maker_page);

    // Starts a fetch unless one is still running. Without a server the label shows the prefix
    // alone at once.
    void refresh();

  signals:
    // The label has been written by a refresh.
    void refreshed();

  private:
    void show_page(const std::string& page);

    QLabel* label_;
    std::function<std::string()> server_base_;
    PageFetch fetch_;
    QFutureWatcher<std::string> watcher_;
    QTimer timer_;
};

}  // namespace yy
