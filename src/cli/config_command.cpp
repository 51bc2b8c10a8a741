#include "cli/config_command.h"

#include <algorithm>
#include <iostream>

#include "cli/command_entry.h"
#include "cli/config_rules.h"
#include "cli/password_entry.h"
#include "cli/setting_values.h"
#include "cli/settings_copy.h"
#include "core/gbk.h"
#include "monitor/headless_lines.h"
#include "store/config_saver.h"
#include "store/config_store.h"
#include "store/web_table.h"

namespace yy {

namespace {

constexpr std::string_view kName = "yingyan config";

// words: list | get FIELD | set FIELD VALUE; the switch: --show-secrets
bool fits(const CommandLine& line) {
    const std::size_t n = line.words.size();
    const std::string verb = n > 0 ? line.words[0] : "";
    const bool password = n > 1 && line.words[1] == kWebPasswordField;
    return (verb == "list" && n == 1) || (verb == "get" && n == 2) ||
           (verb == "set" && (n == 3 || (n == 2 && password)));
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

// As a terminal shows it safely: masked when secret (the web page's secrets are kept only as
// hashes, which are no use to show), a value stored before the checks (or by another program)
// with its control characters and broken bytes written out as text.
std::string shown(const std::string& field, const std::string& value, bool show_secrets) {
    const SettingKind kind = setting_kind(field);
    const bool masked = kind.secret() && (!show_secrets || kind.web);
    if (masked && !value.empty()) {
        return "********";
    }
    return tab_field(valid_utf8(value));
}

int set_value(const std::filesystem::path& directory, const ConfigStore& copy,
              const std::string& field, const std::string& value, std::ostream& out,
              std::ostream& err) {
    if (const std::string why = refusal(copy, field, value); !why.empty()) {
        complaint(err, kName) << field << "：" << why << "\n";
        return kUsageError;
    }
    ConfigStore store(directory);
    if (!folder_made(directory, kName, err) || !store_opened(store, kName, err)) {
        return kFileError;
    }
    const StoredSetting stored = store_value(store, field, value);
    if (!stored.written) {
        complaint(err, kName) << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    if (!stored.shown_once.empty()) {
        out << stored.shown_once << "\n";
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
                       std::ostream& err, std::istream& in) {
    return run_command(kForm, args, default_directory, err, [&](const CommandLine& command) {
        // Everything up to a value that may be stored works on a copy: list, get and a
        // refusal never write to the folder.
        SettingsCopy copy(command.directory);
        if (!copy.open(kName, err)) {
            return kFileError;
        }
        const std::vector<std::string>& words = command.words;
        if (words[0] == "set") {
            const auto value = typed_value(words, in, err);
            return value ? set_value(command.directory, copy.store(), words[1], *value, out, err)
                         : kUsageError;
        }
        print_settings(copy.store(), words, command.switched, out);
        return 0;
    });
}

int run_config_command(const std::vector<std::string>& args,
                       const std::filesystem::path& default_directory, std::ostream& out,
                       std::ostream& err) {
    return run_config_command(args, default_directory, out, err, std::cin);
}

}  // namespace yy
