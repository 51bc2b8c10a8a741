#include "store/journal_store.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "store/journal_copy_text.h"
#include "store_fixture.h"

namespace yy {
namespace {

using test::TempDir;

class JournalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(JournalStore::write_builtin(dir_ / "Journal.edb"));
        journal_ = JournalStore::open(dir_ / "Journal.edb");
        ASSERT_TRUE(journal_);
    }

    std::vector<int> ids() const {
        std::vector<int> ids;
        for (const JournalRecord& r : journal_->records()) {
            ids.push_back(r.id);
        }
        return ids;
    }

    void append(const std::string& record, const std::string& remark = "") {
        journal_->append(JournalEntry{record, "测试", "2020年10月4日9时5分", remark});
    }

    TempDir dir_;
    std::unique_ptr<JournalStore> journal_;
};

TEST_F(JournalStoreTest, ConcurrentAppendsGetDistinctIdsAndNoneIsLost) {
    constexpr int kThreads = 14;
    constexpr int kPerThread = 2000;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([this, t] {
                for (int n = 0; n < kPerThread; ++n) {
                    journal_->append(
                        JournalEntry{"线程" + std::to_string(t), "并发", std::to_string(n), ""});
                }
            });
        }
    }
    const std::vector<JournalRecord> records = journal_->records();
    ASSERT_EQ(records.size(), 1u + kThreads * kPerThread);
    std::set<int> seen;
    std::set<std::pair<std::string, std::string>> entries;
    for (const JournalRecord& r : records) {
        EXPECT_TRUE(seen.insert(r.id).second) << "duplicate ID " << r.id;
        entries.emplace(r.entry.record, r.entry.time);
    }
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 1 + kThreads * kPerThread);
    EXPECT_EQ(entries.size(), 1u + kThreads * kPerThread);
}

TEST_F(JournalStoreTest, ChangesThroughAnotherConnectionAreCounted) {
    auto other = JournalStore::open(dir_ / "Journal.edb");
    ASSERT_TRUE(other);
    append("a");
    other->append(JournalEntry{"b", "", "", ""});
    append("c");
    other->append(JournalEntry{"d", "", "", ""});
    other->delete_row(0);
    append("e");
    other->clear();
    append("f");
    EXPECT_EQ(ids(), std::vector<int>{1});
    other->append(JournalEntry{"g", "", "", ""});
    append("h");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
}

TEST_F(JournalStoreTest, IdsFollowTheCountAcrossAppendsDeletesAndClears) {
    append("a");
    append("b");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    journal_->delete_row(0);
    append("c");
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 3}));
}

TEST_F(JournalStoreTest, ClearRemovesEveryRecordForGood) {
    for (int n = 0; n < 9; ++n) {
        append("清空前的记录" + std::to_string(n));
    }
    ASSERT_EQ(journal_->records().size(), 10u);
    EXPECT_TRUE(journal_->clear());
    EXPECT_TRUE(journal_->records().empty());
    EXPECT_EQ(test::all_bytes_in(dir_.path()).find("清空前的记录"), std::string::npos);

    append("之后");
    EXPECT_EQ(ids(), std::vector<int>{1});
}

TEST_F(JournalStoreTest, DeletingARowLowersTheCountSoIdsRepeat) {
    journal_->clear();
    for (const char* r : {"一", "二", "三", "四", "五"}) {
        append(r);
    }
    ASSERT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));

    EXPECT_TRUE(journal_->delete_row(2));
    append("六");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4, 5, 5}));
    EXPECT_EQ(test::all_bytes_in(dir_.path()).find("三"), std::string::npos);

    EXPECT_TRUE(journal_->delete_row(3));
    std::vector<std::string> texts;
    for (const JournalRecord& r : journal_->records()) {
        texts.push_back(r.entry.record);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"一", "二", "四", "六"}));

    EXPECT_FALSE(journal_->delete_row(4));
    EXPECT_FALSE(journal_->delete_row(static_cast<std::size_t>(-1)));
    EXPECT_EQ(journal_->records().size(), 4u);
}

TEST_F(JournalStoreTest, RecordsKeepTextsExactlyInFileOrder) {
    const JournalEntry entry{"标题：京东  时间：无  链接：http://x/?a='1'", "鹰眼速递",
                             "2020年10月4日17时44分50秒", "券妈妈"};
    journal_->append(entry);
    EXPECT_EQ(journal_->records(),
              (std::vector<JournalRecord>{{1, {"1", "1", "1", "1"}}, {2, entry}}));
}

