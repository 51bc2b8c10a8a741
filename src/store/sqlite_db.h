#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace yy {

// Thin RAII layer over the SQLite (SQLCipher) C API. SQL texts are fixed by the caller; values
// always travel as bound parameters.

// A name wrapped as an SQL identifier ("name", inner quotes doubled).
std::string quoted_identifier(std::string_view name);

class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the SQL could not be prepared (e.g. a column the file does not have).
    bool prepared() const { return stmt_ != nullptr; }

    // Parameters count from 1.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, int value);
    Statement& bind(int index, std::int64_t value);

    // Steps once: true when a row is ready. At the end, or on an error, false.
    bool next_row();
    // Steps to the end; true when the statement ran without an error.
    bool run();
    bool failed() const { return failed_; }

    std::string text(int column) const;
    int integer(int column) const;
    bool is_null(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

class Database {
  public:
    enum class Mode { existing, create };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const std::filesystem::path& path, Mode mode);
    // Must come right after open(), before the first read or write.
    bool key(std::string_view password);
    void close();
    bool is_open() const { return db_ != nullptr; }

    // Runs fixed SQL text that carries no values.
    bool exec(const std::string& sql);
    // The first column of the first row of a fixed query, or "" when it gives none.
    std::string query_text(const std::string& sql);
    // Rows changed by the last statement.
    int changes() const;

    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolls back unless commit() succeeded.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }
    bool commit();

  private:
    Database& db_;
    bool active_ = false;
};

// Whether the file holds a table of this name.
bool table_exists(Database& db, std::string_view table);

}  // namespace yy
