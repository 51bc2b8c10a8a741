// A Journal.edb put back from a backup beside the write-ahead log of a later, killed run: the
// terminal commands leave both alone, and the next start sets the log aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

#include "cli/config_command.h"
#include "cli/sources_command.h"
#include "store/config_store.h"
#include "store/instance_lock.h"
#include "store/sqlite_db.h"
#include "store_fixture.h"
#include "support/command_output.h"
#include "support/poll.h"
#include "terminal_outcome.h"

namespace yy {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The integrity of a journal with the side files beside it played in (on copies).
std::string integrity_with(const fs::path& journal, const fs::path& wal) {
    const test::TempDir trial;
    fs::copy_file(journal, trial / "Journal.edb");
    fs::copy_file(wal, trial / "Journal.edb-wal");
    Database db;
    return db.open(trial / "Journal.edb", Database::Mode::existing)
               ? db.query_text("PRAGMA integrity_check")
               : "no file";
}

// The journal copied alone (no side file would be played in): its integrity and its records.
std::pair<std::string, int> journal_alone(const fs::path& journal) {
    const test::TempDir copy;
    fs::copy_file(journal, copy / "Journal.edb");
    Database db;
    if (!db.open(copy / "Journal.edb", Database::Mode::existing)) {
        return {"no file", -1};
    }
    const std::string count = db.query_text("SELECT count(*) FROM \"Journal\"");
    return {db.query_text("PRAGMA integrity_check"), count.empty() ? -1 : std::stoi(count)};
}

// Runs the folder on in a process that appends records until it is killed with SIGKILL a moment
// later; its -wal stays behind.
void run_on_and_kill(const fs::path& folder, int records) {
    auto child = test::spawn_with_piped_stdout({YY_STORE_CHILD, "append", folder.string()});
    ASSERT_TRUE(child);
    EXPECT_TRUE(test::poll_until(
        [&] { return journal_alone(folder / "Journal.edb").second > records; }, 60s));
    kill(child->pid, SIGKILL);
    waitpid(child->pid, nullptr, 0);
    close(child->stdout_fd);
}

// The folder after a clean end with three records, whose Journal.edb was backed up then, run on
// and killed, with the backup put back: the -wal left beside it belongs to the later file, and
// played into the backup it damages it. (A log killed just after it began anew may still fit
// the backup; the run goes on until one does not.)
void restore_backup_beside_a_later_log(const fs::path& folder) {
    {
        ConfigStore store(folder);
        ASSERT_TRUE(store.openAtStart().ok);
        store.journal().append(JournalEntry{"备份之前", "x", "y", ""});
        store.journal().append(JournalEntry{"备份之前", "x", "y", ""});
        store.close_journal();
    }
    fs::copy_file(folder / "Journal.edb", folder / "backup.edb");
    constexpr int kRuns = 20;
    for (int run = 1; run <= kRuns; ++run) {
        // Enough records that the log has been moved into the file and begun anew.
        run_on_and_kill(folder, run * 2000);
        if (integrity_with(folder / "backup.edb", folder / "Journal.edb-wal") != "ok") {
            break;
        }
    }
    ASSERT_NE(integrity_with(folder / "backup.edb", folder / "Journal.edb-wal"), "ok");
    fs::copy_file(folder / "backup.edb", folder / "Journal.edb",
                  fs::copy_options::overwrite_existing);
}

struct Command {
    test::TerminalCommand run;
    std::vector<std::string> words;
};

TEST(RestoredJournal, TerminalCommandsLeaveItAloneAndTheNextStartSetsTheStrayLogAside) {
    const std::vector<Command> commands = {
        {run_sources_command, {"list"}},
        {run_config_command, {"set", "j监控间隔", "20"}},
        {run_config_command, {"list"}},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.words[0]);
        const test::TempDir folder;
        restore_backup_beside_a_later_log(folder.path());
        const std::string wal = test::file_bytes(folder / "Journal.edb-wal");

        const test::Outcome run = test::run_terminal_in(command.run, command.words, folder.path());
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(test::file_bytes(folder / "Journal.edb"),
                  test::file_bytes(folder / "backup.edb"));
        EXPECT_EQ(test::file_bytes(folder / "Journal.edb-wal"), wal);
        EXPECT_EQ(journal_alone(folder / "Journal.edb"), (std::pair<std::string, int>{"ok", 3}));

        // The next start, as the window and the runner make it: the folder's lock, then the store.
        InstanceKind holder = InstanceKind::window;
        const auto lock = InstanceLock::take(folder.path(), InstanceKind::headless, holder);
        ASSERT_TRUE(lock);
        ConfigStore store(folder.path());
        ASSERT_TRUE(store.openAtStart().ok);
        EXPECT_EQ(store.journal().records().size(), 3u);
        store.close_journal();
        EXPECT_TRUE(fs::exists(folder / "Journal.edb-wal.stray"));
        EXPECT_EQ(journal_alone(folder / "Journal.edb"), (std::pair<std::string, int>{"ok", 3}));
    }
}

}  // namespace
}  // namespace yy
