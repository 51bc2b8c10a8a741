#pragma once
#include <filesystem>

namespace yy {

// Side files of Journal.edb (a write-ahead log, a rollback journal, a shared-memory index) that
// a process which ended without closing the file left behind. They are played into the file
// when it opens, which is right when they belong to it and ruins it when they do not: an older
// Journal.edb restored from a backup beside them. So they are first tried on a copy; those
// that leave it damaged are set aside under a ".stray" name and the file opens on its own.
// Call only while nothing else has the journal open.
void settle_journal_side_files(const std::filesystem::path& journal);

}  // namespace yy
