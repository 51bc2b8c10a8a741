/*
 * Moves single settings between their text form and the table that holds them. setting_kind picks
 * the table for both stored_value and store_value, so the two agree on where a field lives.
 * store_value checks nothing itself: refusal must have accepted the value first.
 */
#include "cli/setting_values.h"

#include "cli/config_rules.h"
#include "core/push_settings.h"
#include "monitor/site_addresses.h"
#include "store/secret_hash.h"
#include "store/web_table.h"

namespace yy {

namespace {

// The value the web table keeps for what was typed; `shown_once` gets a new token.
std::string web_row(const std::string& field, const std::string& value, std::string& shown_once) {
    if (field == kWebPasswordField) {
        return value.empty() ? "" : hash_password(value);
    }
    if (field == kWebTokenField) {
        // Any word but the one for a new token revokes, leaving an empty row; refusal has already
        // limited the choice to two words.
        if (value != kNewTokenWord) {
            return {};
        }
        // Only the digest is stored, so this is the one chance to show the token itself.
        shown_once = random_token();
        return token_digest(shown_once);
    }
    return value;
}

}  // namespace

// The order here is the order in which config list prints.
std::vector<std::string> every_setting() {
    std::vector<std::string> names;
    for (const ConfigField& field : config_layout()) {
        names.push_back(field.name);
    }
    for (const PushField& field : push_fields()) {
        names.emplace_back(field.name);
    }
    const std::vector<std::string> choices = push_choice_fields();
    names.insert(names.end(), choices.begin(), choices.end());
    const std::vector<std::string>& addresses = site_address_fields();
    names.insert(names.end(), addresses.begin(), addresses.end());
    for (const WebField& field : web_fields()) {
        names.emplace_back(field.name);
    }
    return names;
}

// push is handed in so that a listing reads the push table once, not again for each field. A push
// setting with no stored row shows its default.
std::string stored_value(const ConfigStore& store, const PushValues& push,
                         const std::string& field) {
    const SettingKind kind = setting_kind(field);
    if (kind.push) {
        const auto held = push.find(field);
        if (held != push.end()) {
            return held->second;
        }
        const PushField* known = find_push_field(field);
        return std::string(known != nullptr ? known->default_value : choice_default(field));
    }
    if (kind.site_address) {
        return site_address(store.read_site_addresses(), field);
    }
    if (kind.web) {
        return web_value(store.read_web(), field);
    }
    const auto value = store.read(field);
    // A field with no stored value reads as empty text, so the caller cannot tell it from one
    // stored empty.
    if (!value) {
        return {};
    }
    const int* number = std::get_if<int>(&*value);
    return number != nullptr ? std::to_string(*number) : std::get<std::string>(*value);
}

StoredSetting store_value(ConfigStore& store, const std::string& field, const std::string& value) {
    const SettingKind kind = setting_kind(field);
    StoredSetting stored;
    if (kind.push) {
        stored.written = store.write_push({{field, value}});
    } else if (kind.web) {
        stored.written = store.write_web({{field, web_row(field, value, stored.shown_once)}});
    } else if (kind.kind == FieldKind::theme) {
        // The theme is the one setting written as an integer; the others, intervals included, are
        // written as text.
        stored.written = store.write(field, std::stoi(value));
    } else if (kind.site_address) {
        // Reads the stored addresses and writes them back with this one changed, so the others are
        // kept.
        stored.written = store.write_site_addresses(
            with_site_address(store.read_site_addresses(), field, value));
    } else {
        stored.written = store.write(field, value);
    }
    if (!stored.written) {
        // A token whose digest was not stored would not work, so it must not be shown.
        stored.shown_once.clear();
    }
    return stored;
}

}  // namespace yy
