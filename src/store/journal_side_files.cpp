#include "journal_side_files.h"

#include "durable_file.h"
#include "sqlite_db.h"

namespace yy {

namespace {

constexpr const char* kPlayedSuffixes[] = {"-wal", "-journal"};

std::filesystem::path with_suffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file) += suffix;
}

bool present(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
}

// Opens a copy of the file with copies of its side files: whole afterwards means they fit.
bool side_files_fit(const std::filesystem::path& journal) {
    const std::filesystem::path trial = with_suffix(journal, ".trial");
    remove_database_files(trial);
    std::error_code error;
    std::filesystem::copy_file(journal, trial, error);
    for (const char* suffix : kPlayedSuffixes) {
        if (!error && present(with_suffix(journal, suffix))) {
            std::filesystem::copy_file(with_suffix(journal, suffix), with_suffix(trial, suffix),
                                       error);
        }
    }
    bool whole = false;
    if (!error) {
        Database db;
        whole = db.open(trial, Database::Mode::existing) &&
                db.query_text("PRAGMA integrity_check") == "ok";
    }
    remove_database_files(trial);
    return whole;
}

void set_aside(const std::filesystem::path& journal) {
    for (const char* suffix : kPlayedSuffixes) {
        const std::filesystem::path side = with_suffix(journal, suffix);
        if (present(side)) {
            std::error_code ignored;
            std::filesystem::rename(side, with_suffix(side, ".stray"), ignored);
        }
    }
}

}  // namespace

void settle_journal_side_files(const std::filesystem::path& journal) {
    const bool any =
        present(with_suffix(journal, "-wal")) || present(with_suffix(journal, "-journal"));
    if (!any || !present(journal)) {
        return;
    }
    if (!side_files_fit(journal)) {
        set_aside(journal);
        // The index describes the log that was set aside.
        std::error_code ignored;
        std::filesystem::remove(with_suffix(journal, "-shm"), ignored);
    }
}

}  // namespace yy
