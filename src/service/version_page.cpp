/*
 * Reads the version page by cutting out the text between markers. Each field makes its own search
 * over the whole page, so none depends on another being found.
 */
#include "service/version_page.h"

#include <vector>

#include "web/regex_matcher.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// The notes from one section; empty when it holds no item.
std::string section_notes(const std::string& section) {
    RegexMatcher items;
    // The lazy group ends an item at the next "#", which the match uses up, so each item needs its
    // own pair: "#1.5##Faster#" gives 1.5 as the name and then "2、Faster".
    items.execute("#(.*?)#", section);
    std::string text;
    for (int n = 1; n <= items.match_count(); ++n) {
        const std::string item = items.group_text(n, 1);
        if (n == 1) {
            text = "【最新版本：】" + item + "\r\n\r\n【更新说明：】\r\n\r\n";
        } else {
            text += std::to_string(n) + "、" + item + "\r\n\r\n";
        }
    }
    return text;
}

}  // namespace

std::string page_version(std::string_view page) {
    return cut_between(page, "O", "O");
}

std::string page_help_link(std::string_view page) {
    return cut_between(page, "【网址#】", "【网址@");
}

std::string page_announcement(std::string_view page) {
    return cut_between(page, "|", "|");
}

std::string release_notes(std::string_view page) {
    std::vector<std::string> sections;
    cut_all_between(page, "【开头】", "【结尾】", sections);
    std::string notes;
    for (const std::string& section : sections) {
        // A later section with items replaces the earlier text; one without items leaves it as it
        // was.
        if (std::string text = section_notes(section); !text.empty()) {
            notes = std::move(text);
        }
    }
    return notes;
}

VersionPage read_version_page(std::string_view page) {
    return {.version = page_version(page),
            .help_link = page_help_link(page),
            .notes = release_notes(page),
            .announcement = page_announcement(page)};
}

}  // namespace yy
