#pragma once
#include <functional>
#include <optional>
#include <string>

namespace yy {

// The base addresses of the maker's two update servers. An empty primary means no check.
struct UpdateServers {
    std::string primary{};
    std::string secondary{};
};

enum class UpdateOutcome {
    no_answer,      // the primary server sent nothing
    no_version,     // neither server's page names a version
    current,        // the page used names the program's own version
    other_version,  // it names another one
};

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::no_answer;
    std::string server_base{};               // current: the server whose page was used
    std::optional<std::string> help_link{};  // current, from the primary server only
    std::string notes{};                     // other_version: the notes box text
};

// Fetches one page and returns it as UTF-8 text; empty when there was no answer.
using PageFetch = std::function<std::string(const std::string& url)>;

// A GET of the address with the request defaults and no cookies, the body read as UTF-8.
std::string fetch_maker_page(const std::string& url);

// Asks the primary server for its version page, and the secondary one only when the primary's
// page names no version. Blocks for the fetches: run it off the user-interface thread.
class UpdateCheck {
  public:
    UpdateCheck(UpdateServers servers, std::string program_version,
                PageFetch fetch = fetch_maker_page);

    // False when no primary server is set: the program then runs as if it were current.
    bool enabled() const { return !servers_.primary.empty(); }
    const UpdateServers& servers() const { return servers_; }

    // Any thread.
    UpdateResult run() const;

  private:
    UpdateResult judge(const std::string& page, const std::string& server, bool primary) const;

    UpdateServers servers_;
    std::string program_version_;
    PageFetch fetch_;
};

// What the rest of the program reads from the last checks: the address for the announcement
// and the site button, and the help-document address.
struct MakerLinks {
    std::string server_base{};
    std::string help_link{};

    // Takes what a current answer carries; any other outcome changes nothing.
    void apply(const UpdateResult& result);
};

}  // namespace yy
