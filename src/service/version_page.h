#pragma once
#include <string>
#include <string_view>

namespace yy {

// The fields of the maker's version page. The page is UTF-8 text; every field is found by its
// markers, case-sensitive, from the start of the page.
struct VersionPage {
    std::string version;       // between the first two "O"
    std::string help_link;     // between "【网址#】" and the next "【网址@"
    std::string notes;         // release_notes() of the page
    std::string announcement;  // between the first two "|"
};

VersionPage read_version_page(std::string_view page);

std::string page_version(std::string_view page);
std::string page_help_link(std::string_view page);
std::string page_announcement(std::string_view page);

// The text of the notes box: of the last section between "【开头】" and "【结尾】" that holds an
// item "#…#", the first item as the new version's name and every further item numbered by its
// match (the first note is "2、"). Empty when no section holds an item.
std::string release_notes(std::string_view page);

}  // namespace yy
