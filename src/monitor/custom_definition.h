#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/custom_source.h"

namespace yy {

// A definition file is UTF-8 JSON: one definition (an object) or several (an array of them),
// with the keys name, url, charset ("auto", or an encoding's label: "utf-8", "gbk", "big5" ...),
// kind ("regex" | "xpath" | "feed"), start_marker, end_marker, pattern, title_group, link_group,
// time_group (0 = none), item_xpath, title_xpath, link_xpath, time_xpath, interval, keywords,
// exclude, autostart (true | false: 开机自启). name, url and kind are required; absent keys take
// the defaults of CustomSource (autostart false). A
// definition is data only: its address must be http or https, its patterns and XPaths are only
// ever run over a fetched page.

// What is wrong with a definition: the key it is in and why, in the user's words.
struct DefinitionFault {
    std::string field;
    std::string why;
};

// The first fault of a source's definition, or nothing when it may be used. The name may not
// be a built-in source's; whether it is taken by another custom source is the caller's to ask.
// A regex source's groups must be groups its pattern has.
std::optional<DefinitionFault> definition_fault(const CustomSource& source);

// A definition file is a few kilobytes; larger files and longer lists are refused unread.
inline constexpr std::size_t kLargestDefinitionFile = 2u << 20;
inline constexpr std::size_t kMostDefinitions = 1000;

struct ParsedDefinitions {
    std::vector<CustomSource> sources;  // empty when `error` is set
    std::string error;                  // names the definition and the key
};

// The definitions of a file; a single bad one (or two with one name) makes the whole file
// refused, so an import is all or nothing.
ParsedDefinitions parse_definitions(std::string_view json_text);

// The file's sources put into the stored ones: a new name is added at the end, a taken one
// takes the file's definition in its place and keeps the user's own settings (popup stay, alert
// choices, 开机自启, cookie).
std::vector<CustomSource> merge_imported(std::vector<CustomSource> stored,
                                         const std::vector<CustomSource>& imported);

// The interval the checks accept nearest to the text's number, as text: "3" -> "5",
// "100000" -> "86400", "30" -> "30".
std::string nearest_interval(std::string_view interval);
// The words with each run of control characters (a tab or line break pasted into a box) made one
// "*": it separates words anyway, and the checks refuse control characters.
std::string words_without_controls(std::string_view words);

// A definition as the custom-source table keeps it (definition_json), read with the checks of an
// import once nearest_interval and words_without_controls have repaired what the boards' boxes
// once let through, so such a source is not lost; nothing when it still does not read. Groups
// its pattern lacks are let through too: sources were stored before that check.
std::optional<CustomSource> stored_definition(std::string_view json_text);

// The sources' definitions as a file, an array in the given order, each with its autostart. The
// cookie and the alert choices are the user's own and stay out.
std::string definitions_json(const std::vector<CustomSource>& sources);
// One source's definition as a JSON object, as the custom-source table keeps it (without
// autostart, which has a column there).
std::string definition_json(const CustomSource& source);

}  // namespace yy
