#pragma once
#include <string>

#include "core/source.h"
#include "monitor/source_health.h"

namespace yy {

class HttpRequest;

// One fetch of a built-in source's list page.
struct ListPage {
    std::string body;  // empty on any failure
    FetchOutcome outcome;
};

// The address of the source's list page: its base address joined with the list path.
std::string list_page_url(const Source& source);

// GET of the list page within `deadline_s` seconds (list_fetch_deadline_s); a forum board sends
// `forum_cookie`. `connection`, when given, is kept between fetches so the connection stays open as
// in a browser. Used by the worker and by yingyan-probe fetch.
ListPage fetch_list_page(const Source& source, const std::string& forum_cookie, int deadline_s,
                         HttpRequest* connection = nullptr);

}  // namespace yy
