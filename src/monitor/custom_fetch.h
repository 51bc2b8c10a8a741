#pragma once
#include <string>

#include "monitor/custom_extract.h"
#include "monitor/custom_source.h"
#include "monitor/source_health.h"

namespace yy {

class HttpRequest;
class RegexMatcher;

// One fetch of a custom source's page.
struct CustomPage {
    std::string body;  // empty on any failure
    std::string content_type;
    FetchOutcome outcome;
};

// GET of the source's address within `deadline_s` seconds (list_fetch_deadline_s), with its
// cookie when it has one. `connection`, when given, is kept between fetches so the connection
// stays open as in a browser.
CustomPage fetch_custom_page(const CustomSource& source, int deadline_s,
                             HttpRequest* connection = nullptr);

// What 试抓取 and the probe show: the fetch and what extraction made of it.
struct CustomTrial {
    FetchOutcome outcome;
    CustomExtraction extraction;
};

// Fetches and extracts once; a failed fetch gives no posts and its reason ("HTTP 404",
// "连接超时" ...). Blocks for the fetch: never on the UI thread.
CustomTrial try_custom_source(const CustomSource& source);

// One line on a trial for the window: "HTTP 200，5120 字节，编码 UTF-8（HTTP 头），3 条帖子",
// or, when it found nothing, what it got and the reason.
std::string trial_summary(const CustomTrial& trial);

// Why a fetch gave no page, in the user's words; empty when it gave one.
std::string fetch_failure_reason(const FetchOutcome& outcome);

}  // namespace yy
