#include "service/update_check.h"

#include "service/version_page.h"
#include "web/decode_page.h"
#include "web/web_client.h"

namespace yy {

std::string fetch_maker_page(const std::string& url) {
    if (url.empty()) {
        return {};
    }
    RequestOptions request;
    request.url = url;
    return decode_page(WebClient::fetch(request).body, Charset::utf8).text();
}

UpdateCheck::UpdateCheck(UpdateServers servers, std::string program_version, PageFetch fetch)
    : servers_(std::move(servers)),
      program_version_(std::move(program_version)),
      fetch_(std::move(fetch)) {}

UpdateResult UpdateCheck::run() const {
    const std::string primary_page = fetch_(servers_.primary);
    // A primary that does not answer is never replaced by the secondary: at start the program
    // ends after its message, later it runs on with the base it had. So the site button and the
    // announcement never turn to the secondary because the primary was down; the secondary is
    // asked, and becomes the base, only when the primary answers without naming a version.
    if (primary_page.empty()) {
        return {.outcome = UpdateOutcome::no_answer};
    }
    if (!page_version(primary_page).empty()) {
        return judge(primary_page, servers_.primary, true);
    }
    const std::string secondary_page = servers_.secondary.empty() ? "" : fetch_(servers_.secondary);
    if (page_version(secondary_page).empty()) {
        return {.outcome = UpdateOutcome::no_version};
    }
    return judge(secondary_page, servers_.secondary, false);
}

UpdateResult UpdateCheck::judge(const std::string& page, const std::string& server,
                                bool primary) const {
    if (page_version(page) != program_version_) {
        return {.outcome = UpdateOutcome::other_version, .notes = release_notes(page)};
    }
    UpdateResult result{.outcome = UpdateOutcome::current, .server_base = server};
    if (primary) {
        result.help_link = page_help_link(page);
    }
    return result;
}

void MakerLinks::apply(const UpdateResult& result) {
    if (result.outcome != UpdateOutcome::current) {
        return;
    }
    server_base = result.server_base;
    if (result.help_link) {
        help_link = *result.help_link;
    }
}

}  // namespace yy