TEST(JournalStoreOpen, RefusesMissingOrForeignFiles) {
    TempDir dir;
    EXPECT_FALSE(JournalStore::open(dir / "Journal.edb"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Journal.edb"));
    test::write_bytes(dir / "Journal.edb", "not a database at all, not even close........");
    EXPECT_FALSE(JournalStore::open(dir / "Journal.edb"));
}

TEST(JournalStoreOpen, StaleWriteAheadLogIsNotPlayedIntoANewJournal) {
    TempDir dir;
    {
        ASSERT_TRUE(JournalStore::write_builtin(dir / "Journal.edb"));
        auto journal = JournalStore::open(dir / "Journal.edb");
        journal->append(JournalEntry{"旧的", "x", "y", ""});
        std::filesystem::copy_file(dir / "Journal.edb-wal", dir / "saved-wal");
    }
    std::filesystem::remove(dir / "Journal.edb");
    std::filesystem::copy_file(dir / "saved-wal", dir / "Journal.edb-wal");

    ASSERT_TRUE(JournalStore::write_builtin(dir / "Journal.edb"));
    auto journal = JournalStore::open(dir / "Journal.edb");
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->records(), (std::vector<JournalRecord>{{1, {"1", "1", "1", "1"}}}));
}

// The file and its side files as a process that ended without closing left them.
void copy_as_left_by_a_crash(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::copy_file(from.string() + suffix, to.string() + suffix);
    }
}

TEST(JournalStoreOpen, CloseLeavesEveryRecordInTheFileAloneAndNoSideFile) {
    TempDir dir, copy;
    ASSERT_TRUE(JournalStore::write_builtin(dir / "Journal.edb"));
    auto journal = JournalStore::open(dir / "Journal.edb");
    for (int n = 0; n < 20; ++n) {
        journal->append(JournalEntry{"记录" + std::to_string(n), "x", "y", ""});
    }
    journal->close();
    journal->append(JournalEntry{"关闭之后", "x", "y", ""});
    for (const char* side : {"Journal.edb-wal", "Journal.edb-shm", "Journal.edb-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / side)) << side;
    }
    std::filesystem::copy_file(dir / "Journal.edb", copy / "Journal.edb");
    const auto alone = JournalStore::open(copy / "Journal.edb");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->records().size(), 21u);
}

std::string integrity_of(const std::filesystem::path& file) {
    Database db;
    return db.open(file, Database::Mode::existing) ? db.query_text("PRAGMA integrity_check")
                                                   : "no file";
}

TEST(JournalStoreOpen, SideFilesOfTheFileArePlayedInAndForeignOnesSetAside) {
    TempDir live, crashed, restored, unguarded;
    ASSERT_TRUE(JournalStore::write_builtin(live / "Journal.edb"));
    for (const TempDir* older : {&restored, &unguarded}) {
        std::filesystem::copy_file(live / "Journal.edb", *older / "Journal.edb");
    }
    {
        auto journal = JournalStore::open(live / "Journal.edb");
        // Enough pages that the log is moved into the file on the way.
        for (int n = 0; n < 3000; ++n) {
            journal->append(JournalEntry{std::string(200, 'x'), "x", "y", std::to_string(n)});
        }
        copy_as_left_by_a_crash(live / "Journal.edb", crashed / "Journal.edb");
        for (const TempDir* older : {&restored, &unguarded}) {
            std::filesystem::copy_file(live / "Journal.edb-wal", *older / "Journal.edb-wal");
        }
    }
    // Its own log left by a crash: every record comes back.
    auto own = JournalStore::open(crashed / "Journal.edb", true);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->records().size(), 3001u);

    // An older Journal.edb restored beside the log of a newer one: played in, the log damages
    // it; set aside, the restored file opens with what it holds.
    EXPECT_NE(integrity_of(unguarded / "Journal.edb"), "ok");
    auto journal = JournalStore::open(restored / "Journal.edb", true);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->records(), (std::vector<JournalRecord>{{1, {"1", "1", "1", "1"}}}));
    journal->append(JournalEntry{"恢复之后", "x", "y", ""});
    EXPECT_EQ(journal->records().size(), 2u);
    journal->close();
    EXPECT_TRUE(std::filesystem::exists(restored / "Journal.edb-wal.stray"));
    EXPECT_EQ(integrity_of(restored / "Journal.edb"), "ok");
}

TEST(JournalCopyText, SingleRecordWritesAnEmptyRemarkAsNone) {
    EXPECT_EQ(record_copy_text({3, {"活动线报开始监控", "开始监控", "2020年10月4日9时5分", ""}}),
              "序列：3 运行记录：活动线报开始监控 操作类型：开始监控 操作时间：2020年10月4日9时5分 "
              "备注：无");
    EXPECT_EQ(
        record_copy_text({12, {"发送成功！京东", "发送邮件", "2020年10月4日", "发送线报邮件"}}),
        "序列：12 运行记录：发送成功！京东 操作类型：发送邮件 操作时间：2020年10月4日 "
        "备注：发送线报邮件");
}

TEST(JournalCopyText, AllRecordsEndEachLineWithCrLf) {
    const std::vector<JournalRecord> records = {
        {1, {"1", "1", "1", "1"}}, {2, {"读取程序配置", "读取配置", "2020年10月4日", ""}}};
    EXPECT_EQ(
        all_records_copy_text(records),
        "序列：1 运行记录：1 操作类型：1 操作时间：1 备注：1\r\n"
        "序列：2 运行记录：读取程序配置 操作类型：读取配置 操作时间：2020年10月4日 备注：无\r\n");
    EXPECT_EQ(all_records_copy_text({}), "");
}

}  // namespace
}  // namespace yy
