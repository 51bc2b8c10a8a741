#include "cli/sources_command.h"

#include <algorithm>
#include <fstream>
#include <ostream>

#include "cli/command_entry.h"
#include "cli/settings_copy.h"
#include "core/text_rules.h"
#include "monitor/custom_definition.h"
#include "monitor/definition_file.h"
#include "store/config_saver.h"
#include "store/config_store.h"

namespace yy {

namespace {

constexpr std::string_view kName = "yingyan sources";

// words: list | export FILE | import FILE | enable NAME | disable NAME; the switch: --replace
// (import only)
bool fits(const CommandLine& line) {
    const std::size_t n = line.words.size();
    const std::string verb = n > 0 ? line.words[0] : "";
    const bool named = verb == "export" || verb == "enable" || verb == "disable";
    return (verb == "list" && n == 1 && !line.switched) || (named && n == 2 && !line.switched) ||
           (verb == "import" && n == 2);
}

constexpr CommandForm kForm{
    .name = kName,
    .usage =
        "用法：yingyan sources list|export <文件>|import <文件> [--replace]|enable <名称>|"
        "disable <名称> [--dir 目录]",
    .switch_name = "--replace",
    .fits = fits,
};

int list(const std::vector<CustomSource>& sources, std::ostream& out) {
    for (const CustomSource& source : sources) {
        out << source.name << '\t' << custom_kind_words(source.recipe.kind) << '\t' << source.url
            << "\t开机自启：" << flag_text(source.settings.auto_start) << '\n';
    }
    return 0;
}

int export_to(const std::vector<CustomSource>& sources, const std::filesystem::path& path,
              std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << definitions_json(sources);
    file.close();
    if (!file) {
        complaint(err, kName) << "无法写入 " << path.string() << "\n";
        return kFileError;
    }
    return 0;
}

int import_from(const std::filesystem::path& folder, const std::filesystem::path& path,
                bool replace, std::ostream& out, std::ostream& err) {
    const auto text = read_definition_file(path);
    if (!text) {
        complaint(err, kName) << "无法读取 " << path.string() << "\n";
        return kUsageError;
    }
    const ParsedDefinitions parsed = parse_definitions(*text);
    if (!parsed.error.empty()) {
        complaint(err, kName) << parsed.error << "，未导入任何来源\n";
        return kUsageError;
    }
    ConfigStore store(folder);
    if (!folder_made(folder, kName, err) || !store_opened(store, kName, err)) {
        return kFileError;
    }
    const std::vector<CustomSource> stored = store.read_custom_sources();
    for (const CustomSource& source : parsed.sources) {
        const bool taken =
            std::ranges::find(stored, source.name, &CustomSource::name) != stored.end();
        if (taken && !replace) {
            complaint(err, kName) << "已有名为“" << source.name
                                  << "”的来源，未导入任何来源（加 --replace 以替换）\n";
            return kUsageError;
        }
    }
    if (!store.write_custom_sources(merge_imported(stored, parsed.sources))) {
        complaint(err, kName) << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    out << "已导入 " << parsed.sources.size() << " 个来源\n";
    return 0;
}

// Ticks or unticks 开机自启 of the custom source `name`, as its box on the board does.
int set_autostart(const std::filesystem::path& folder, const std::string& name, bool on,
                  std::ostream& out, std::ostream& err) {
    // The name is looked up on a copy, so a refusal leaves the folder as it was.
    SettingsCopy copy(folder);
    if (!copy.open(kName, err)) {
        return kFileError;
    }
    const std::vector<CustomSource> known = copy.store().read_custom_sources();
    if (std::ranges::find(known, name, &CustomSource::name) == known.end()) {
        complaint(err, kName) << "没有名为“" << name << "”的自定义来源\n";
        return kUsageError;
    }
    ConfigStore store(folder);
    if (!store_opened(store, kName, err)) {
        return kFileError;
    }
    std::vector<CustomSource> sources = store.read_custom_sources();
    for (CustomSource& source : sources) {
        if (source.name == name) {
            source.settings.auto_start = on;
        }
    }
    if (!store.write_custom_sources(sources)) {
        complaint(err, kName) << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    out << "“" << name << "”开机自启：" << flag_text(on) << "\n";
    return 0;
}

}  // namespace

int run_sources_command(const std::vector<std::string>& args,
                        const std::filesystem::path& default_directory, std::ostream& out,
                        std::ostream& err) {
    return run_command(kForm, args, default_directory, err, [&](const CommandLine& command) {
        const std::string& verb = command.words[0];
        if (verb == "list" || verb == "export") {
            SettingsCopy copy(command.directory);
            if (!copy.open(kName, err)) {
                return kFileError;
            }
            const std::vector<CustomSource> sources = copy.store().read_custom_sources();
            return verb == "list" ? list(sources, out) : export_to(sources, command.words[1], err);
        }
        if (verb == "enable" || verb == "disable") {
            return set_autostart(command.directory, command.words[1], verb == "enable", out, err);
        }
        return import_from(command.directory, command.words[1], command.switched, out, err);
    });
}

}  // namespace yy
