#include "ui/home/announcement.h"

#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

#include "service/home_bar_text.h"
#include "ui/widgets/qt_text.h"

namespace yy {

Announcement::Announcement(QLabel* label, std::function<std::string()> server_base, PageFetch fetch)
    : QObject(label),
      label_(label),
      server_base_(std::move(server_base)),
      fetch_(std::move(fetch)) {
    timer_.setObjectName(QStringLiteral("时钟_在线公告"));
    connect(&timer_, &QTimer::timeout, this, &Announcement::refresh);
    connect(&watcher_, &QFutureWatcher<std::string>::finished, this,
            [this] { show_page(watcher_.result()); });
    timer_.start(kPeriodMs);
}

void Announcement::refresh() {
    if (watcher_.isRunning()) {
        return;
    }
    const std::string base = server_base_();
    if (base.empty()) {
        show_page({});
        return;
    }
    watcher_.setFuture(QtConcurrent::run([fetch = fetch_, base] { return fetch(base); }));
}

void Announcement::show_page(const std::string& page) {
    label_->setText(qtext(announcement_text(page)));
    emit refreshed();
}

}  // namespace yy
