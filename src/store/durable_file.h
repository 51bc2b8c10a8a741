#pragma once
#include <filesystem>

namespace yy {

// Files of a database beside its main file: "-journal", "-wal", "-shm".
void remove_database_side_files(const std::filesystem::path& database);

// Takes every access of others (group and world) away from a database file and its side files
// that exist: a file put back from a backup or an archive often comes back 0644.
void keep_database_files_private(const std::filesystem::path& database);

// Removes a database file with its side files; true when none of them is left.
bool remove_database_files(const std::filesystem::path& database);

// Renames a finished, synced file over `target` in one step and makes the new directory entry
// durable. `target` is at every moment either the old file or the new one.
bool replace_file(const std::filesystem::path& finished, const std::filesystem::path& target);

}  // namespace yy
