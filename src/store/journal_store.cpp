#include "journal_store.h"

#include <limits>

#include "durable_file.h"
#include "journal_side_files.h"

namespace yy {

namespace {

const std::string kTable = quoted_identifier("Journal");
const std::string kColumns = "\"ID\", \"运行记录\", \"操作类型\", \"操作时间\", \"备注\"";

const std::string kCreateSql = "CREATE TABLE " + kTable +
                               " (\"ID\" INTEGER, \"运行记录\" TEXT, \"操作类型\" TEXT, "
                               "\"操作时间\" TEXT, \"备注\" TEXT)";
const std::string kInsertSql =
    "INSERT INTO " + kTable + " (" + kColumns + ") VALUES (?1, ?2, ?3, ?4, ?5)";

bool insert(Database& db, int id, const JournalEntry& entry) {
    Statement statement(db.handle(), kInsertSql);
    return statement.bind(1, id)
        .bind(2, entry.record)
        .bind(3, entry.type)
        .bind(4, entry.time)
        .bind(5, entry.remark)
        .run();
}

bool write_placeholder_journal(const std::filesystem::path& building) {
    Database db;
    if (!db.open(building, Database::Mode::create)) {
        return false;
    }
    Transaction transaction(db);
    return transaction.active() && db.exec(kCreateSql) &&
           insert(db, 1, JournalEntry{"1", "1", "1", "1"}) && transaction.commit();
}

}  // namespace

bool JournalStore::write_builtin(const std::filesystem::path& path) {
    const std::filesystem::path building = std::filesystem::path(path) += ".new";
    remove_database_files(building);
    if (!write_placeholder_journal(building)) {
        remove_database_files(building);
        return false;
    }
    // A write-ahead log left by a deleted journal must not be played into the new one.
    remove_database_side_files(path);
    return replace_file(building, path);
}

std::unique_ptr<JournalStore> JournalStore::open(const std::filesystem::path& path,
                                                 bool sole_user) {
    if (sole_user) {
        settle_journal_side_files(path);
    }
    std::unique_ptr<JournalStore> store(new JournalStore);
    Database& db = store->db_;
    // Write-ahead logging with normal sync: an append costs no disk flush (a rollback journal
    // costs two, some 12 ms an append), and a killed process still leaves a consistent file.
    // The log is moved into the file and removed when the journal closes.
    const bool usable = db.open(path, Database::Mode::existing) &&
                        db.query_text("PRAGMA journal_mode = WAL") == "wal" &&
                        db.exec("PRAGMA synchronous = NORMAL") &&
                        db.exec("PRAGMA secure_delete = ON") && store->record_count() >= 0;
    return usable ? std::move(store) : nullptr;
}

int JournalStore::record_count() const {
    Statement count(db_.handle(), "SELECT count(*) FROM " + kTable);
    return count.next_row() ? count.integer(0) : -1;
}

int JournalStore::current_count() {
    // Changes when another connection commits; our own commits leave it as it is.
    const std::string version = db_.query_text("PRAGMA data_version");
    if (known_count_ < 0 || version.empty() || version != known_version_) {
        known_count_ = record_count();
        known_version_ = version;
    }
    return known_count_;
}

void JournalStore::append(const JournalEntry& entry) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.active()) {
        return;
    }
    const int count = current_count();
    const bool added =
        count >= 0 && count < std::numeric_limits<int>::max() && insert(db_, count + 1, entry);
    known_count_ = added && transaction.commit() ? count + 1 : -1;
}

std::vector<JournalRecord> JournalStore::records() const {
    std::lock_guard lock(mutex_);
    std::vector<JournalRecord> records;
    Statement select(db_.handle(), "SELECT " + kColumns + " FROM " + kTable + " ORDER BY rowid");
    while (select.next_row()) {
        records.push_back(JournalRecord{
            select.integer(0),
            JournalEntry{select.text(1), select.text(2), select.text(3), select.text(4)}});
    }
    return records;
}

bool JournalStore::delete_row(std::size_t row) {
    std::lock_guard lock(mutex_);
    if (row > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    Statement remove(db_.handle(), "DELETE FROM " + kTable + " WHERE rowid = (SELECT rowid FROM " +
                                       kTable + " ORDER BY rowid LIMIT 1 OFFSET ?1)");
    const bool deleted = remove.bind(1, static_cast<std::int64_t>(row)).run() && db_.changes() == 1;
    known_count_ = -1;
    purge_deleted();
    return deleted;
}

bool JournalStore::clear() {
    std::lock_guard lock(mutex_);
    const bool cleared = db_.exec("DELETE FROM " + kTable);
    known_count_ = -1;
    purge_deleted();
    return cleared;
}

void JournalStore::close() {
    std::lock_guard lock(mutex_);
    if (db_.is_open()) {
        db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        db_.close();
    }
}

void JournalStore::purge_deleted() {
    db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace yy
