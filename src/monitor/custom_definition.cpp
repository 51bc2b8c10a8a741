#include "monitor/custom_definition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "core/gbk.h"
#include "core/source_id.h"
#include "core/text_rules.h"
#include "monitor/xml_document.h"
#include "web/bounded_json.h"
#include "web/regex_matcher.h"
#include "web/text_encoding.h"
#include "web/url_resolve.h"

namespace yy {

namespace {

using nlohmann::json;
// Written files keep the keys in the order of the table, as a person would write them.
using ordered_json = nlohmann::ordered_json;

constexpr std::size_t kLongestName = 30;  // characters; the name is a menu caption
constexpr int kLongestInterval = 86400;
constexpr int kHighestGroup = 99;
// The aggregated list's own name: its control name would clash with a source's list.
constexpr std::string_view kAggregatedListName = "综合列表";

// A refused value of one key; thrown while a definition is read, caught per definition.
struct KeyFault {
    std::string field;
    std::string why;
};

std::string text_of(const json& value, const char* key) {
    if (!value.is_string()) {
        throw KeyFault{key, "应为文字"};
    }
    return value.get<std::string>();
}

int number_of(const json& value, const char* key) {
    if (!value.is_number_integer()) {
        throw KeyFault{key, "应为整数"};
    }
    const auto number = value.get<std::int64_t>();
    return static_cast<int>(std::clamp<std::int64_t>(number, -1, kLongestInterval + 1));
}

template <typename Enum, std::size_t N>
Enum enum_of(const json& value, const char* key, const std::array<Enum, N>& choices,
             std::string_view (*key_of)(Enum)) {
    const std::string text = text_of(value, key);
    for (Enum choice : choices) {
        if (key_of(choice) == text) {
            return choice;
        }
    }
    std::string known;
    for (Enum choice : choices) {
        known += (known.empty() ? "" : "、") + std::string(key_of(choice));
    }
    throw KeyFault{key, "应为 " + known + " 之一"};
}

constexpr std::array kKinds = {CustomKind::regex, CustomKind::xpath, CustomKind::feed};

// One key of the file: how it is read into a source and written from one.
struct Key {
    const char* name;
    void (*read)(const json& value, CustomSource& source);
    ordered_json (*write)(const CustomSource& source);
};

#define YY_TEXT_KEY(key, member)                                                 \
    Key {                                                                        \
        key, [](const json& v, CustomSource& s) { s.member = text_of(v, key); }, \
            [](const CustomSource& s) { return ordered_json(s.member); }         \
    }
#define YY_NUMBER_KEY(key, member)                                                 \
    Key {                                                                          \
        key, [](const json& v, CustomSource& s) { s.member = number_of(v, key); }, \
            [](const CustomSource& s) { return ordered_json(s.member); }           \
    }

const std::array kKeys = {
    YY_TEXT_KEY("name", name),
    YY_TEXT_KEY("url", url),
    YY_TEXT_KEY("charset", charset),
    Key{"kind",
        [](const json& v, CustomSource& s) {
            s.recipe.kind = enum_of(v, "kind", kKinds, custom_kind_key);
        },
        [](const CustomSource& s) { return ordered_json(custom_kind_key(s.recipe.kind)); }},
    YY_TEXT_KEY("start_marker", recipe.start_marker),
    YY_TEXT_KEY("end_marker", recipe.end_marker),
    YY_TEXT_KEY("pattern", recipe.pattern),
    YY_NUMBER_KEY("title_group", recipe.title_group),
    YY_NUMBER_KEY("link_group", recipe.link_group),
    YY_NUMBER_KEY("time_group", recipe.time_group),
    YY_TEXT_KEY("item_xpath", recipe.item_xpath),
    YY_TEXT_KEY("title_xpath", recipe.title_xpath),
    YY_TEXT_KEY("link_xpath", recipe.link_xpath),
    YY_TEXT_KEY("time_xpath", recipe.time_xpath),
    Key{"interval",
        [](const json& v, CustomSource& s) {
            s.settings.interval = std::to_string(number_of(v, "interval"));
        },
        [](const CustomSource& s) { return ordered_json(leading_integer(s.settings.interval)); }},
    YY_TEXT_KEY("keywords", settings.keywords),
    YY_TEXT_KEY("exclude", exclude),
};

#undef YY_TEXT_KEY
#undef YY_NUMBER_KEY

constexpr std::array kRequiredKeys = {"name", "url", "kind"};

// Whether the source starts with the program: the one choice of the user's that a file carries.
// The custom-source table keeps it in a column of its own, so the stored definition has no such
// key (and reads in older builds as well).
constexpr const char* kAutostartKey = "autostart";

void read_autostart(const json& object, CustomSource& source) {
    const auto found = object.find(kAutostartKey);
    if (found == object.end()) {
        return;
    }
    if (!found->is_boolean()) {
        throw KeyFault{kAutostartKey, "应为 true 或 false"};
    }
    source.settings.auto_start = found->get<bool>();
}

std::size_t character_count(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool is_built_in_name(std::string_view name) {
    return name == kAggregatedListName || std::ranges::any_of(kAllSources, [name](SourceId id) {
               return source_name(id) == name;
           });
}

std::optional<DefinitionFault> name_fault(const std::string& name) {
    if (trim_white_space(name).empty()) {
        return DefinitionFault{"name", "不能为空"};
    }
    if (trim_white_space(name) != name || has_control_character(name) || !is_valid_utf8(name)) {
        return DefinitionFault{"name", "不能以空白开头或结尾，也不能含控制字符"};
    }
    if (character_count(name) > kLongestName) {
        return DefinitionFault{"name", "最多 " + std::to_string(kLongestName) + " 个字"};
    }
    if (is_built_in_name(name)) {
        return DefinitionFault{"name", "与内置来源同名"};
    }
    return std::nullopt;
}

// The pattern's number of groups; nothing when it does not compile.
std::optional<int> pattern_groups(const std::string& pattern) {
    RegexMatcher matcher;
    if (!matcher.execute(pattern, std::string())) {
        return std::nullopt;
    }
    return matcher.pattern_group_count();
}

bool xpath_compiles(const std::string& expression) {
    const XmlDoc doc = parse_xml("<x/>");
    const XPathContext context = bounded_xpath_context(doc.get());
    return context && compile_xpath(context.get(), expression) != nullptr;
}

std::optional<DefinitionFault> group_fault(const char* field, int group, int lowest) {
    if (group < lowest || group > kHighestGroup) {
        return DefinitionFault{field, "应为 " + std::to_string(lowest) + " 到 " +
                                          std::to_string(kHighestGroup) + " 之间的整数"};
    }
    return std::nullopt;
}

std::optional<DefinitionFault> group_beyond_pattern(const char* field, int group, int groups) {
    if (group > groups) {
        return DefinitionFault{field, "正则只有 " + std::to_string(groups) + " 个分组，没有第 " +
                                          std::to_string(group) + " 组"};
    }
    return std::nullopt;
}

// Groups the pattern does not have are refused where a definition is made; a source stored
// before that check is kept (its posts then lack the title or link, which 试抓取 shows).
std::optional<DefinitionFault> regex_fault(const CustomRecipe& recipe, bool groups_in_pattern) {
    if (recipe.pattern.empty()) {
        return DefinitionFault{"pattern", "标记+正则来源必须有正则"};
    }
    const std::optional<int> groups = pattern_groups(recipe.pattern);
    if (!groups) {
        return DefinitionFault{"pattern", "正则表达式有误"};
    }
    const std::array<std::tuple<const char*, int, int>, 3> numbers = {{
        {"title_group", recipe.title_group, 1},
        {"link_group", recipe.link_group, 1},
        {"time_group", recipe.time_group, 0},
    }};
    for (const auto& [field, group, lowest] : numbers) {
        if (auto fault = group_fault(field, group, lowest)) {
            return fault;
        }
        if (auto fault =
                groups_in_pattern ? group_beyond_pattern(field, group, *groups) : std::nullopt) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<DefinitionFault> xpath_fault(const CustomRecipe& recipe) {
    const std::array<std::pair<const char*, const std::string*>, 4> paths = {{
        {"item_xpath", &recipe.item_xpath},
        {"title_xpath", &recipe.title_xpath},
        {"link_xpath", &recipe.link_xpath},
        {"time_xpath", &recipe.time_xpath},
    }};
    for (const auto& [field, path] : paths) {
        const bool optional = path == &recipe.time_xpath;
        if (path->empty() && !optional) {
            return DefinitionFault{field, "XPath 来源必须填写"};
        }
        if (!path->empty() && !xpath_compiles(*path)) {
            return DefinitionFault{field, "XPath 有误"};
        }
    }
    return std::nullopt;
}

std::optional<DefinitionFault> charset_fault(const std::string& charset) {
    if (charset == kAutomaticCharset || encoding_for_label(charset) != nullptr) {
        return std::nullopt;
    }
    const std::string shown = is_valid_utf8(charset) && !has_control_character(charset)
                                  ? "“" + charset + "”"
                                  : std::string("所填");
    return DefinitionFault{"charset", "不认识的编码" + shown +
                                          "：应为 auto 或编码名，如 utf-8、gbk、big5、"
                                          "shift_jis、euc-kr、windows-1252"};
}

std::optional<DefinitionFault> settings_fault(const CustomSource& source) {
    const int interval = leading_integer(source.settings.interval);
    if (interval < kCustomMinInterval || interval > kLongestInterval) {
        return DefinitionFault{"interval", "应为 " + std::to_string(kCustomMinInterval) + " 到 " +
                                               std::to_string(kLongestInterval) + " 秒"};
    }
    if (has_control_character(source.settings.keywords)) {
        return DefinitionFault{"keywords", "不能含控制字符"};
    }
    if (has_control_character(source.exclude)) {
        return DefinitionFault{"exclude", "不能含控制字符"};
    }
    return std::nullopt;
}

std::string definition_label(std::size_t index, const std::string& name) {
    std::string label = "第 " + std::to_string(index + 1) + " 个定义";
    if (!name.empty() && is_valid_utf8(name)) {
        label += "（“" + name + "”）";
    }
    return label;
}

// The keys of one definition, before the checks of what they hold.
CustomSource read_keys(const json& object) {
    if (!object.is_object()) {
        throw KeyFault{"", "应为 JSON 对象"};
    }
    std::string unknown;
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (key != kAutostartKey &&
            std::ranges::none_of(kKeys, [&key](const Key& k) { return key == k.name; })) {
            unknown += (unknown.empty() ? "" : "、") + key;
        }
    }
    if (!unknown.empty()) {
        throw KeyFault{unknown, "未知的键"};
    }
    for (const char* required : kRequiredKeys) {
        if (!object.contains(required)) {
            throw KeyFault{required, "缺少此键"};
        }
    }
    CustomSource source;
    for (const Key& key : kKeys) {
        if (const auto found = object.find(key.name); found != object.end()) {
            key.read(*found, source);
        }
    }
    read_autostart(object, source);
    return source;
}

CustomSource read_definition(const json& object) {
    CustomSource source = read_keys(object);
    if (auto fault = definition_fault(source)) {
        throw KeyFault{fault->field, fault->why};
    }
    return source;
}

std::string fault_message(std::size_t index, const json& object, const KeyFault& fault) {
    const std::string name =
        object.is_object() && object.contains("name") && object["name"].is_string()
            ? object["name"].get<std::string>()
            : "";
    std::string message = definition_label(index, name);
    if (!fault.field.empty()) {
        message += "的 " + fault.field;
    }
    return message + "：" + fault.why;
}

std::string file_fault_text(const BoundedJson& document) {
    switch (document.fault) {
        case JsonFault::too_large:
            return "定义文件大于 " + std::to_string(kLargestDefinitionFile >> 20) + " MiB";
        case JsonFault::too_deep:
            return "定义文件嵌套超过 " + std::to_string(kJsonDeepestNesting) + " 层";
        case JsonFault::out_of_range:
            return "定义文件里有超出范围的数值";
        case JsonFault::malformed:
        case JsonFault::none:
            break;
    }
    return "定义文件不是有效的 JSON（第 " + std::to_string(document.byte) + " 字节附近）";
}

std::optional<DefinitionFault> source_fault(const CustomSource& source, bool groups_in_pattern) {
    if (auto fault = name_fault(source.name)) {
        return fault;
    }
    if (!is_web_address(source.url)) {
        return DefinitionFault{"url", "只接受 http:// 或 https:// 开头的网址"};
    }
    if (auto fault = charset_fault(source.charset)) {
        return fault;
    }
    if (auto fault = settings_fault(source)) {
        return fault;
    }
    switch (source.recipe.kind) {
        case CustomKind::regex:
            return regex_fault(source.recipe, groups_in_pattern);
        case CustomKind::xpath:
            return xpath_fault(source.recipe);
        case CustomKind::feed:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DefinitionFault> definition_fault(const CustomSource& source) {
    return source_fault(source, true);
}

ParsedDefinitions parse_definitions(std::string_view json_text) {
    ParsedDefinitions parsed;
    BoundedJson document = read_bounded_json(json_text, kLargestDefinitionFile);
    if (document.fault != JsonFault::none) {
        parsed.error = file_fault_text(document);
        return parsed;
    }
    const json list =
        document.value.is_array() ? std::move(document.value) : json::array({document.value});
    if (list.size() > kMostDefinitions) {
        parsed.error = "定义文件里的定义多于 " + std::to_string(kMostDefinitions) + " 个";
        return parsed;
    }
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            CustomSource source = read_definition(list[i]);
            if (!names.insert(source.name).second) {
                throw KeyFault{"name", "与前面的定义同名"};
            }
            parsed.sources.push_back(std::move(source));
        } catch (const KeyFault& fault) {
            parsed.sources.clear();
            parsed.error = fault_message(i, list[i], fault);
            return parsed;
        }
    }
    if (parsed.sources.empty()) {
        parsed.error = "定义文件里没有定义";
    }
    return parsed;
}

std::string nearest_interval(std::string_view interval) {
    return std::to_string(
        std::clamp(leading_integer(interval), kCustomMinInterval, kLongestInterval));
}

std::string words_without_controls(std::string_view words) {
    std::string kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!is_control_character(words[i])) {
            kept += words[i];
        } else if (i == 0 || !is_control_character(words[i - 1])) {
            kept += '*';
        }
    }
    return kept;
}

std::optional<CustomSource> stored_definition(std::string_view json_text) {
    try {
        CustomSource source = read_keys(read_bounded_json(json_text, kLargestDefinitionFile).value);
        source.settings.interval = nearest_interval(source.settings.interval);
        source.settings.keywords = words_without_controls(source.settings.keywords);
        source.exclude = words_without_controls(source.exclude);
        if (!source_fault(source, false)) {
            return source;
        }
    } catch (const KeyFault&) {
    } catch (const json::exception&) {
    }
    return std::nullopt;
}

namespace {

ordered_json definition_object(const CustomSource& source) {
    ordered_json object = ordered_json::object();
    for (const Key& key : kKeys) {
        object[key.name] = key.write(source);
    }
    return object;
}

std::string dumped(const ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

std::string definitions_json(const std::vector<CustomSource>& sources) {
    ordered_json list = ordered_json::array();
    for (const CustomSource& source : sources) {
        ordered_json object = definition_object(source);
        object[kAutostartKey] = source.settings.auto_start;
        list.push_back(std::move(object));
    }
    return dumped(list, 2) + "\n";
}

std::string definition_json(const CustomSource& source) {
    return dumped(definition_object(source), -1);
}

std::vector<CustomSource> merge_imported(std::vector<CustomSource> stored,
                                         const std::vector<CustomSource>& imported) {
    for (const CustomSource& source : imported) {
        const auto same = std::ranges::find(stored, source.name, &CustomSource::name);
        if (same == stored.end()) {
            stored.push_back(source);
            continue;
        }
        CustomSource replaced = source;
        replaced.settings = same->settings;
        replaced.settings.interval = source.settings.interval;
        replaced.settings.keywords = source.settings.keywords;
        replaced.cookie = same->cookie;
        *same = std::move(replaced);
    }
    return stored;
}

}  // namespace yy
