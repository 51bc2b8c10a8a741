#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/custom_source.h"
#include "monitor/site_addresses.h"
#include "name_value_table.h"
#include "sqlite_db.h"

namespace yy {

// Tables of their own inside Config.edb (so encrypted with it), beside the fixed settings
// table. A file written before they existed has none, and reads as "no custom source" and
// "every site at its build address".
inline constexpr std::string_view kCustomSourceTable = "自定义来源";
inline constexpr std::string_view kSiteAddressTable = "来源地址";

// A row of the custom-source table as stored: the definition, the popup stay, the four alert
// choices, 开机自启 and the cookie.
using CustomSourceRow = std::array<std::string, 8>;

// What the tables hold, together, for a migration or a save that carries them all.
struct OwnTables {
    SiteAddresses site_addresses;
    std::vector<CustomSource> custom_sources;
    // The custom-source rows this build cannot read (a later version's definition, say): a
    // migration carries them into the new file as they are.
    std::vector<CustomSourceRow> unread_custom_rows;
    // The web page's settings (web_table.h). A write stores the rows given and keeps the others,
    // so a save that knows none of them loses none.
    NameValues web;
};

OwnTables read_own_tables(Database& db);
// Run inside the caller's transaction.
bool write_own_tables(Database& db, const OwnTables& tables);

// The custom sources in their order, repaired as stored_definition repairs them. A row whose
// definition still does not read is left out rather than run, and kept in the table.
std::vector<CustomSource> read_custom_sources(Database& db);
// Replaces every row this build reads with the sources, in their order, after the `carried` rows
// (those not in the table yet). Rows it cannot read stay: no write loses a source. Run inside
// the caller's transaction.
bool write_custom_sources(Database& db, const std::vector<CustomSource>& sources,
                          const std::vector<CustomSourceRow>& carried = {});

SiteAddresses read_site_addresses(Database& db);
// Replaces every row with the addresses the user set. Run inside the caller's transaction.
bool write_site_addresses(Database& db, const SiteAddresses& addresses);

}  // namespace yy
