// The store's files survive a process killed part-way: the child runs the store operation
// (store_child.cpp) and dies by SIGKILL at a chosen point.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "store/config_store.h"
#include "store_fixture.h"

extern char** environ;

namespace yy {
namespace {

using test::TempDir;

class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv = {const_cast<char*>(YY_STORE_CHILD)};
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        std::fclose(out_);
    }

    std::string read_line() {
        char line[256] = {};
        return std::fgets(line, sizeof line, out_) != nullptr ? std::string(line) : std::string();
    }
    // The wait status once the child has ended.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void kill_now() { kill(pid_, SIGKILL); }

  private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

// Under the address sanitizer the key derivation of every open is about ten times slower, so
// that build kills at every fifth point only; the default build kills at each of them.
#ifdef __SANITIZE_ADDRESS__
constexpr long kKillPointStep = 5;
#else
constexpr long kKillPointStep = 1;
#endif

bool killed(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs the start-up in `dir` without a kill and gives the number of changes it made to files
// whose names begin with `prefix`.
long changes_of_a_whole_start(const std::filesystem::path& dir, const std::string& prefix) {
    Child child({"start", dir.string(), "0", prefix});
    long changes = 0;
    EXPECT_EQ(std::sscanf(child.read_line().c_str(), "CHANGES %ld", &changes), 1);
    EXPECT_EQ(child.wait(), 0);
    return changes;
}

// Kills a start-up at each of its changes to the files named `prefix`... in turn, starting
// from a copy of `original` (the folder's Config.edb, or nothing), and checks what a later start
// finds.
void kill_start_at_every_change(const std::filesystem::path* original, const std::string& prefix,
                                const std::function<void(ConfigStore&)>& check) {
    const auto prepare = [original](const TempDir& dir) {
        if (original != nullptr) {
            std::filesystem::copy_file(*original, dir / "Config.edb");
        }
    };
    TempDir probe;
    prepare(probe);
    const long changes = changes_of_a_whole_start(probe.path(), prefix);
    ASSERT_GT(changes, 5);
    for (long k = 1; k <= changes; k += kKillPointStep) {
        SCOPED_TRACE("killed before file change " + std::to_string(k) + " of " +
                     std::to_string(changes));
        TempDir dir;
        prepare(dir);
        {
            Child child({"start", dir.path().string(), std::to_string(k), prefix});
            ASSERT_TRUE(killed(child.wait()));
        }
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        check(store);
        ASSERT_EQ(store.journal().records().front(), (JournalRecord{1, {"1", "1", "1", "1"}}));
    }
}

TEST(StoreCrash, MigrationKilledAtAnyPointLeavesEveryOldSetting) {
    std::vector<std::pair<std::string, ConfigValue>> old = {{"ID", 3}, {"程序版本", "V1.6"}};
    for (const ConfigField& field : config_layout()) {
        if (field.name == "主题ID") {
            old.emplace_back(field.name, 2);
        } else if (field.name != "ID" && field.name != "程序版本") {
            old.emplace_back(field.name, "旧值-" + field.name);
        }
    }
    TempDir fixture;
    test::write_foreign_config(fixture / "Config.edb", old);
    const std::filesystem::path original = fixture / "Config.edb";

    kill_start_at_every_change(&original, "Config.edb", [&](ConfigStore& store) {
        EXPECT_EQ(store.read_text("程序版本"), build::kVersionText);
        EXPECT_EQ(store.read("ID"), ConfigValue(1));
        for (std::size_t i = 2; i < old.size(); ++i) {
            EXPECT_EQ(store.read(old[i].first), old[i].second) << old[i].first;
        }
    });
}

TEST(StoreCrash, JournalWriteKilledAtAnyPointLeavesAUsableJournal) {
    TempDir fixture;
    {
        ConfigStore store(fixture.path());
        ASSERT_TRUE(store.openAtStart().ok);
        ASSERT_TRUE(store.write("QQ号码", std::string("10001")));
    }
    const std::filesystem::path original = fixture / "Config.edb";

    kill_start_at_every_change(&original, "Journal.edb", [](ConfigStore& store) {
        EXPECT_EQ(store.read_text("QQ号码"), "10001");
        EXPECT_EQ(store.journal().records().size(), 1u);
    });
}

TEST(StoreCrash, AppendsKilledAtRandomTimesLeaveAWholeJournal) {
    TempDir dir;
    for (int round = 0; round < 4; ++round) {
        Child child({"append", dir.path().string()});
        ASSERT_EQ(child.read_line(), "READY\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * round));
        child.kill_now();
        ASSERT_TRUE(killed(child.wait()));
    }
    {
        Database db;
        ASSERT_TRUE(db.open(dir / "Journal.edb", Database::Mode::existing));
        EXPECT_EQ(db.query_text("PRAGMA integrity_check"), "ok");
    }
    const auto journal = JournalStore::open(dir / "Journal.edb");
    ASSERT_TRUE(journal);
    const std::vector<JournalRecord> records = journal->records();
    EXPECT_GT(records.size(), 10u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].id, static_cast<int>(i + 1));
    }
}

}  // namespace
}  // namespace yy
