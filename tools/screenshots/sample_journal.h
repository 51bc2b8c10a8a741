#pragma once
#include <filesystem>
#include <memory>

#include "store/journal_store.h"

namespace yy::screenshots {

// A journal in folder with the placeholder and a few typical records, for pictures of the
// run-log window.
std::unique_ptr<JournalStore> make_sample_journal(const std::filesystem::path& folder);

}  // namespace yy::screenshots
