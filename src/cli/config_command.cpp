#include "cli/config_command.h"

#include <algorithm>
#include <ostream>

#include "cli/command_entry.h"
#include "cli/config_rules.h"
#include "cli/settings_copy.h"
#include "core/push_settings.h"
#include "monitor/site_addresses.h"
#include "store/config_saver.h"
#include "store/config_store.h"

namespace yy {

namespace {

constexpr std::string_view kName = "yingyan config";

// words: list | get FIELD | set FIELD VALUE; the switch: --show-secrets
bool fits(const CommandLine& line) {
    const std::size_t n = line.words.size();
    const std::string verb = n > 0 ? line.words[0] : "";
    return (verb == "list" && n == 1) || (verb == "get" && n == 2) || (verb == "set" && n == 3);
}

std::string unknown_setting(const CommandLine& line) {
    const std::vector<std::string>& words = line.words;
    return words.size() > 1 && !setting_kind(words[1]).known ? words[1] + "：没有这个设置项" : "";
}

constexpr CommandForm kForm{
    .name = kName,
    .usage = "用法：yingyan config list|get|set <设置项> [<值>] [--dir 目录] [--show-secrets]",
    .switch_name = "--show-secrets",
    .fits = fits,
    .fault = unknown_setting,
};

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
    return names;
}

std::string stored_value(const ConfigStore& store, const PushValues& push,
                         const std::string& field) {
    if (setting_kind(field).push) {
        const auto held = push.find(field);
        if (held != push.end()) {
            return held->second;
        }
        const PushField* known = find_push_field(field);
        return std::string(known != nullptr ? known->default_value : choice_default(field));
    }
    if (setting_kind(field).site_address) {
        return site_address(store.read_site_addresses(), field);
    }
    const auto value = store.read(field);
    if (!value) {
        return {};
    }
    const int* number = std::get_if<int>(&*value);
    return number != nullptr ? std::to_string(*number) : std::get<std::string>(*value);
}

std::string shown(const std::string& field, const std::string& value, bool show_secrets) {
    return setting_kind(field).secret() && !show_secrets && !value.empty() ? "********" : value;
}

bool store_value(ConfigStore& store, const std::string& field, const std::string& value) {
    if (setting_kind(field).push) {
        return store.write_push({{field, value}});
    }
    if (setting_kind(field).kind == FieldKind::theme) {
        return store.write(field, std::stoi(value));
    }
    if (setting_kind(field).site_address) {
        return store.write_site_addresses(
            with_site_address(store.read_site_addresses(), field, value));
    }
    return store.write(field, value);
}

int set_value(const std::filesystem::path& directory, const ConfigStore& copy,
              const std::string& field, const std::string& value, std::ostream& err) {
    if (const std::string why = refusal(copy, field, value); !why.empty()) {
        complaint(err, kName) << field << "：" << why << "\n";
        return kUsageError;
    }
    ConfigStore store(directory);
    if (!folder_made(directory, kName, err) || !store_opened(store, kName, err)) {
        return kFileError;
    }
    if (!store_value(store, field, value)) {
        complaint(err, kName) << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    return 0;
}

void print_settings(const ConfigStore& store, const std::vector<std::string>& words,
                    bool show_secrets, std::ostream& out) {
    const PushValues push = store.read_push();
    if (words[0] == "get") {
        out << shown(words[1], stored_value(store, push, words[1]), show_secrets) << "\n";
        return;
    }
    for (const std::string& field : every_setting()) {
        out << field << "\t" << shown(field, stored_value(store, push, field), show_secrets)
            << "\n";
    }
}

}  // namespace

int run_config_command(const std::vector<std::string>& args,
                       const std::filesystem::path& default_directory, std::ostream& out,
                       std::ostream& err) {
    return run_command(kForm, args, default_directory, err, [&](const CommandLine& command) {
        // Everything up to a value that may be stored works on a copy: list, get and a
        // refusal never write to the folder.
        SettingsCopy copy(command.directory);
        if (!copy.open(kName, err)) {
            return kFileError;
        }
        const std::vector<std::string>& words = command.words;
        if (words[0] == "set") {
            return set_value(command.directory, copy.store(), words[1], words[2], err);
        }
        print_settings(copy.store(), words, command.switched, out);
        return 0;
    });
}

}  // namespace yy
