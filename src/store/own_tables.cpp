#include "own_tables.h"

#include <algorithm>
#include <optional>

#include "core/text_rules.h"
#include "monitor/custom_definition.h"
#include "web_table.h"

namespace yy {

namespace {

// The definition is kept in the form of a definition file, so the table reads it with the
// checks of an import; the user's own choices have a column each.
constexpr const char* kCustomColumns =
    "(\"序号\" INTEGER PRIMARY KEY, \"定义\" TEXT NOT NULL, \"弹窗停留\" TEXT, "
    "\"音效提醒\" TEXT, \"弹窗提醒\" TEXT, \"邮件提醒\" TEXT, \"推送提醒\" TEXT, "
    "\"开机自启\" TEXT, \"Cookie\" TEXT)";
constexpr const char* kCustomSelect =
    "SELECT \"序号\", \"定义\", \"弹窗停留\", \"音效提醒\", \"弹窗提醒\", \"邮件提醒\", "
    "\"推送提醒\", \"开机自启\", \"Cookie\" FROM ";
// "序号" is left to the table: a new row numbers on from the rows kept, so the order reads back.
constexpr const char* kCustomInsert =
    " (\"定义\", \"弹窗停留\", \"音效提醒\", \"弹窗提醒\", \"邮件提醒\", \"推送提醒\", "
    "\"开机自启\", \"Cookie\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

std::optional<CustomSource> custom_source_of_row(const CustomSourceRow& row) {
    std::optional<CustomSource> source = stored_definition(row[0]);
    if (source) {
        source->settings.popup_stay = row[1];
        source->settings.sound_alert = flag_from_text(row[2]);
        source->settings.popup_alert = flag_from_text(row[3]);
        source->settings.mail_alert = flag_from_text(row[4]);
        source->settings.push_alert = flag_from_text(row[5]);
        source->settings.auto_start = flag_from_text(row[6]);
        source->cookie = row[7];
    }
    return source;
}

CustomSourceRow row_of_custom_source(const CustomSource& source) {
    return {definition_json(source),
            source.settings.popup_stay,
            flag_text(source.settings.sound_alert),
            flag_text(source.settings.popup_alert),
            flag_text(source.settings.mail_alert),
            flag_text(source.settings.push_alert),
            flag_text(source.settings.auto_start),
            source.cookie};
}

// The custom-source table split into the rows this build reads and those it cannot.
struct CustomRows {
    std::vector<CustomSource> sources;
    std::vector<int> read_numbers;  // the "序号" of the rows read
    std::vector<CustomSourceRow> unread;
};

CustomRows read_custom_rows(Database& db) {
    CustomRows rows;
    if (!table_exists(db, kCustomSourceTable)) {
        return rows;
    }
    Statement select(db.handle(),
                     kCustomSelect + quoted_identifier(kCustomSourceTable) + " ORDER BY \"序号\"");
    while (select.next_row()) {
        CustomSourceRow row;
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = select.text(static_cast<int>(i + 1));
        }
        if (auto source = custom_source_of_row(row)) {
            rows.sources.push_back(std::move(*source));
            rows.read_numbers.push_back(select.integer(0));
        } else {
            rows.unread.push_back(std::move(row));
        }
    }
    return rows;
}

bool insert_custom_row(Database& db, const std::string& table, const CustomSourceRow& row) {
    Statement insert(db.handle(), "INSERT INTO " + table + kCustomInsert);
    for (std::size_t i = 0; i < row.size(); ++i) {
        insert.bind(static_cast<int>(i + 1), row[i]);
    }
    return insert.run();
}

// Creates the table when missing and empties it.
bool fresh_table(Database& db, const std::string& table, const std::string& columns) {
    return db.exec("CREATE TABLE IF NOT EXISTS " + table + " " + columns) &&
           db.exec("DELETE FROM " + table);
}

}  // namespace

std::vector<CustomSource> read_custom_sources(Database& db) {
    return read_custom_rows(db).sources;
}

bool write_custom_sources(Database& db, const std::vector<CustomSource>& sources,
                          const std::vector<CustomSourceRow>& carried) {
    const std::string table = quoted_identifier(kCustomSourceTable);
    if (!db.exec("CREATE TABLE IF NOT EXISTS " + table + " " + kCustomColumns)) {
        return false;
    }
    const CustomRows stored = read_custom_rows(db);
    bool ok = true;
    for (int number : stored.read_numbers) {
        Statement remove(db.handle(), "DELETE FROM " + table + " WHERE \"序号\" = ?1");
        remove.bind(1, number);
        ok = remove.run() && ok;
    }
    for (const CustomSourceRow& row : carried) {
        if (std::ranges::find(stored.unread, row) == stored.unread.end()) {
            ok = insert_custom_row(db, table, row) && ok;
        }
    }
    for (const CustomSource& source : sources) {
        ok = insert_custom_row(db, table, row_of_custom_source(source)) && ok;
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
    CustomRows custom = read_custom_rows(db);
    return OwnTables{read_site_addresses(db), std::move(custom.sources), std::move(custom.unread),
                     read_name_values(db, kWebTable)};
}

bool write_own_tables(Database& db, const OwnTables& tables) {
    return write_site_addresses(db, tables.site_addresses) &&
           write_custom_sources(db, tables.custom_sources, tables.unread_custom_rows) &&
           (tables.web.empty() || write_name_values(db, kWebTable, tables.web));
}

}  // namespace yy
