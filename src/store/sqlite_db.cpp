#include "sqlite_db.h"

#include <sqlite3.h>

#include "durable_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace yy {

namespace {
constexpr int kBusyTimeoutMs = 5000;

// The settings and the run log are the user's alone: a new file is made owner-only before
// anything is written into it (the engine would make it readable by all, and its side files
// take the mode of the main file); an existing one and its side files lose what others could
// do with them before they are opened.
void make_private_file(const std::filesystem::path& path) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
#endif
}

}  // namespace

std::string quoted_identifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

Statement::Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        failed_ = true;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    if (stmt_ != nullptr &&
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

Statement& Statement::bind(int index, int value) {
    if (stmt_ != nullptr && sqlite3_bind_int(stmt_, index, value) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (stmt_ != nullptr && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

bool Statement::next_row() {
    if (stmt_ == nullptr || failed_) {
        return false;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        failed_ = true;
    }
    return false;
}

bool Statement::run() {
    while (next_row()) {
    }
    return !failed_;
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    if (bytes == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

int Statement::integer(int column) const {
    return sqlite3_column_int(stmt_, column);
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::~Database() {
    close();
}

bool Database::open(const std::filesystem::path& path, Mode mode) {
    close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX |
                      (mode == Mode::create ? SQLITE_OPEN_CREATE : 0);
    if (mode == Mode::create) {
        make_private_file(path);
    }
    keep_database_files_private(path);
    const std::u8string name = path.u8string();
    if (sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db_, flags, nullptr) !=
        SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool Database::key(std::string_view password) {
    return db_ != nullptr &&
           sqlite3_key(db_, password.data(), static_cast<int>(password.size())) == SQLITE_OK;
}

void Database::close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool Database::exec(const std::string& sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Database::query_text(const std::string& sql) {
    Statement statement(db_, sql);
    return statement.next_row() ? statement.text(0) : std::string();
}

int Database::changes() const {
    return db_ != nullptr ? sqlite3_changes(db_) : 0;
}

Transaction::Transaction(Database& db) : db_(db), active_(db.exec("BEGIN IMMEDIATE")) {}

Transaction::~Transaction() {
    if (active_) {
        db_.exec("ROLLBACK");
    }
}

bool Transaction::commit() {
    if (!active_) {
        return false;
    }
    active_ = false;
    if (db_.exec("COMMIT")) {
        return true;
    }
    db_.exec("ROLLBACK");
    return false;
}

bool table_exists(Database& db, std::string_view table) {
    Statement count(db.handle(),
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    count.bind(1, table);
    return count.next_row() && count.integer(0) == 1;
}

}  // namespace yy
