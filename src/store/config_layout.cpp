/*
 * Defines the columns of the configuration record as one ordered list. The general fields come
 * first, then the autostart flags, then a block of settings for each source, whose defaults and
 * interval limits come from the catalog. The order is part of the contract, since records are
 * written by position.
 */
#include "config_layout.h"

#include <algorithm>

#include "build_settings.h"
#include "monitor/catalog.h"

namespace yy {

namespace {

// The order in which a source's columns follow one another in its block.
constexpr std::array<std::string_view, 6> kSourceSettings = {kSettingInterval, kSettingPopupStay,
                                                             kSettingSound,    kSettingPopup,
                                                             kSettingMail,     kSettingKeywords};

ConfigField text_field(std::string_view name, FieldKind kind = FieldKind::text,
                       std::string default_text = {}) {
    return {std::string(name), FieldType::text, std::move(default_text), kind};
}

ConfigField interval_field(std::string name, int floor, std::string default_text = {}) {
    return {std::move(name), FieldType::text, std::move(default_text), FieldKind::interval, floor};
}

// Whatever is neither the popup stay nor the keywords is a flag; the interval never gets here, as
// source_setting_field takes it first.
FieldKind source_kind(std::string_view setting) {
    if (setting == kSettingPopupStay) {
        return FieldKind::seconds;
    }
    return setting == kSettingKeywords ? FieldKind::text : FieldKind::flag;
}

ConfigField source_setting_field(SourceId id, std::string_view setting) {
    if (setting == kSettingInterval) {
        // A source without a minimum in the catalog gets a floor of 1.
        return interval_field(source_field(id, setting), catalog_entry(id).min_interval.value_or(1),
                              catalog_entry(id).default_interval);
    }
    // Of the settings left, only the popup stay has a default text; the others start empty.
    return text_field(source_field(id, setting), source_kind(setting),
                      setting == kSettingPopupStay ? catalog_entry(id).default_stay : "");
}

// A field added in the middle moves the position of those after it, so value lists passed to
// build_config_file must follow.
std::vector<ConfigField> build_layout() {
    std::vector<ConfigField> fields = {
        {std::string(kFieldId), FieldType::integer, 1, FieldKind::fixed},
        {std::string(kFieldThemeId), FieldType::integer, 1, FieldKind::theme},
        text_field(kFieldVersion, FieldKind::fixed, build::kVersionText),
        text_field(kFieldCookieA, FieldKind::secret),
        text_field(kFieldCookieB, FieldKind::secret),
        text_field(kFieldQqNumber),
        text_field(kFieldAuthCode, FieldKind::secret),
        text_field(kFieldRecipient, FieldKind::text, build::kMailSuffix),
        text_field(kFieldBossKey, FieldKind::hotkey, "Ctrl + Alt + C"),
        text_field(kFieldQuickCloseKey, FieldKind::hotkey, "Ctrl + Alt + Q"),
        text_field(kFieldAlwaysOnTop, FieldKind::flag),
        text_field(kFieldEdgeHide, FieldKind::flag),
        text_field(kFieldBossKeyNoPopup, FieldKind::flag),
        text_field(kFieldRemoteAddress),
        interval_field(std::string(kFieldRemoteInterval), kRemoteIntervalFloor),
        text_field(kFieldAutoStart, FieldKind::flag),
    };
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            fields.push_back(text_field(autostart_field(id), FieldKind::flag));
        }
    }
    for (SourceId id : kFieldBlockOrder) {
        for (std::string_view setting : kSourceSettings) {
            fields.push_back(source_setting_field(id, setting));
        }
    }
    return fields;
}

}  // namespace

std::string source_field(SourceId id, std::string_view setting) {
    return std::string(source_letter(id)) + std::string(setting);
}

std::string autostart_field(SourceId id) {
    // With the letter a this gives a开机自启, which cannot clash with the program's own 开机自启.
    return source_field(id, kFieldAutoStart);
}

const std::vector<ConfigField>& config_layout() {
    // Built once, on the first call, and thread-safe by the language; it is const, so references
    // and pointers into it stay valid until the program ends.
    static const std::vector<ConfigField> layout = build_layout();
    return layout;
}

// Exact match only; the pointer leads into the shared list, and null means no such field.
const ConfigField* find_config_field(std::string_view name) {
    const auto& layout = config_layout();
    const auto it = std::find_if(layout.begin(), layout.end(),
                                 [name](const ConfigField& f) { return f.name == name; });
    return it == layout.end() ? nullptr : &*it;
}

}  // namespace yy
