#include "cli/config_command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/config_rules.h"
#include "cli/scratch_folder.h"
#include "core/push_settings.h"
#include "monitor/site_addresses.h"
#include "store/config_saver.h"
#include "store/config_store.h"

namespace yy {

namespace {

constexpr int kUsageError = 2;
constexpr int kFileError = 1;
constexpr const char* kUsage =
    "用法：yingyan config list|get|set <设置项> [<值>] [--dir 目录] [--show-secrets]";

// words: list | get FIELD | set FIELD VALUE; the switch: --show-secrets
struct Command {
    std::vector<std::string> words;
    std::filesystem::path directory;
    bool show_secrets = false;
};

std::optional<Command> parse(const std::vector<std::string>& args,
                             const std::filesystem::path& default_directory) {
    CommandLine line = read_command_line(args, default_directory, "--show-secrets");
    const Command command{std::move(line.words), std::move(line.directory), line.switched};
    const std::size_t n = command.words.size();
    const std::string verb = n > 0 ? command.words[0] : "";
    const bool fits =
        (verb == "list" && n == 1) || (verb == "get" && n == 2) || (verb == "set" && n == 3);
    return fits ? std::optional<Command>(command) : std::nullopt;
}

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

// Opens the store of `directory`, or says why it cannot be.
bool opened(ConfigStore& store, std::ostream& err) {
    const StartResult result = store.openAtStart();
    if (!result.ok) {
        err << "yingyan config: " << (result.notice ? result.notice->text : "打开配置数据库失败")
            << "\n";
    }
    return result.ok;
}

int set_value(const std::filesystem::path& directory, const ConfigStore& copy,
              const std::string& field, const std::string& value, std::ostream& err) {
    if (const std::string why = refusal(copy, field, value); !why.empty()) {
        err << "yingyan config: " << field << "：" << why << "\n";
        return kUsageError;
    }
    ConfigStore store(directory);
    if (!opened(store, err)) {
        return kFileError;
    }
    if (!store_value(store, field, value)) {
        err << "yingyan config: " << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    return 0;
}

// A copy of the folder's Config.edb, when it has one, in `scratch`: reading it there, and
// bringing an older file up to date there, leaves the folder as it was.
bool copy_settings(const std::filesystem::path& directory, const ScratchFolder& scratch,
                   std::ostream& err) {
    std::error_code error;
    const std::filesystem::path config = directory / "Config.edb";
    if (scratch.path().empty() ||
        (std::filesystem::exists(config, error) &&
         !std::filesystem::copy_file(config, scratch.path() / "Config.edb", error))) {
        err << "yingyan config: 读取配置数据库失败\n";
        return false;
    }
    return true;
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
    const auto command = parse(args, default_directory);
    if (!command) {
        err << kUsage << "\n";
        return kUsageError;
    }
    const std::vector<std::string>& words = command->words;
    if (words.size() > 1 && !setting_kind(words[1]).known) {
        err << "yingyan config: " << words[1] << "：没有这个设置项\n";
        return kUsageError;
    }
    if (!std::filesystem::is_directory(command->directory)) {
        err << "yingyan config: 找不到目录 " << command->directory.string() << "\n";
        return kFileError;
    }
    // Everything up to a value that may be stored works on a copy: list, get and a refusal
    // never write to the folder.
    ScratchFolder scratch;
    if (!copy_settings(command->directory, scratch, err)) {
        return kFileError;
    }
    ConfigStore copy(scratch.path());
    if (!opened(copy, err)) {
        return kFileError;
    }
    if (words[0] == "set") {
        return set_value(command->directory, copy, words[1], words[2], err);
    }
    print_settings(copy, words, command->show_secrets, out);
    return 0;
}

}  // namespace yy
