#pragma once
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <memory>

namespace yy {

// A native event filter that reads the application's events for as long as this lives; empty
// holds none.
class InstalledEventFilter {
  public:
    InstalledEventFilter() = default;
    explicit InstalledEventFilter(std::unique_ptr<QAbstractNativeEventFilter> filter)
        : filter_(std::move(filter)) {
        if (filter_) {
            QCoreApplication::instance()->installNativeEventFilter(filter_.get());
        }
    }
    ~InstalledEventFilter() {
        if (filter_ && QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
        }
    }
    InstalledEventFilter(InstalledEventFilter&&) = delete;
    InstalledEventFilter& operator=(InstalledEventFilter&&) = delete;

  private:
    std::unique_ptr<QAbstractNativeEventFilter> filter_;
};

}  // namespace yy
