#include "monitor/list_page_fetch.h"

#include "web/url_resolve.h"
#include "web/web_client.h"

namespace yy {

std::string list_page_url(const Source& source) {
    return join_url_path(source.base_address, source.list_path);
}

ListPage fetch_list_page(const Source& source, const std::string& forum_cookie, int deadline_s,
                         HttpRequest* connection) {
    RequestOptions options;
    options.url = list_page_url(source);
    options.deadline_s = deadline_s;
    if (is_forum_board(source.id)) {
        options.cookies = forum_cookie;
    }
    if (connection != nullptr && connection->valid()) {
        options.reuse_object = *connection;
    }
    FetchResult result = WebClient::fetch(options);
    ListPage page;
    page.outcome = FetchOutcome{result.status, result.error, result.body.size()};
    page.body = std::move(result.body);
    return page;
}

}  // namespace yy
