#include "cli/sources_command.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "monitor/custom_definition.h"
#include "store/config_saver.h"
#include "store/config_store.h"

namespace yy {

namespace {

constexpr int kUsageError = 2;
constexpr int kFileError = 1;
constexpr const char* kUsage =
    "用法：yingyan sources list|export <文件>|import <文件> [--replace] [--dir 目录]";

// words: list | export FILE | import FILE; the switch: --replace (import only)
std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                 const std::filesystem::path& default_directory) {
    CommandLine command = read_command_line(args, default_directory, "--replace");
    const std::size_t n = command.words.size();
    const std::string verb = n > 0 ? command.words[0] : "";
    const bool fits = (verb == "list" && n == 1 && !command.switched) ||
                      (verb == "export" && n == 2 && !command.switched) ||
                      (verb == "import" && n == 2);
    return fits ? std::optional<CommandLine>(std::move(command)) : std::nullopt;
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open() || std::filesystem::is_directory(path)) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int list(const std::vector<CustomSource>& sources, std::ostream& out) {
    for (const CustomSource& source : sources) {
        out << source.name << '\t' << custom_kind_words(source.recipe.kind) << '\t' << source.url
            << '\n';
    }
    return 0;
}

int export_to(const std::vector<CustomSource>& sources, const std::filesystem::path& path,
              std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << definitions_json(sources);
    file.close();
    if (!file) {
        err << "yingyan sources: 无法写入 " << path.string() << "\n";
        return kFileError;
    }
    return 0;
}

int import_from(ConfigStore& store, const std::filesystem::path& path, bool replace,
                std::ostream& out, std::ostream& err) {
    const auto text = read_file(path);
    if (!text) {
        err << "yingyan sources: 无法读取 " << path.string() << "\n";
        return kUsageError;
    }
    const ParsedDefinitions parsed = parse_definitions(*text);
    if (!parsed.error.empty()) {
        err << "yingyan sources: " << parsed.error << "，未导入任何来源\n";
        return kUsageError;
    }
    const std::vector<CustomSource> stored = store.read_custom_sources();
    for (const CustomSource& source : parsed.sources) {
        const bool taken =
            std::ranges::find(stored, source.name, &CustomSource::name) != stored.end();
        if (taken && !replace) {
            err << "yingyan sources: 已有名为“" << source.name
                << "”的来源，未导入任何来源（加 --replace 以替换）\n";
            return kUsageError;
        }
    }
    if (!store.write_custom_sources(merge_imported(stored, parsed.sources))) {
        err << "yingyan sources: " << kConfigWriteFailedText << "\n";
        return kFileError;
    }
    out << "已导入 " << parsed.sources.size() << " 个来源\n";
    return 0;
}

}  // namespace

int run_sources_command(const std::vector<std::string>& args,
                        const std::filesystem::path& default_directory, std::ostream& out,
                        std::ostream& err) {
    const auto command = parse(args, default_directory);
    if (!command) {
        err << kUsage << "\n";
        return kUsageError;
    }
    if (!std::filesystem::is_directory(command->directory)) {
        err << "yingyan sources: 找不到目录 " << command->directory.string() << "\n";
        return kFileError;
    }
    ConfigStore store(command->directory);
    if (const StartResult opened = store.openAtStart(); !opened.ok) {
        err << "yingyan sources: " << (opened.notice ? opened.notice->text : "打开配置数据库失败")
            << "\n";
        return kFileError;
    }
    const std::string& verb = command->words[0];
    if (verb == "list") {
        return list(store.read_custom_sources(), out);
    }
    if (verb == "export") {
        return export_to(store.read_custom_sources(), command->words[1], err);
    }
    return import_from(store, command->words[1], command->switched, out, err);
}

}  // namespace yy
