/*
 * Creates the encrypted configuration database and opens an existing one. Both the table and the
 * insert statement are generated from config_layout(), so columns and values match by position. A
 * build writes a separate file in one transaction and swaps it in only after the commit; a failed
 * stage returns a message to show.
 */
#include "config_file.h"

#include "build_settings.h"
#include "durable_file.h"
#include "sqlite_db.h"

namespace yy {

namespace {

constexpr const char* kTitle = "非常抱歉";
constexpr const char* kCreateFailed = "新建数据库失败,请截图并联系QQKEFU0000解决！";
constexpr const char* kOpenFailed = "打开数据库失败,请截图并联系QQKEFU0000解决！";
constexpr const char* kEncryptFailed = "加密数据库失败,请截图并联系QQKEFU0000解决！";
constexpr const char* kAddRecordFailed = "数据库创建失败,请截图并联系QQKEFU0000解决！";

std::string create_table_sql() {
    std::string sql = "CREATE TABLE " + quoted_identifier(kConfigTable) + " (";
    const auto& layout = config_layout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + quoted_identifier(layout[i].name) +
               (layout[i].type == FieldType::integer ? " INTEGER" : " TEXT");
    }
    return sql + ")";
}

std::string insert_sql() {
    std::string columns;
    std::string parameters;
    const auto& layout = config_layout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        columns += (i == 0 ? "" : ", ") + quoted_identifier(layout[i].name);
        // SQLite numbers parameters from 1, so two fields give "?1, ?2", the same numbers
        // insert_record binds by.
        parameters += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
    }
    return "INSERT INTO " + quoted_identifier(kConfigTable) + " (" + columns + ") VALUES (" +
           parameters + ")";
}

bool insert_record(Database& db, const std::vector<ConfigValue>& values) {
    // SQLite stores NULL for a parameter left unbound, so a short list must fail here rather than
    // write a record with gaps.
    if (values.size() != config_layout().size()) {
        return false;
    }
    Statement insert(db.handle(), insert_sql());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::visit([&](const auto& value) { insert.bind(static_cast<int>(i + 1), value); },
                   values[i]);
    }
    return insert.run();
}

// Everything up to the finished, synced file at `building`.
std::optional<Notice> write_file(const std::filesystem::path& building,
                                 const std::vector<ConfigValue>& values, const PushValues& push,
                                 const OwnTables& own) {
    Database db;
    if (!db.open(building, Database::Mode::create)) {
        return Notice{kOpenFailed, kTitle};
    }
    // The key must precede the first table write, and SQLite does not allow the synchronous level
    // to change inside a transaction, so both come before it starts.
    if (!db.key(build::kDatabasePassword) || !db.exec("PRAGMA synchronous = FULL")) {
        return Notice{kEncryptFailed, kTitle};
    }
    // Declared after db and so destroyed before it, while the connection object still exists.
    Transaction transaction(db);
    if (!transaction.active() || !db.exec(create_table_sql())) {
        return Notice{kCreateFailed, kTitle};
    }
    // The commit comes last in the chain, so a failed write skips it.
    if (!insert_record(db, values) || !write_push_values(db, push) || !write_own_tables(db, own) ||
        !transaction.commit()) {
        return Notice{kAddRecordFailed, kTitle};
    }
    return std::nullopt;
}

bool holds_record(Database& db) {
    const std::string count =
        db.query_text("SELECT count(*) FROM " + quoted_identifier(kConfigTable));
    return !count.empty() && count != "0";
}

}  // namespace

std::optional<Notice> build_config_file(const std::filesystem::path& target,
                                        const std::vector<ConfigValue>& values,
                                        const PushValues& push, const OwnTables& own) {
    // The suffix goes after the whole name, Config.edb to Config.edb.new, keeping the file in the
    // target's folder for the rename.
    const std::filesystem::path building = std::filesystem::path(target) += ".new";
    remove_database_files(building);
    auto failure = write_file(building, values, push, own);
    if (!failure && !std::filesystem::exists(target)) {
        // A hot journal left by a deleted file must not be played into the new one.
        remove_database_side_files(target);
    }
    if (!failure && !replace_file(building, target)) {
        failure = Notice{kCreateFailed, kTitle};
    }
    if (failure) {
        // Covers a failed replacement as well as a failed write.
        remove_database_files(building);
    }
    return failure;
}

bool open_config_file(Database& db, const std::filesystem::path& path) {
    // Order matters, as && stops at the first failure: the key has to be in place before
    // quick_check reads the pages, and the record is counted only in a file found whole.
    const bool usable = db.open(path, Database::Mode::existing) &&
                        db.key(build::kDatabasePassword) &&
                        db.query_text("PRAGMA quick_check") == "ok" &&
                        db.exec("PRAGMA synchronous = FULL") && holds_record(db);
    if (!usable) {
        db.close();
    }
    return usable;
}

}  // namespace yy
