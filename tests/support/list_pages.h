#pragma once
#include <string>
#include <vector>

#include "core/source.h"
#include "core/source_id.h"
#include "monitor/custom_source.h"

namespace yy::test {

// The saved list page of a source under tests/fixtures (list_<letter>.html), as raw bytes.
std::string list_page_path(SourceId id);
std::string read_list_page(SourceId id);
std::string read_file_bytes(const std::string& path);

// The catalog source pointed at the site address its fixture page was written for, so link
// completion gives the same result whatever the build's address settings are.
Source fixture_source(SourceId id);

// A forum thread list (UTF-8) whose `count` thread openings never close: every search of the
// pattern from one of them runs to the end of the page, so matching stops at the match limit.
std::string unclosed_thread_list(int count = 20000);

// A custom source of the kind at the address, for lists whose posts are
// `<li><a href="link">title</a></li>`: its pattern and XPaths take title and link, no time.
CustomSource link_list_source(CustomKind kind, std::string url);

// 活动资讯网's latest-posts list with these titles, newest first; each links to h.test.
std::string h_list_page(const std::vector<std::string>& titles);

}  // namespace yy::test
