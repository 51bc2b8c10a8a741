#include "config_layout.h"

#include <algorithm>

#include "build_settings.h"
#include "monitor/catalog.h"

namespace yy {

namespace {

constexpr std::array<std::string_view, 6> kSourceSettings = {kSettingInterval, kSettingPopupStay,
                                                             kSettingSound,    kSettingPopup,
                                                             kSettingMail,     kSettingKeywords};

ConfigField text_field(std::string_view name, std::string default_text = {}) {
    return {std::string(name), FieldType::text, std::move(default_text)};
}

std::string source_default(SourceId id, std::string_view setting) {
    if (setting == kSettingInterval) {
        return catalog_entry(id).default_interval;
    }
    if (setting == kSettingPopupStay) {
        return catalog_entry(id).default_stay;
    }
    return {};
}

std::vector<ConfigField> build_layout() {
    std::vector<ConfigField> fields = {
        {std::string(kFieldId), FieldType::integer, 1},
        {std::string(kFieldThemeId), FieldType::integer, 1},
        text_field(kFieldVersion, build::kVersionText),
        text_field(kFieldCookieA),
        text_field(kFieldCookieB),
        text_field(kFieldQqNumber),
        text_field(kFieldAuthCode),
        text_field(kFieldRecipient, build::kMailSuffix),
        text_field(kFieldBossKey, "Ctrl + Alt + C"),
        text_field(kFieldQuickCloseKey, "Ctrl + Alt + Q"),
        text_field(kFieldAlwaysOnTop),
        text_field(kFieldEdgeHide),
        text_field(kFieldBossKeyNoPopup),
        text_field(kFieldRemoteAddress),
        text_field(kFieldRemoteInterval),
        text_field(kFieldAutoStart),
    };
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg) {
            fields.push_back(text_field(autostart_field(id)));
        }
    }
    for (SourceId id : kFieldBlockOrder) {
        for (std::string_view setting : kSourceSettings) {
            fields.push_back(text_field(source_field(id, setting), source_default(id, setting)));
        }
    }
    return fields;
}

}  // namespace

std::string source_field(SourceId id, std::string_view setting) {
    return std::string(source_letter(id)) + std::string(setting);
}

std::string autostart_field(SourceId id) {
    return source_field(id, kFieldAutoStart);
}

const std::vector<ConfigField>& config_layout() {
    static const std::vector<ConfigField> layout = build_layout();
    return layout;
}

const ConfigField* find_config_field(std::string_view name) {
    const auto& layout = config_layout();
    const auto it = std::find_if(layout.begin(), layout.end(),
                                 [name](const ConfigField& f) { return f.name == name; });
    return it == layout.end() ? nullptr : &*it;
}

}  // namespace yy
