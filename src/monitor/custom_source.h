#pragma once
#include <string>
#include <string_view>

#include "core/source.h"
#include "core/source_settings.h"

namespace yy {

// How a custom source reads its page: markers and a pattern as the catalog does, XPaths over
// the parsed HTML, or a feed (RSS, Atom or JSON Feed, told apart by the document).
enum class CustomKind { regex, xpath, feed };

// The charset setting that asks the answer and the page (自动); any other setting is a label of
// an encoding ("utf-8", "gbk", "big5", "shift_jis", "windows-1252" ...) and fixes the charset.
inline constexpr std::string_view kAutomaticCharset = "auto";

// Where the posts are in the page and which parts make title, link and time.
struct CustomRecipe {
    CustomKind kind = CustomKind::feed;
    // regex: both markers empty = the whole page
    std::string start_marker;
    std::string end_marker;
    std::string pattern;
    int title_group = 1;
    int link_group = 2;
    int time_group = 0;  // 0 = the posts have no time
    // xpath: the item XPath, and the others relative to each item (time may be empty)
    std::string item_xpath;
    std::string title_xpath;
    std::string link_xpath;
    std::string time_xpath;

    bool operator==(const CustomRecipe&) const = default;
};

// A source the user made. Its name stands where a built-in source's name stands: its menu
// entry, the 【name】 of its alerts, the 信息所属网站 of its aggregated rows, the 备注 of its
// run-log records. `settings.keywords` holds the include words; like `exclude` they are
// separated by "*", and an empty text means none.
struct CustomSource {
    std::string name;
    std::string url;
    std::string charset = std::string(kAutomaticCharset);
    CustomRecipe recipe;
    std::string exclude;
    SourceSettings settings;
    std::string cookie;  // sent with every request when not empty; never exported

    bool operator==(const CustomSource&) const = default;
};

inline constexpr int kCustomMinInterval = 5;

// The words of a definition file and of the window's choices.
std::string_view custom_kind_key(CustomKind kind);    // "regex", "xpath", "feed"
std::string_view custom_kind_words(CustomKind kind);  // "标记+正则", "XPath", "订阅源"
// The setting as the window shows it: "自动", or the label.
std::string_view custom_charset_words(std::string_view charset);

// Whether the title passes a custom source's words: the include words by the rule of a site's
// keyword box ("*"-separated, a word starting with "-" excludes; empty = no limit), and it
// contains none of the exclude words ("*"-separated, empty words ignored).
bool title_passes_words(std::string_view include, std::string_view exclude, std::string_view title);

// The record the monitor runs a custom source with: its name wherever a built-in source shows
// its own, its address as the page, title, time and link as its list's columns.
Source source_record(const CustomSource& source);

}  // namespace yy
