#include "config_loader.h"

#include "config_layout.h"
#include "cookie_split.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "push_table.h"

namespace yy {

namespace {

class FieldReader {
  public:
    explicit FieldReader(const ConfigStore& store) : store_(store) {}

    void operator()(std::string_view field, std::string& text) const {
        text = store_.read_text(field);
    }
    void operator()(std::string_view field, bool& flag) const {
        flag = flag_from_text(store_.read_text(field));
    }

  private:
    const ConfigStore& store_;
};

}  // namespace

LoadResult load_configuration(const ConfigStore& store, AppSettings& settings) {
    const FieldReader read(store);
    LoadResult result;
    settings.theme_id = store.read_integer(kFieldThemeId) == 1 ? 1 : 2;
    read(kFieldBossKey, settings.boss_key);
    read(kFieldQuickCloseKey, settings.quick_close_key);
    result.stored_cookie =
        join_cookie(store.read_text(kFieldCookieA), store.read_text(kFieldCookieB));
    read(kFieldQqNumber, settings.qq_number);
    read(kFieldAuthCode, settings.auth_code);
    read(kFieldRecipient, settings.recipient);
    read(kFieldAlwaysOnTop, settings.always_on_top);
    read(kFieldEdgeHide, settings.edge_hide);
    read(kFieldBossKeyNoPopup, settings.boss_key_no_popup);
    read(kFieldAutoStart, settings.program_auto_start);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            read(autostart_field(id), settings.source(id).auto_start);
        }
    }
    read(kFieldRemoteAddress, settings.remote_address);
    read(kFieldRemoteInterval, settings.remote_interval);
    SourceSettings& home = settings.source(SourceId::sbg);
    read(source_field(SourceId::sbg, kSettingPopup), home.popup_alert);
    read(source_field(SourceId::sbg, kSettingSound), home.sound_alert);
    read(source_field(SourceId::sbg, kSettingMail), home.mail_alert);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            visit_source_fields(id, settings.source(id), read);
        }
    }
    apply_push_values(store.read_push(), settings);
    settings.site_addresses = store.read_site_addresses();
    settings.custom_sources = store.read_custom_sources();
    return result;
}

void record_configuration_loaded(JournalSink& journal) {
    journal.append(JournalEntry{"读取程序配置", "读取配置", run_log_time_now(), ""});
}

}  // namespace yy
