#include "push_table.h"

#include <algorithm>

#include "config_layout.h"
#include "core/text_rules.h"
#include "name_value_table.h"

namespace yy {

PushValues read_push_values(Database& db) {
    return read_name_values(db, kPushTable);
}

bool write_push_values(Database& db, const PushValues& values) {
    return write_name_values(db, kPushTable, values);
}

std::string push_alert_field(SourceId id) {
    return source_field(id, kSettingPush);
}

std::vector<std::string> push_choice_fields() {
    std::vector<std::string> names;
    for (SourceId id : kAllSources) {
        names.push_back(push_alert_field(id));
    }
    names.emplace_back(kHealthAlertField);
    names.emplace_back(kMergeSameDealsField);
    return names;
}

std::string_view choice_default(std::string_view name) {
    return name == kMergeSameDealsField ? "真" : "假";
}

bool is_push_setting(std::string_view name) {
    const auto choices = push_choice_fields();
    return find_push_field(name) != nullptr ||
           std::find(choices.begin(), choices.end(), name) != choices.end();
}

PushValues push_values_of(const AppSettings& settings) {
    PushValues values;
    for (const PushField& field : push_fields()) {
        values[std::string(field.name)] = settings.push.text(field.name);
    }
    for (SourceId id : kAllSources) {
        values[push_alert_field(id)] = flag_text(settings.source(id).push_alert);
    }
    values[std::string(kHealthAlertField)] = flag_text(settings.health_alert);
    values[std::string(kMergeSameDealsField)] = flag_text(settings.merge_same_deals);
    return values;
}

void apply_push_values(const PushValues& values, AppSettings& settings) {
    for (const PushField& field : push_fields()) {
        const auto held = values.find(field.name);
        if (held != values.end()) {
            settings.push.set(field.name, held->second);
        }
    }
    const auto flag = [&values](std::string_view name) {
        const auto held = values.find(name);
        return flag_from_text(held != values.end() ? std::string_view(held->second)
                                                   : choice_default(name));
    };
    for (SourceId id : kAllSources) {
        settings.source(id).push_alert = flag(push_alert_field(id));
    }
    settings.health_alert = flag(kHealthAlertField);
    settings.merge_same_deals = flag(kMergeSameDealsField);
}

}  // namespace yy
