#include "push_table.h"

#include "config_layout.h"
#include "core/text_rules.h"

namespace yy {

namespace {

std::string table() {
    return quoted_identifier(kPushTable);
}

}  // namespace

PushValues read_push_values(Database& db) {
    PushValues values;
    const bool exists = db.query_text(
                            "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                            "AND name = '" +
                            std::string(kPushTable) + "'") == "1";
    if (!exists) {
        return values;
    }
    Statement select(db.handle(), "SELECT \"名称\", \"值\" FROM " + table());
    while (select.next_row()) {
        values[select.text(0)] = select.text(1);
    }
    return values;
}

bool write_push_values(Database& db, const PushValues& values) {
    if (!db.exec("CREATE TABLE IF NOT EXISTS " + table() +
                 " (\"名称\" TEXT PRIMARY KEY, \"值\" TEXT)")) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, value] : values) {
        Statement upsert(db.handle(), "INSERT OR REPLACE INTO " + table() +
                                          " (\"名称\", \"值\") VALUES (?1, ?2)");
        upsert.bind(1, name).bind(2, value);
        ok = upsert.run() && ok;
    }
    return ok;
}

std::string push_alert_field(SourceId id) {
    return source_field(id, kSettingPush);
}

bool is_push_setting(std::string_view name) {
    if (find_push_field(name) != nullptr) {
        return true;
    }
    for (SourceId id : kAllSources) {
        if (push_alert_field(id) == name) {
            return true;
        }
    }
    return false;
}

PushValues push_values_of(const AppSettings& settings) {
    PushValues values;
    for (const PushField& field : push_fields()) {
        values[std::string(field.name)] = settings.push.text(field.name);
    }
    for (SourceId id : kAllSources) {
        values[push_alert_field(id)] = flag_text(settings.source(id).push_alert);
    }
    return values;
}

void apply_push_values(const PushValues& values, AppSettings& settings) {
    for (const PushField& field : push_fields()) {
        const auto held = values.find(field.name);
        if (held != values.end()) {
            settings.push.set(field.name, held->second);
        }
    }
    for (SourceId id : kAllSources) {
        const auto held = values.find(push_alert_field(id));
        settings.source(id).push_alert = held != values.end() && flag_from_text(held->second);
    }
}

}  // namespace yy
