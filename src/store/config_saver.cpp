#include "config_saver.h"

#include "config_layout.h"
#include "cookie_split.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "push_table.h"

namespace yy {

namespace {

// Collects writes in the order of the calls. The visit functions take it by reference, so several
// of them can add to the same list.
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
    void operator()(CookieFields, const std::string& cookie) {
        // Both parts are written even when the second is empty, so a short login also clears what
        // a longer one had left in CookieB.
        const CookieParts parts = split_cookie(cookie);
        (*this)(kFieldCookieA, parts.first);
        (*this)(kFieldCookieB, parts.second);
    }

    std::vector<ConfigWrite> writes;
};

}  // namespace

std::vector<ConfigWrite> config_save_plan(const AppSettings& settings) {
    PlanWriter write;
    visit_global_fields(settings, write);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            visit_source_fields(id, settings.source(id), write);
        }
    }
    // A plain return would copy the list, since a member of a local object is not moved
    // implicitly.
    return std::move(write.writes);
}

std::vector<ConfigWrite> autostart_save_plan(const AppSettings& settings, bool registered,
                                             bool with_selections) {
    PlanWriter write;
    write(kFieldAutoStart, registered);
    if (with_selections) {
        visit_autostart_selections(settings, write);
    }
    return std::move(write.writes);
}

SaveResult save_configuration(ConfigStore& store, const AppSettings& settings,
                              JournalSink& journal) {
    if (hotkeys_conflict(settings.boss_key, settings.quick_close_key)) {
        return SaveResult{false, Notice{std::string(kHotkeyConflictText), "警告"}};
    }
    // Custom-source rows this build cannot read stay in the table as they are.
    const OwnTables own{.site_addresses = settings.site_addresses,
                        .custom_sources = settings.custom_sources,
                        .unread_custom_rows = {},
                        .web = {}};
    if (!store.write_all(config_save_plan(settings), push_values_of(settings), &own)) {
        return SaveResult{false, Notice{std::string(kConfigWriteFailedText), "警告"}};
    }
    journal.append(JournalEntry{"保存程序配置", "保存配置", run_log_time_now(), ""});
    return SaveResult{true, std::nullopt};
}

RemoteSaveResult save_remote_settings(ConfigStore& store, const AppSettings& settings) {
    // The two values are stored independently: when the interval is refused or fails, an address
    // written just before stays in the file.
    const RemoteSaveResult write_failed{Notice{std::string(kConfigWriteFailedText), "注意："}};
    if (!settings.remote_address.empty() &&
        !store.write(kFieldRemoteAddress, settings.remote_address)) {
        return write_failed;
    }
    // "299" is refused and "300" is stored; what goes into the file is the text as typed, not the
    // parsed number.
    if (leading_integer(settings.remote_interval) >= kRemoteIntervalFloor) {
        return store.write(kFieldRemoteInterval, settings.remote_interval) ? RemoteSaveResult{}
                                                                           : write_failed;
    }
    return RemoteSaveResult{Notice{"为保证程序稳定运行\r\n读取间隔时长不能少于5分钟", "注意："},
                            true};
}

}  // namespace yy
