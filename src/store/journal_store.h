#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/journal_sink.h"
#include "sqlite_db.h"

namespace yy {

// One record of Journal.edb as the run-log window lists it.
struct JournalRecord {
    int id = 0;
    JournalEntry entry;

    bool operator==(const JournalRecord&) const = default;
};

// The run log in Journal.edb (no password). Every call may come from any thread: one lock and
// the store's own connection cover each operation, and none of them touches Config.edb.
class JournalStore final : public JournalSink {
  public:
    // Writes the built-in journal (the layout and the placeholder record: ID 1, every text
    // "1") at `path`, built beside it and renamed into place. False when that failed.
    static bool write_builtin(const std::filesystem::path& path);

    // Opens an existing journal; nullptr when it is missing or not a usable journal. With
    // `sole_user` (nothing else can have the file open) side files left by a process that ended
    // without closing are played in when they belong to the file and set aside when not.
    static std::unique_ptr<JournalStore> open(const std::filesystem::path& path,
                                              bool sole_user = false);

    // Moves every record into Journal.edb itself and closes it, so the file alone holds the
    // whole run log and no side file is left. Appends after it are dropped.
    void close();

    // Adds a record with ID = number of records before it + 1; counting and adding are one
    // transaction. A refused append is dropped without a report.
    void append(const JournalEntry& entry) override;

    // All records in file order, oldest first.
    std::vector<JournalRecord> records() const;

    // Deletes for good the record shown in list row `row` (counting from 0 in file order).
    bool delete_row(std::size_t row);

    // Deletes every record for good, the placeholder included; the next append gets ID 1.
    bool clear();

  private:
    JournalStore() = default;
    int record_count() const;
    // The number of records, inside a write transaction. Counting a large file on every append
    // would cost a pass over all its pages, so the number is kept and counted again only when
    // another connection has changed the file since.
    int current_count();
    // Moves the write-ahead log into the file and empties it, so deleted texts do not linger.
    void purge_deleted();

    mutable std::mutex mutex_;
    mutable Database db_;
    int known_count_ = -1;  // -1: count again
    std::string known_version_;
};

}  // namespace yy
