#include "own_tables.h"

#include "core/text_rules.h"
#include "monitor/custom_definition.h"

namespace yy {

namespace {

// The definition is kept in the form of a definition file, so the table reads it with the
// checks of an import; the user's own choices have a column each.
constexpr const char* kCustomColumns =
    "(\"序号\" INTEGER PRIMARY KEY, \"定义\" TEXT NOT NULL, \"弹窗停留\" TEXT, "
    "\"音效提醒\" TEXT, \"弹窗提醒\" TEXT, \"邮件提醒\" TEXT, \"推送提醒\" TEXT, "
    "\"开机自启\" TEXT, \"Cookie\" TEXT)";
constexpr const char* kCustomSelect =
    "SELECT \"定义\", \"弹窗停留\", \"音效提醒\", \"弹窗提醒\", \"邮件提醒\", \"推送提醒\", "
    "\"开机自启\", \"Cookie\" FROM ";
constexpr const char* kCustomInsert =
    " (\"序号\", \"定义\", \"弹窗停留\", \"音效提醒\", \"弹窗提醒\", \"邮件提醒\", \"推送提醒\", "
    "\"开机自启\", \"Cookie\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

bool table_exists(Database& db, std::string_view table) {
    Statement count(db.handle(),
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    count.bind(1, table);
    return count.next_row() && count.integer(0) == 1;
}

std::optional<CustomSource> custom_source_of_row(const Statement& row) {
    ParsedDefinitions parsed = parse_definitions(row.text(0));
    if (parsed.sources.size() != 1) {
        return std::nullopt;
    }
    CustomSource source = std::move(parsed.sources.front());
    source.settings.popup_stay = row.text(1);
    source.settings.sound_alert = flag_from_text(row.text(2));
    source.settings.popup_alert = flag_from_text(row.text(3));
    source.settings.mail_alert = flag_from_text(row.text(4));
    source.settings.push_alert = flag_from_text(row.text(5));
    source.settings.auto_start = flag_from_text(row.text(6));
    source.cookie = row.text(7);
    return source;
}

// Creates the table when missing and empties it.
bool fresh_table(Database& db, const std::string& table, const std::string& columns) {
    return db.exec("CREATE TABLE IF NOT EXISTS " + table + " " + columns) &&
           db.exec("DELETE FROM " + table);
}

}  // namespace

std::vector<CustomSource> read_custom_sources(Database& db) {
    std::vector<CustomSource> sources;
    if (!table_exists(db, kCustomSourceTable)) {
        return sources;
    }
    Statement select(db.handle(),
                     kCustomSelect + quoted_identifier(kCustomSourceTable) + " ORDER BY \"序号\"");
    while (select.next_row()) {
        if (auto source = custom_source_of_row(select)) {
            sources.push_back(std::move(*source));
        }
    }
    return sources;
}

bool write_custom_sources(Database& db, const std::vector<CustomSource>& sources) {
    const std::string table = quoted_identifier(kCustomSourceTable);
    if (!fresh_table(db, table, kCustomColumns)) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const CustomSource& source = sources[i];
        Statement insert(db.handle(), "INSERT INTO " + table + kCustomInsert);
        insert.bind(1, static_cast<int>(i + 1))
            .bind(2, definition_json(source))
            .bind(3, source.settings.popup_stay)
            .bind(4, flag_text(source.settings.sound_alert))
            .bind(5, flag_text(source.settings.popup_alert))
            .bind(6, flag_text(source.settings.mail_alert))
            .bind(7, flag_text(source.settings.push_alert))
            .bind(8, flag_text(source.settings.auto_start))
            .bind(9, source.cookie);
        ok = insert.run() && ok;
    }
    return ok;
}

SiteAddresses read_site_addresses(Database& db) {
    SiteAddresses addresses;
    if (!table_exists(db, kSiteAddressTable)) {
        return addresses;
    }
    Statement select(db.handle(),
                     "SELECT \"名称\", \"值\" FROM " + quoted_identifier(kSiteAddressTable));
    while (select.next_row()) {
        if (is_site_address_field(select.text(0)) && site_address_refusal(select.text(1)).empty()) {
            addresses[select.text(0)] = select.text(1);
        }
    }
    return addresses;
}

bool write_site_addresses(Database& db, const SiteAddresses& addresses) {
    const std::string table = quoted_identifier(kSiteAddressTable);
    if (!fresh_table(db, table, "(\"名称\" TEXT PRIMARY KEY, \"值\" TEXT)")) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, value] : addresses) {
        Statement insert(db.handle(),
                         "INSERT INTO " + table + " (\"名称\", \"值\") VALUES (?1, ?2)");
        insert.bind(1, name).bind(2, value);
        ok = insert.run() && ok;
    }
    return ok;
}

OwnTables read_own_tables(Database& db) {
    return OwnTables{read_site_addresses(db), read_custom_sources(db)};
}

bool write_own_tables(Database& db, const OwnTables& tables) {
    return write_site_addresses(db, tables.site_addresses) &&
           write_custom_sources(db, tables.custom_sources);
}

}  // namespace yy
