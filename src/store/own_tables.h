#pragma once
#include <string_view>
#include <vector>

#include "monitor/custom_source.h"
#include "monitor/site_addresses.h"
#include "sqlite_db.h"

namespace yy {

// Tables of their own inside Config.edb (so encrypted with it), beside the fixed settings
// table. A file written before they existed has none, and reads as "no custom source" and
// "every site at its build address".
inline constexpr std::string_view kCustomSourceTable = "自定义来源";
inline constexpr std::string_view kSiteAddressTable = "来源地址";

// What the tables hold, together, for a migration or a save that carries them all.
struct OwnTables {
    SiteAddresses site_addresses;
    std::vector<CustomSource> custom_sources;
};

OwnTables read_own_tables(Database& db);
// Run inside the caller's transaction.
bool write_own_tables(Database& db, const OwnTables& tables);

// The custom sources in their order. A row whose definition no longer reads is left out
// rather than run.
std::vector<CustomSource> read_custom_sources(Database& db);
// Replaces every row with the sources, in their order. Run inside the caller's transaction.
bool write_custom_sources(Database& db, const std::vector<CustomSource>& sources);

SiteAddresses read_site_addresses(Database& db);
// Replaces every row with the addresses the user set. Run inside the caller's transaction.
bool write_site_addresses(Database& db, const SiteAddresses& addresses);

}  // namespace yy
