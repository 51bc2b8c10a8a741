#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sqlite_db.h"

namespace yy {

// Rows of a table of settings by name ("名称", "值") inside Config.edb.
using NameValues = std::map<std::string, std::string, std::less<>>;

// The rows; empty when the file has no such table.
NameValues read_name_values(Database& db, std::string_view table);
// Creates the table when missing and stores every value, replacing a row of the same name; rows
// not in `values` stay. Run inside the caller's transaction.
bool write_name_values(Database& db, std::string_view table, const NameValues& values);

}  // namespace yy
