#include "config_saver.h"

#include "config_layout.h"
#include "cookie_split.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "push_table.h"

namespace yy {

namespace {

constexpr int kRemoteIntervalFloor = 300;

class PlanWriter {
  public:
    void operator()(std::string_view field, const std::string& text) {
        writes.push_back(ConfigWrite{std::string(field), text});
    }
    void operator()(std::string_view field, bool flag) {
        writes.push_back(ConfigWrite{std::string(field), flag_text(flag)});
    }
    void operator()(std::string_view field, int number) {
        writes.push_back(ConfigWrite{std::string(field), number});
    }

    std::vector<ConfigWrite> writes;
};

}  // namespace

std::vector<ConfigWrite> config_save_plan(const AppSettings& settings) {
    PlanWriter write;
    write(kFieldBossKey, settings.boss_key);
    write(kFieldQuickCloseKey, settings.quick_close_key);
    const CookieParts cookie = split_cookie(settings.forum_cookie);
    write(kFieldCookieA, cookie.first);
    write(kFieldCookieB, cookie.second);
    write(kFieldThemeId, settings.theme_id);
    write(kFieldQqNumber, settings.qq_number);
    write(kFieldAuthCode, settings.auth_code);
    write(kFieldRecipient, settings.recipient);
    write(kFieldAlwaysOnTop, settings.always_on_top);
    write(kFieldEdgeHide, settings.edge_hide);
    write(kFieldBossKeyNoPopup, settings.boss_key_no_popup);
    const SourceSettings& home = settings.source(SourceId::sbg);
    write(source_field(SourceId::sbg, kSettingSound), home.sound_alert);
    write(source_field(SourceId::sbg, kSettingPopup), home.popup_alert);
    write(source_field(SourceId::sbg, kSettingMail), home.mail_alert);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            visit_source_fields(id, settings.source(id), write);
        }
    }
    return std::move(write.writes);
}

std::vector<ConfigWrite> autostart_save_plan(const AppSettings& settings, bool registered,
                                             bool with_selections) {
    PlanWriter write;
    write(kFieldAutoStart, registered);
    for (SourceId id : kAllSources) {
        if (with_selections && id != SourceId::sbg) {
            write(autostart_field(id), settings.source(id).auto_start);
        }
    }
    return std::move(write.writes);
}

SaveResult save_configuration(ConfigStore& store, const AppSettings& settings,
                              JournalSink& journal) {
    if (settings.boss_key == settings.quick_close_key) {
        return SaveResult{false, Notice{"按键设置存在冲突无法保存", "警告"}};
    }
    const OwnTables own{settings.site_addresses, settings.custom_sources};
    store.write_all(config_save_plan(settings), push_values_of(settings), &own);
    journal.append(JournalEntry{"保存程序配置", "保存配置", run_log_time_now(), ""});
    return SaveResult{true, std::nullopt};
}

RemoteSaveResult save_remote_settings(ConfigStore& store, const AppSettings& settings) {
    if (!settings.remote_address.empty()) {
        store.write(kFieldRemoteAddress, settings.remote_address);
    }
    if (leading_integer(settings.remote_interval) >= kRemoteIntervalFloor) {
        store.write(kFieldRemoteInterval, settings.remote_interval);
        return RemoteSaveResult{};
    }
    return RemoteSaveResult{Notice{"为保证程序稳定运行\r\n读取间隔时长不能少于5分钟", "注意："}};
}

}  // namespace yy
