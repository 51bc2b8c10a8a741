#include "monitor/list_page_fetch.h"

#include "web/url_resolve.h"
#include "web/web_client.h"

namespace yy {

std::string list_page_url(const Source& source) {
    return join_url_path(source.base_address, source.list_path);
}

ListPage fetch_list_page(const Source& source, const std::string& forum_cookie,
                         HttpRequest* connection) {
    RequestOptions options;
    options.url = list_page_url(source);
    if (source.forum_board) {
        options.cookies = forum_cookie;
    }
    if (connection != nullptr && connection->valid()) {
        options.reuse_object = *connection;
    }
    ListPage page;
    page.body = WebClient::fetch(options);
    page.outcome = FetchOutcome{options.status, options.error, page.body.size()};
    return page;
}

}  // namespace yy
