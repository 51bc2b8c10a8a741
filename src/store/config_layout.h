#pragma once
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/source_id.h"
#include "core/source_settings.h"

namespace yy {

// The layout of Config.edb: one table, one record, 113 fields. Field names are fixed here and
// nowhere else; SQL only ever names a field found in this table.

using ConfigValue = std::variant<int, std::string>;

enum class FieldType { integer, text };

// What a field holds, which decides the values a terminal may set and how a value is shown.
enum class FieldKind {
    fixed,     // belongs to the file (ID, 程序版本): never set from outside
    theme,     // 1 or 2
    flag,      // "真" or "假"
    interval,  // whole seconds, at least the field's floor
    seconds,   // whole seconds
    hotkey,    // a key text; the boss key and the quick-close key never equal
    secret,    // text shown masked unless asked for
    text,
};

struct ConfigField {
    std::string name;
    FieldType type;
    ConfigValue default_value;  // the value of a freshly created file
    FieldKind kind = FieldKind::text;
    int floor = 0;  // interval fields: the least number of seconds
};

struct ConfigWrite {
    std::string field;
    ConfigValue value;
};

inline constexpr std::string_view kConfigTable = "Config";

inline constexpr std::string_view kFieldId = "ID";
inline constexpr std::string_view kFieldThemeId = "主题ID";
inline constexpr std::string_view kFieldVersion = "程序版本";
inline constexpr std::string_view kFieldCookieA = "CookieA";
inline constexpr std::string_view kFieldCookieB = "CookieB";
inline constexpr std::string_view kFieldQqNumber = "QQ号码";
inline constexpr std::string_view kFieldAuthCode = "授权码";
inline constexpr std::string_view kFieldRecipient = "接收方";
inline constexpr std::string_view kFieldBossKey = "老板键";
inline constexpr std::string_view kFieldQuickCloseKey = "快捷关闭键";
inline constexpr std::string_view kFieldAlwaysOnTop = "窗口置顶";
inline constexpr std::string_view kFieldEdgeHide = "贴边隐藏";
inline constexpr std::string_view kFieldBossKeyNoPopup = "老板键不弹窗";
inline constexpr std::string_view kFieldRemoteAddress = "远程地址";
inline constexpr std::string_view kFieldRemoteInterval = "读取间隔";
inline constexpr std::string_view kFieldAutoStart = "开机自启";

// The per-source settings; a field's name is the source letter followed by one of these.
inline constexpr std::string_view kSettingInterval = "监控间隔";
inline constexpr std::string_view kSettingPopupStay = "弹窗停留";
inline constexpr std::string_view kSettingSound = "音效提醒";
inline constexpr std::string_view kSettingPopup = "弹窗提醒";
inline constexpr std::string_view kSettingMail = "邮件提醒";
inline constexpr std::string_view kSettingKeywords = "关键词语";

// Order of the per-source blocks in the file (fields 30-113).
inline constexpr std::array<SourceId, kSourceCount> kFieldBlockOrder = {
    SourceId::sbg, SourceId::a, SourceId::b, SourceId::c, SourceId::d, SourceId::e, SourceId::f,
    SourceId::g,   SourceId::h, SourceId::i, SourceId::j, SourceId::k, SourceId::l, SourceId::m};

// "a监控间隔", "sbg关键词语", ...
std::string source_field(SourceId id, std::string_view setting);
// "a开机自启" ... "m开机自启"; the home source has none.
std::string autostart_field(SourceId id);

// The least 读取间隔 that is stored, as the remote page's box shows it after a refusal, and in
// seconds.
inline constexpr std::string_view kRemoteIntervalFloorText = "300";
inline constexpr int kRemoteIntervalFloor = [] {
    int seconds = 0;
    for (char digit : kRemoteIntervalFloorText) {
        seconds = seconds * 10 + (digit - '0');
    }
    return seconds;
}();

inline constexpr std::string_view kHotkeyConflictText = "按键设置存在冲突无法保存";

// The boss key and the quick-close key must differ, or one of them could never work.
inline bool hotkeys_conflict(std::string_view boss_key, std::string_view quick_close_key) {
    return boss_key == quick_close_key;
}

// The forum login, split over CookieA and CookieB since one text field holds at most 500 bytes
// of it (cookie_split.h).
struct CookieFields {};

// Calls visit(field, member) for each global setting the configuration save writes, in its
// order; the load reads the same list, so neither can miss a field the other has. The cookie
// comes as visit(CookieFields{}, forum_cookie), the theme as visit(field, int&).
template <typename Settings, typename Visit>
void visit_global_fields(Settings& settings, Visit&& visit) {
    visit(kFieldBossKey, settings.boss_key);
    visit(kFieldQuickCloseKey, settings.quick_close_key);
    visit(CookieFields{}, settings.forum_cookie);
    visit(kFieldThemeId, settings.theme_id);
    visit(kFieldQqNumber, settings.qq_number);
    visit(kFieldAuthCode, settings.auth_code);
    visit(kFieldRecipient, settings.recipient);
    visit(kFieldAlwaysOnTop, settings.always_on_top);
    visit(kFieldEdgeHide, settings.edge_hide);
    visit(kFieldBossKeyNoPopup, settings.boss_key_no_popup);
    auto& home = settings.source(SourceId::sbg);
    visit(source_field(SourceId::sbg, kSettingSound), home.sound_alert);
    visit(source_field(SourceId::sbg, kSettingPopup), home.popup_alert);
    visit(source_field(SourceId::sbg, kSettingMail), home.mail_alert);
}

// Calls visit(field, member) for a开机自启 ... m开机自启, the sources the autostart switch starts;
// the load and the switch's store walk this list.
template <typename Settings, typename Visit>
void visit_autostart_selections(Settings& settings, Visit&& visit) {
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            visit(autostart_field(id), settings.source(id).auto_start);
        }
    }
}

// Calls visit(field, member) for each stored setting of a monitored source (a to m), in file
// order; the load and the save walk this one list, so neither can miss a field the other has.
template <typename Settings, typename Visit>
void visit_source_fields(SourceId id, Settings& source, Visit&& visit) {
    visit(source_field(id, kSettingInterval), source.interval);
    visit(source_field(id, kSettingPopupStay), source.popup_stay);
    visit(source_field(id, kSettingSound), source.sound_alert);
    visit(source_field(id, kSettingPopup), source.popup_alert);
    visit(source_field(id, kSettingMail), source.mail_alert);
    if (is_forum_board(id)) {
        visit(source_field(id, kSettingKeywords), source.keywords);
    }
}

// Calls visit(field, member) for every setting of the record that the load reads: the global
// fields, the autostart switch and selections, the remote settings and each monitored source's.
template <typename Settings, typename Visit>
void visit_record_fields(Settings& settings, Visit&& visit) {
    visit_global_fields(settings, visit);
    visit(kFieldAutoStart, settings.program_auto_start);
    visit_autostart_selections(settings, visit);
    visit(kFieldRemoteAddress, settings.remote_address);
    visit(kFieldRemoteInterval, settings.remote_interval);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            visit_source_fields(id, settings.source(id), visit);
        }
    }
}

// All 113 fields in file order.
const std::vector<ConfigField>& config_layout();
// The field of that name, or nullptr when the layout has none.
const ConfigField* find_config_field(std::string_view name);

}  // namespace yy
