#pragma once
#include <QObject>
#include <functional>

#include "monitor/site_addresses.h"

namespace yy {

class SettingsModel;
class SiteAddressPage;
struct AppSettings;

// The 来源地址 page as a view of the settings: the boxes show the addresses in force; 保存地址
// keeps all of them or, when one is refused, none (its reason is shown); 恢复默认 puts one back
// to the build's at once. What is kept is stored in Config.edb right away.
class SiteAddressBinder : public QObject {
    Q_OBJECT

  public:
    // Writes the addresses to Config.edb; false when the write failed.
    using Store = std::function<bool(const SiteAddresses&)>;

    SiteAddressBinder(SiteAddressPage& page, SettingsModel& model, Store store);
    ~SiteAddressBinder() override;

  private:
    void show(const SiteAddresses& addresses);
    void save();
    void restore(const std::string& field);
    bool keep(const SiteAddresses& addresses);

    SiteAddressPage& page_;
    SettingsModel& model_;
    Store store_;
    SiteAddresses shown_;
    int subscription_ = 0;
};

}  // namespace yy
