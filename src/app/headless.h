#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "alerts/mail_settings.h"
#include "core/source.h"

namespace yy {

struct HeadlessSetup {
    std::filesystem::path directory;         // holds Config.edb and Journal.edb
    std::function<Source(SourceId)> source;  // empty: the catalog at the user's addresses
    SmtpEndpoint smtp;
    // The forum's address for the login check; none: the 论坛地址 setting; empty: never asked.
    std::optional<std::string> forum{};
    // The web page: with a value it is served (at that address, or at web.address when the value
    // is empty) whatever web.on says; without one it is served when web.on is set.
    std::optional<std::string> web{};
};

// The monitors without a window: opens the same files, checks the stored forum login when a forum
// board is ticked, runs every source ticked for autostart (built-in and custom) with its stored
// settings, sends mail and pushes, writes the run log, prints one line per new post
// ("time<TAB>source<TAB>title<TAB>link", see tab_field) on `out` and one per problem
// ("time<TAB>who<TAB>reason") on `err`. Never touches a display. A change of Config.edb is seen
// within a second, a SIGHUP reads it at once. Runs until SIGINT or SIGTERM (the caller blocks
// these signals in every thread first, see block_stop_signals), then stops every worker; one
// still inside a request after a short grace ends with the process, with the run log whole.
// Exits 1 at once when the folder has no Config.edb or nothing can run (and no web page is
// served, from which sources can be started), 2 when the web page cannot be served (a
// non-loopback address without a password, an address in use). Returns the exit status.
int run_headless(HeadlessSetup setup, std::ostream& out, std::ostream& err);

// Blocks SIGINT, SIGTERM and SIGHUP for the calling thread and every thread it starts later, so
// that run_headless can wait for them, and ignores SIGPIPE.
void block_stop_signals();

}  // namespace yy
