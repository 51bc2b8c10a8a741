#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "config_layout.h"
#include "core/notice.h"
#include "own_tables.h"
#include "push_table.h"
#include "sqlite_db.h"

namespace yy {

// Writes a complete Config.edb at `target`: the current layout, the database password and one
// record holding `values` (one per field of config_layout(), in that order), and the push table
// holding `push`, and the tables of `own`. The file is built
// beside `target` under a temporary name, synced, and renamed over `target`, so `target` is at
// every moment either the file it was or the complete new one; an interrupted build leaves only
// the temporary file, which the next build discards.
// Returns the message for the user when it fails.
std::optional<Notice> build_config_file(const std::filesystem::path& target,
                                        const std::vector<ConfigValue>& values,
                                        const PushValues& push = {}, const OwnTables& own = {});

// Opens an existing Config.edb with the database password and checks that it is whole and holds
// the record; false (and `db` closed) when it cannot be used. Never writes to the file.
bool open_config_file(Database& db, const std::filesystem::path& path);

}  // namespace yy
