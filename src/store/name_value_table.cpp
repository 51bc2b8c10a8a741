#include "name_value_table.h"

#include "config_layout.h"

namespace yy {

NameValues read_name_values(Database& db, std::string_view table) {
    NameValues values;
    if (!table_exists(db, table)) {
        return values;
    }
    Statement select(db.handle(), "SELECT \"名称\", \"值\" FROM " + quoted_identifier(table));
    while (select.next_row()) {
        values[select.text(0)] = select.text(1);
    }
    return values;
}

bool write_name_values(Database& db, std::string_view table, const NameValues& values) {
    const std::string quoted = quoted_identifier(table);
    if (!db.exec("CREATE TABLE IF NOT EXISTS " + quoted +
                 " (\"名称\" TEXT PRIMARY KEY, \"值\" TEXT)")) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, value] : values) {
        Statement upsert(db.handle(), "INSERT OR REPLACE INTO " + quoted +
                                          " (\"名称\", \"值\") VALUES (?1, ?2)");
        upsert.bind(1, name).bind(2, value);
        ok = upsert.run() && ok;
    }
    return ok;
}

}  // namespace yy
