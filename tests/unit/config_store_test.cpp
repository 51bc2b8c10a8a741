/*
 * Tests the encrypted settings store on real files: its first start, files that cannot be opened,
 * a disk or folder that refuses writes, moving an old file to the current version, and the tables
 * added beside the fixed one. Most tests prepare a folder, open a store on it and then compare
 * values, notices or raw bytes. Stores are often closed by an inner block, so that the next store
 * or a direct look at the database sees what really reached the disk. A recurring rule is that
 * nothing the user had is lost: damaged files stay as they are, and a migration carries the
 * settings over.
 */
#include "store/config_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "store/system_refusal.h"
#include "store_fixture.h"

namespace yy {
namespace {

using test::file_bytes;
using test::FullDisk;
using test::TempDir;

using FieldValues = std::vector<std::pair<std::string, ConfigValue>>;

// Every field of a new Config.edb, in file order, with its default.
FieldValues expected_defaults() {
    // Kept by hand and apart from the store's own list, so that a change there shows up as a
    // failing test. The count is 16 fields here, 13 autostart fields and 14 groups of 6, which
    // makes 113.
    FieldValues fields = {
        {"ID", 1},
        {"主题ID", 1},
        {"程序版本", std::string(build::kVersionText)},
        {"CookieA", ""},
        {"CookieB", ""},
        {"QQ号码", ""},
        {"授权码", ""},
        {"接收方", std::string(build::kMailSuffix)},
        {"老板键", "Ctrl + Alt + C"},
        {"快捷关闭键", "Ctrl + Alt + Q"},
        {"窗口置顶", ""},
        {"贴边隐藏", ""},
        {"老板键不弹窗", ""},
        {"远程地址", ""},
        {"读取间隔", ""},
        {"开机自启", ""},
    };
    // Only the thirteen letters get an autostart field; sbg has none.
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}) {
        fields.emplace_back(std::string(letter) + "开机自启", "");
    }
    for (const char* letter :
         {"sbg", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}) {
        const std::string l = letter;
        fields.emplace_back(l + "监控间隔", "10");
        // sbg is the one group whose popup stays 10 by default, the others have 20.
        fields.emplace_back(l + "弹窗停留", l == "sbg" ? "10" : "20");
        for (const char* setting : {"音效提醒", "弹窗提醒", "邮件提醒", "关键词语"}) {
            fields.emplace_back(l + setting, "");
        }
    }
    return fields;
}

// Reads the columns through a connection of its own instead of asking the store. The key has to be
// given before the first statement, as the file is encrypted.
std::vector<std::string> column_names(const std::filesystem::path& config) {
    Database db;
    EXPECT_TRUE(db.open(config, Database::Mode::existing));
    EXPECT_TRUE(db.key(build::kDatabasePassword));
    Statement info(db.handle(), "PRAGMA table_info(\"Config\")");
    std::vector<std::string> names;
    while (info.next_row()) {
        // Column 0 of table_info is the position, column 1 the name.
        names.push_back(info.text(1));
    }
    return names;
}

// Comes back as text, so callers compare it with "1".
std::string record_count(const std::filesystem::path& config) {
    Database db;
    EXPECT_TRUE(db.open(config, Database::Mode::existing));
    EXPECT_TRUE(db.key(build::kDatabasePassword));
    return db.query_text("SELECT count(*) FROM \"Config\"");
}

TEST(ConfigStoreStart, FirstStartCreatesOneRecordWithEveryDefault) {
    TempDir dir;
    ConfigStore store(dir.path());
    const StartResult result = store.openAtStart();
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.notice);

    const FieldValues expected = expected_defaults();
    // Guards the expected list itself, before it is compared with the file.
    ASSERT_EQ(expected.size(), 113u);
    std::vector<std::string> names;
    for (const auto& [name, value] : expected) {
        names.push_back(name);
        EXPECT_EQ(store.read(name), value) << name;
    }
    // Compares the order as well as the names.
    EXPECT_EQ(column_names(dir / "Config.edb"), names);
    EXPECT_EQ(record_count(dir / "Config.edb"), "1");
    // The name a new file carries while it is being made must be gone once the start has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "Config.edb.new"));

    const std::vector<JournalRecord> journal = store.journal().records();
    ASSERT_EQ(journal.size(), 1u);
    // A new run log is not empty: it begins with a record of four "1" texts.
    EXPECT_EQ(journal[0], (JournalRecord{1, {"1", "1", "1", "1"}}));
    store.journal().append(JournalEntry{"读取程序配置", "读取配置", "2020年10月4日", ""});
    // The initial record holds id 1, so the first real entry gets 2.
    EXPECT_EQ(store.journal().records().back().id, 2);
}

TEST(ConfigStoreStart, LeftoversOfAnInterruptedFirstStartAreDiscarded) {
    TempDir dir;
    // Neither Config.edb nor Journal.edb is among these, so the start still counts as a first one.
    // The side files belong to databases that no longer exist, and must not be applied to the new
    // ones.
    for (const char* name : {"Config.edb.new", "Config.edb.new-journal", "Config.edb-journal",
                             "Journal.edb.new", "Journal.edb-wal", "Journal.edb-shm"}) {
        test::write_bytes(dir / name, std::string(2048, 'z'));
    }
    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    for (const auto& [name, value] : expected_defaults()) {
        EXPECT_EQ(store.read(name), value) << name;
    }
    EXPECT_EQ(store.journal().records(), (std::vector<JournalRecord>{{1, {"1", "1", "1", "1"}}}));
    EXPECT_FALSE(std::filesystem::exists(dir / "Config.edb.new"));
}

TEST(ConfigStoreStart, LaterCallsOnlyRepeatTheFirstResult) {
    TempDir dir;
    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    ASSERT_TRUE(store.write("QQ号码", std::string("12345")));
    // Used as a probe: a second call that really started again would write the missing run log
    // anew.
    std::filesystem::remove(dir / "Journal.edb");
    EXPECT_TRUE(store.openAtStart().ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "Journal.edb"));
    EXPECT_EQ(store.read_text("QQ号码"), "12345");
}

TEST(ConfigStoreStart, NewFilesAreTheOwnersAlone) {
    TempDir dir;
    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    ASSERT_TRUE(store.write("授权码", std::string("secret")));
    for (const char* name : {"Config.edb", "Journal.edb"}) {
        // Compared for equality, so any right for the group or others would fail the test.
        EXPECT_EQ(std::filesystem::status(dir / name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    }
}

// Files put back from a backup as 0644, side files left by a killed run included, are the
// owner's alone again once the store opens them: at a start, and when only the settings are
// opened (a terminal command).
TEST(ConfigStoreStart, RestoredFilesReadableByOthersAreTheOwnersAloneOnceOpened) {
    // The two ways of opening a folder, each with the files it must bring back to owner-only.
    struct Case {
        const char* opened;
        std::vector<const char*> files;
    };
    const std::vector<Case> cases = {
        {"start", {"Config.edb", "Journal.edb", "Journal.edb-wal", "Journal.edb-shm"}},
        {"settings", {"Config.edb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        TempDir saved, dir;
        {
            // The files are copied while this store is still open, which leaves the folder as a
            // killed run would. On a clean close SQLite would remove the -wal and -shm files.
            ConfigStore store(saved.path());
            ASSERT_TRUE(store.openAtStart().ok);
            // Gives the run log something to write, so that its side files exist.
            store.journal().append(JournalEntry{"记录", "x", "y", ""});
            for (const auto& entry : std::filesystem::directory_iterator(saved.path())) {
                std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
            }
        }
        for (const char* name : c.files) {
            // Stops the test if a side file was not copied, since the check of its mode would then
            // mean nothing.
            ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
            std::filesystem::permissions(dir / name, std::filesystem::perms(0644));
        }
        ConfigStore store(dir.path());
        // Only the modes changed, so both ways of opening must still succeed.
        ASSERT_TRUE(std::string(c.opened) == "start" ? store.openAtStart().ok
                                                     : store.open_settings().ok);
        for (const char* name : c.files) {
            EXPECT_EQ(std::filesystem::status(dir / name).permissions(),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
        }
    }
}

// Losing the run log must not cost the settings: the start writes a new log with its initial
// record, and Config.edb is not rewritten, not even with equal content.
TEST(ConfigStoreStart, MissingJournalIsWrittenAndSettingsStayUntouched) {
    TempDir dir;
    {
        ConfigStore first(dir.path());
        ASSERT_TRUE(first.openAtStart().ok);
        ASSERT_TRUE(first.write("老板键", std::string("Ctrl + F1")));
    }
    std::filesystem::remove(dir / "Journal.edb");
    const std::string config_before = file_bytes(dir / "Config.edb");

    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    EXPECT_EQ(store.read_text("老板键"), "Ctrl + F1");
    EXPECT_EQ(store.journal().records(), (std::vector<JournalRecord>{{1, {"1", "1", "1", "1"}}}));
    EXPECT_EQ(file_bytes(dir / "Config.edb"), config_before);
}

TEST(ConfigStoreStart, SecretsNeverAppearInTheFileBytes) {
    TempDir dir;
    const std::string auth_code = "qwertyuiopasdfgh";
    const std::string cookie = "ZK8_auth=secretcookievalue0123456789; ZK8_sid=abcdef";
    {
        // The inner block closes the store before the bytes are read.
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        ASSERT_TRUE(store.write_all({{"授权码", auth_code}, {"CookieA", cookie}}));
        EXPECT_EQ(store.read_text("授权码"), auth_code);
    }
    const std::string bytes = test::all_bytes_in(dir.path());
    EXPECT_EQ(bytes.find(auth_code), std::string::npos);
    EXPECT_EQ(bytes.find("secretcookievalue"), std::string::npos);
    // An unencrypted SQLite file begins with this text, so its absence shows that the header is
    // encrypted too.
    EXPECT_EQ(file_bytes(dir / "Config.edb").find("SQLite format"), std::string::npos);
}

// A Config.edb that cannot be opened is reported and left exactly as it was.
TEST(ConfigStoreStart, UnopenableFileGivesTheMessageAndStaysByteIdentical) {
    // spoil receives the path where Config.edb should be and leaves an unusable file there.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    // Builds a good file in a folder of its own and copies it once that store is closed, so the
    // two cases that use it damage a complete database.
    const auto valid_file = [](const std::filesystem::path& config) {
        TempDir source;
        {
            ConfigStore store(source.path());
            ASSERT_TRUE(store.openAtStart().ok);
        }
        std::filesystem::copy_file(source / "Config.edb", config);
    };
    const Case cases[] = {
        {"another password",
         [](const auto& config) {
             // The content is complete and only the password differs, so a wrong key must be
             // reported like damage.
             test::write_foreign_config(config, expected_defaults(), "AnotherPassword123");
         }},
        {"garbage", [](const auto& config) { test::write_bytes(config, std::string(5000, 'x')); }},
        {"empty file", [](const auto& config) { test::write_bytes(config, ""); }},
        {"bytes flipped in a page",
         [&](const auto& config) {
             valid_file(config);
             std::string bytes = file_bytes(config);
             // Makes sure that the range changed below lies inside the file.
             ASSERT_GE(bytes.size(), 4096u);
             // Inverts 100 bytes, 2100 to 2199. The length stays the same, so only a check of the
             // content can notice it.
             for (std::size_t i = 2100; i < 2200; ++i) {
                 bytes[i] = static_cast<char>(~bytes[i]);
             }
             test::write_bytes(config, bytes);
         }},
        {"cut short",
         [&](const auto& config) {
             valid_file(config);
             test::write_bytes(config, file_bytes(config).substr(0, 2000));
         }},
        {"no record",
         [](const auto& config) {
             // This file opens with the right password but has an empty table. It must not be
             // taken for a new file and filled with defaults.
             Database db;
             ASSERT_TRUE(db.open(config, Database::Mode::create));
             ASSERT_TRUE(db.key(build::kDatabasePassword));
             ASSERT_TRUE(db.exec("CREATE TABLE \"Config\" (\"ID\" INTEGER, \"程序版本\" TEXT)"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.spoil(dir / "Config.edb");
        // Taken after the damage, so it is the damaged file that has to stay as it was.
        const std::string before = file_bytes(dir / "Config.edb");

        ConfigStore store(dir.path());
        const StartResult result = store.openAtStart();
        EXPECT_FALSE(result.ok);
        // All the causes give the same notice, which leaves deleting the file to the user.
        EXPECT_EQ(result.notice,
                  (Notice{"打开配置数据库失败，删除旧版本Config.edb数据库，再打开", "非常抱歉"}));
        EXPECT_EQ(file_bytes(dir / "Config.edb"), before);
        // After a failed start the store has no values to give, not even defaults.
        EXPECT_FALSE(store.read("ID"));
    }
}

// The notice has to name Journal.edb here. With the message for Config.edb the user would delete
// the settings instead of the run log.
TEST(ConfigStoreStart, UnopenableJournalGivesItsMessage) {
    TempDir dir;
    test::write_bytes(dir / "Journal.edb", std::string(3000, 'j'));
    ConfigStore store(dir.path());
    const StartResult result = store.openAtStart();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.notice,
              (Notice{"打开日志数据库失败，删除旧版本Journal.edb数据库，再打开", "非常抱歉"}));
}

// The store does not make a missing folder itself. No system reason follows the message in this
// case, as the comparison of the whole text shows.
TEST(ConfigStoreStart, FailedCreationGivesTheCreateMessage) {
    TempDir dir;
    ConfigStore store(dir / "no such folder");
    const StartResult result = store.openAtStart();
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->title, "非常抱歉");
    EXPECT_EQ(result.notice->text, "打开数据库失败,请截图并联系QQKEFU0000解决！");
}

// The first line of the notice in the two tests where the system refuses to write; the reason
// follows on a line of its own.
constexpr const char* kJournalOpenFailed =
    "打开日志数据库失败，删除旧版本Journal.edb数据库，再打开";

// An error that says nothing about the disk gives no text, so that the notice does not carry a
// misleading reason. EACCES and EPERM share one wording.
TEST(SystemRefusal, NamesTheReasonsThatConcernTheDisk) {
    const struct {
        int error_number;
        const char* text;  // nullptr: none
    } cases[] = {{ENOSPC, "磁盘空间不足"},
                 {EDQUOT, "磁盘配额已用完"},
                 {EFBIG, "文件大小超出系统限制"},
                 {EACCES, "权限不足"},
                 {EPERM, "权限不足"},
                 {EROFS, "只读文件系统"},
                 {EIO, "磁盘读写错误"},
                 {ENOENT, nullptr},
                 {EINVAL, nullptr},
                 {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error_number);
        // A null text stands for no reason and has to match an empty optional, not an empty
        // string.
        EXPECT_EQ(system_reason_text(c.error_number),
                  c.text ? std::optional<std::string>(c.text) : std::nullopt);
    }
}

// A start that fails on a full disk says so under its message, so that nobody deletes a run log
// for it, and leaves no trial file behind.
TEST(ConfigStoreStart, AFullDiskIsNamedUnderTheMessage) {
    TempDir fresh;
    TempDir used;
    // Gives this folder both databases, so that the second start below is a later one. The
    // temporary store is gone at the end of the statement.
    ConfigStore(used.path()).openAtStart();
    // Declared outside the block, so that the results are examined after the disk has room again.
    StartResult on_fresh;
    StartResult on_used;
    {
        // Writes are refused for as long as this object lives. The expected reason is the one for
        // EFBIG, so they fail as too large a file and not with ENOSPC.
        FullDisk full;
        on_fresh = ConfigStore(fresh.path()).openAtStart();
        // Both files are there and sound, yet the start fails: it has to find out that it can
        // write before it goes on.
        on_used = ConfigStore(used.path()).openAtStart();
    }
    EXPECT_FALSE(on_fresh.ok);
    ASSERT_TRUE(on_fresh.notice);
    // Only the end is compared. It shows that the reason comes after the whole usual message.
    EXPECT_TRUE(on_fresh.notice->text.ends_with("解决！\n系统原因：文件大小超出系统限制"))
        << on_fresh.notice->text;
    EXPECT_FALSE(on_used.ok);
    EXPECT_EQ(
        on_used.notice,
        (Notice{std::string(kJournalOpenFailed) + "\n系统原因：文件大小超出系统限制", "非常抱歉"}));
    for (const TempDir* dir : {&fresh, &used}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir->path())) {
            EXPECT_EQ(entry.path().filename().string().find("trial"), std::string::npos);
        }
    }
    // Once there is room the same folder starts normally, so the failed start did no damage.
    EXPECT_TRUE(ConfigStore(used.path()).openAtStart().ok);
}

// Runs as another user than the folder's owner when the test runs as root, who may write
// anywhere.
class AsOtherUser {
  public:
    // Tries to switch only when running as root, and remembers whether it worked. Just the
    // effective user changes, so the process keeps the right to switch back.
    AsOtherUser() : switched_(geteuid() == 0 && seteuid(kNobody) == 0) {}
    ~AsOtherUser() {
        if (switched_) {
            // Checked because a failure here would leave the tests that follow running as the
            // other user.
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // A copy would switch back to root when it is destroyed, while the original is still in use.
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    // False when the test was not started as root or the switch was refused; the destructor then
    // has nothing to undo.
    bool switched_;
};

TEST(ConfigStoreStart, AFolderWithoutTheRightToWriteIsNamedUnderTheMessage) {
    TempDir dir;
    ConfigStore(dir.path()).openAtStart();
    namespace fs = std::filesystem;
    // Both files may be written by everyone, so a refusal can come only from the folder.
    const auto everyone_reads_and_writes = fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::group_write |
                                           fs::perms::others_read | fs::perms::others_write;
    for (const char* file : {"Config.edb", "Journal.edb"}) {
        fs::permissions(dir / file, everyone_reads_and_writes);
    }
    // Others may enter and list the folder but not create files in it. SQLite needs that right for
    // its side files.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    StartResult result;
    {
        // The block limits the other user to the start itself; the mode is reset and the results
        // are checked as the original user.
        AsOtherUser other;
        result = ConfigStore(dir.path()).openAtStart();
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.notice,
              (Notice{std::string(kJournalOpenFailed) + "\n系统原因：权限不足", "非常抱歉"}));
}

// Values of every field but ID and 程序版本, different from the defaults.
FieldValues user_values() {
    // The texts are numbered, so a value that lands in the wrong column is noticed, and they
    // contain quotes and a comment mark that would break SQL put together from them. The first one
    // is 值1'"; --. 主题ID is an integer field and gets 2.
    FieldValues values;
    int n = 0;
    for (const auto& [name, value] : expected_defaults()) {
        if (name == "ID" || name == "程序版本") {
            continue;
        }
        if (name == "主题ID") {
            values.emplace_back(name, 2);
        } else {
            values.emplace_back(name, "值" + std::to_string(++n) + "'\"; --");
        }
    }
    return values;
}

// The id 7 lets a test see that the migrated record is numbered 1. The columns also stand in
// another order than in a new file, where 主题ID comes second, so copying by position would mix up
// the values.
FieldValues old_file_fields(const char* version, const FieldValues& settings) {
    FieldValues fields = {{"ID", 7}, {"程序版本", std::string(version)}};
    fields.insert(fields.end(), settings.begin(), settings.end());
    return fields;
}

TEST(ConfigStoreMigration, AnotherVersionKeepsEverySettingAndIsNotMigratedAgain) {
    // Anything but the exact version text counts as another version: a lower-case v, a trailing
    // space and an empty text all lead to a migration.
    for (const char* version : {"V1.6", "v1.7", "V1.7 ", ""}) {
        SCOPED_TRACE(version);
        TempDir dir;
        const FieldValues settings = user_values();
        test::write_foreign_config(dir / "Config.edb", old_file_fields(version, settings));
        {
            ConfigStore store(dir.path());
            ASSERT_TRUE(store.openAtStart().ok);
            EXPECT_EQ(store.read("ID"), ConfigValue(1));
            EXPECT_EQ(store.read("程序版本"), ConfigValue(std::string(build::kVersionText)));
            EXPECT_EQ(store.read("主题ID"), ConfigValue(2));
            for (const auto& [name, value] : settings) {
                EXPECT_EQ(store.read(name), value) << name;
            }
            EXPECT_EQ(column_names(dir / "Config.edb").size(), 113u);
            EXPECT_EQ(record_count(dir / "Config.edb"), "1");
        }
        // Read after the store has closed. The second start finds the current version and must
        // leave every byte alone.
        const std::string migrated = file_bytes(dir / "Config.edb");
        ConfigStore again(dir.path());
        ASSERT_TRUE(again.openAtStart().ok);
        EXPECT_EQ(file_bytes(dir / "Config.edb"), migrated);
        EXPECT_FALSE(std::filesystem::exists(dir / "Config.edb.new"));
    }
}

TEST(ConfigStoreMigration, FieldsAnOldFileLacksOrLeavesEmptyGetTheirDefaults) {
    TempDir dir;
    // Only six columns, with 老板键 deliberately empty and most of the current fields absent.
    FieldValues old = {{"ID", 1},           {"程序版本", "V1.5"}, {"主题ID", 2},
                       {"QQ号码", "10001"}, {"老板键", ""},       {"a关键词语", "京东*淘宝"}};
    test::write_foreign_config(dir / "Config.edb", old);
    {
        Database db;
        ASSERT_TRUE(db.open(dir / "Config.edb", Database::Mode::existing));
        ASSERT_TRUE(db.key(build::kDatabasePassword));
        // A column added this way holds NULL in the record already there, which is how a field
        // that is present without a value comes about.
        ASSERT_TRUE(db.exec("ALTER TABLE \"Config\" ADD COLUMN \"快捷关闭键\" TEXT"));
        // A column the current version does not know. It is not carried over, as the count of 113
        // at the end shows.
        ASSERT_TRUE(db.exec("ALTER TABLE \"Config\" ADD COLUMN \"Unknown\" TEXT"));
    }
    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    EXPECT_EQ(store.read("主题ID"), ConfigValue(2));
    EXPECT_EQ(store.read_text("QQ号码"), "10001");
    // An empty text is a choice of the user and is kept; only a missing or NULL field gets its
    // default, here Ctrl + Alt + C.
    EXPECT_EQ(store.read_text("老板键"), "");
    EXPECT_EQ(store.read_text("a关键词语"), "京东*淘宝");
    // Missing, and present but NULL: the default of a new file.
    EXPECT_EQ(store.read_text("快捷关闭键"), "Ctrl + Alt + Q");
    EXPECT_EQ(store.read_text("接收方"), build::kMailSuffix);
    EXPECT_EQ(store.read_text("c弹窗停留"), "20");
    EXPECT_EQ(store.read_text("sbg弹窗停留"), "10");
    EXPECT_EQ(store.read_text("程序版本"), build::kVersionText);
    EXPECT_EQ(column_names(dir / "Config.edb").size(), 113u);
}

TEST(ConfigStoreFields, ReadAndWriteOnlyKnownFieldsOfTheirType) {
    TempDir dir;
    ConfigStore store(dir.path());
    EXPECT_FALSE(store.write("QQ号码", std::string("1")));  // not open yet
    ASSERT_TRUE(store.openAtStart().ok);

    // Would end the statement and drop the table if values were pasted into the SQL text.
    const std::string hostile = "x'); DROP TABLE \"Config\"; --";
    EXPECT_TRUE(store.write("QQ号码", hostile));
    EXPECT_EQ(store.read_text("QQ号码"), hostile);
    EXPECT_TRUE(store.write("主题ID", 2));
    EXPECT_EQ(store.read_integer("主题ID"), 2);

    // The type must match the field: a text is refused for an integer field and an integer for a
    // text field, without conversion.
    EXPECT_FALSE(store.write("主题ID", std::string("2")));
    EXPECT_FALSE(store.write("QQ号码", 5));
    // This name would turn one assignment into two if it were put into a statement. It is refused
    // because it is not a known field.
    EXPECT_FALSE(store.write("QQ号码\" = 'x', \"授权码", std::string("y")));
    EXPECT_FALSE(store.write("nbg监控间隔", std::string("1")));
    // sbg has no autostart field, so there is no value; the two typed reads below give an empty
    // text and 0 instead.
    EXPECT_FALSE(store.read("sbg开机自启"));
    EXPECT_EQ(store.read_text("no field"), "");
    EXPECT_EQ(store.read_integer("QQ号码"), 0);
    // None of the attempts added or removed a record.
    EXPECT_EQ(record_count(dir / "Config.edb"), "1");
}

// Cookies can be long, so the text is compared whole after storing 5000 characters.
TEST(ConfigStoreFields, LongTextsAreStoredWhole) {
    TempDir dir;
    ConfigStore store(dir.path());
    ASSERT_TRUE(store.openAtStart().ok);
    const std::string long_text(5000, 'k');
    EXPECT_TRUE(store.write("CookieB", long_text));
    EXPECT_EQ(store.read_text("CookieB"), long_text);
}

// The push settings have a table of their own in the same encrypted file; a migration carries
// every row over and the fixed table keeps its 113 fields.
TEST(ConfigStorePushTable, MigrationCarriesItOverEncrypted) {
    TempDir dir;
    // The last key is unknown to the program. It is carried over as well, since rows are copied
    // without judging their names.
    const PushValues push = {{"bark.key", "pushsecretvalue42"},
                             {"bark.on", "真"},
                             {"c推送提醒", "真"},
                             {"future.field", "kept"}};
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        EXPECT_TRUE(store.read_push().empty());
        ASSERT_TRUE(store.write_push(push));
        // Marks the file as an older one, so that the next start has to migrate it.
        ASSERT_TRUE(store.write("程序版本", std::string("V1.6")));
    }
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        // Shows that the migration really took place; without it the comparison of the push values
        // would prove little.
        EXPECT_EQ(store.read_text("程序版本"), build::kVersionText);
        EXPECT_EQ(store.read_push(), push);
    }
    EXPECT_EQ(column_names(dir / "Config.edb").size(), 113u);
    // The new file was written by the migration, so this also covers the encryption of what was
    // copied.
    EXPECT_EQ(test::all_bytes_in(dir.path()).find("pushsecretvalue42"), std::string::npos);
}

// The web page's settings have a table of their own: a migration carries it, and a save that
// knows none of them (the window's) keeps them.
TEST(ConfigStoreWebTable, AMigrationCarriesItAndASaveWithoutItKeepsIt) {
    TempDir dir;
    const NameValues web = {{"web.on", "真"},
                            {"web.address", "0.0.0.0:8866"},
                            {"web.password", "pbkdf2-sha256$600000$00$websecrethash77"}};
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        EXPECT_TRUE(store.read_web().empty());
        ASSERT_TRUE(store.write_web(web));
        // Writing an older version makes the next start migrate, as in the push test.
        ASSERT_TRUE(store.write("程序版本", std::string("V1.6")));
    }
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        EXPECT_EQ(store.read_text("程序版本"), build::kVersionText);
        EXPECT_EQ(store.read_web(), web);
        // Holds no web settings, as when the caller does not know them. Saving it has to mean that
        // they are left alone and not that they are emptied.
        const OwnTables without_web{};
        ASSERT_TRUE(store.write_all({}, {}, &without_web));
        EXPECT_EQ(store.read_web(), web);
    }
    EXPECT_EQ(column_names(dir / "Config.edb").size(), 113u);
    EXPECT_EQ(test::all_bytes_in(dir.path()).find("websecrethash77"), std::string::npos);
}

// Site addresses and custom sources have tables of their own: a file without them reads as
// "none", and a migration carries them over.
TEST(ConfigStoreOwnTables, AbsentTablesReadAsNoneAndAMigrationCarriesThem) {
    TempDir dir;
    // The settings differ from the defaults where possible, so that a field lost on the way shows
    // in the comparison of the whole source.
    CustomSource source;
    source.name = "今日好价";
    source.url = "https://deals.example/feed";
    source.recipe.kind = CustomKind::feed;
    source.settings.interval = "30";
    source.settings.popup_stay = "15";
    source.settings.mail_alert = true;
    source.settings.auto_start = true;
    source.cookie = "sid=customsecret7";
    const SiteAddresses addresses = {{"j地址", "https://new.kxdao.example"}};
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        // An absent table is an ordinary state and reads as an empty list, not as an error.
        EXPECT_TRUE(store.read_custom_sources().empty());
        EXPECT_TRUE(store.read_site_addresses().empty());
        ASSERT_TRUE(store.write_custom_sources({source}));
        ASSERT_TRUE(store.write_site_addresses(addresses));
        ASSERT_TRUE(store.write("程序版本", std::string("V1.6")));
    }
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        EXPECT_EQ(store.read_text("程序版本"), build::kVersionText);
        EXPECT_EQ(store.read_custom_sources(), std::vector<CustomSource>{source});
        EXPECT_EQ(store.read_site_addresses(), addresses);
        // An empty list does clear the stored sources, unlike a save that leaves the web settings
        // out.
        ASSERT_TRUE(store.write_custom_sources({}));
        EXPECT_TRUE(store.read_custom_sources().empty());
    }
    EXPECT_EQ(column_names(dir / "Config.edb").size(), 113u);
    EXPECT_EQ(test::all_bytes_in(dir.path()).find("customsecret7"), std::string::npos);
}

// Reads the definitions as they are stored, without the store's parsing, so that rows the store
// cannot understand are seen too. They come in the order of 序号.
std::vector<std::string> stored_definitions(const std::filesystem::path& config) {
    Database db;
    EXPECT_TRUE(db.open(config, Database::Mode::existing));
    EXPECT_TRUE(db.key(build::kDatabasePassword));
    Statement select(db.handle(), "SELECT \"定义\" FROM \"自定义来源\" ORDER BY \"序号\"");
    std::vector<std::string> definitions;
    while (select.next_row()) {
        definitions.push_back(select.text(0));
    }
    return definitions;
}

// A stored source holding what the boards' boxes once let through (an interval out of range, a
// pasted tab or line break in its words) is repaired on load instead of left out and then lost
// on the next write. A row this build cannot read at all stays in the table through a write and
// a migration.
TEST(ConfigStoreOwnTables, StoredSourcesAreRepairedAndUnreadRowsKept) {
    struct Case {
        std::string definition;
        std::string interval;
        std::string keywords;
        std::string exclude;
    };
    // An interval is brought to the nearest limit: 3 and 0 become 5, 100000 becomes 86400. In the
    // last row the JSON escapes give a real tab and line break. The tab turns into one *, and \r\n
    // together also into one.
    const std::vector<Case> cases = {
        {R"({"name": "甲", "url": "https://a.example/", "kind": "feed", "interval": 3})", "5", "",
         ""},
        {R"({"name": "乙", "url": "https://a.example/", "kind": "feed", "interval": 0})", "5", "",
         ""},
        {R"({"name": "丙", "url": "https://a.example/", "kind": "feed", "interval": 100000})",
         "86400", "", ""},
        {R"({"name": "丁", "url": "https://a.example/", "kind": "feed", "interval": 30,
             "keywords": "京东\t淘宝", "exclude": "拼多多\r\n"})",
         "30", "京东*淘宝", "拼多多*"},
    };
    // Well-formed JSON, but with a kind this build does not know, so it cannot become a source.
    const std::string unread = R"({"name": "戊", "url": "https://a.example/", "kind": "video"})";
    TempDir dir;
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        // Storing an empty list leaves the table in place for the inserts below.
        ASSERT_TRUE(store.write_custom_sources({}));
    }
    {
        Database db;
        ASSERT_TRUE(db.open(dir / "Config.edb", Database::Mode::existing));
        ASSERT_TRUE(db.key(build::kDatabasePassword));
        // Runs one step past the cases: the additional row is the unreadable one. Each row gets a
        // cookie with its own number, sid=0 to sid=4.
        for (std::size_t i = 0; i <= cases.size(); ++i) {
            // Inserted by SQL, since the store's own type could not hold the unreadable
            // definition.
            Statement insert(db.handle(),
                             "INSERT INTO \"自定义来源\" (\"定义\", \"Cookie\") VALUES (?1, ?2)");
            insert.bind(1, i < cases.size() ? cases[i].definition : unread)
                .bind(2, "sid=" + std::to_string(i));
            ASSERT_TRUE(insert.run());
        }
    }
    std::vector<CustomSource> read;
    {
        ConfigStore store(dir.path());
        ASSERT_TRUE(store.openAtStart().ok);
        read = store.read_custom_sources();
        // Five rows are stored and four come back; the unreadable one is skipped without failing
        // the others.
        ASSERT_EQ(read.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].definition);
            EXPECT_EQ(read[i].settings.interval, cases[i].interval);
            EXPECT_EQ(read[i].settings.keywords, cases[i].keywords);
            EXPECT_EQ(read[i].exclude, cases[i].exclude);
            // The cookie has a column of its own and must stay with its source.
            EXPECT_EQ(read[i].cookie, "sid=" + std::to_string(i));
        }
        // The list written back does not contain the unreadable row, so the store must not simply
        // replace the whole table with it.
        ASSERT_TRUE(store.write_custom_sources(read));
        ASSERT_TRUE(store.write("程序版本", std::string("V1.6")));
    }
    // Exactly one: the row was neither lost nor doubled by the write.
    EXPECT_EQ(std::ranges::count(stored_definitions(dir / "Config.edb"), unread), 1);
    {
        ConfigStore migrated(dir.path());
        ASSERT_TRUE(migrated.openAtStart().ok);
        EXPECT_EQ(migrated.read_text("程序版本"), build::kVersionText);
        // Equal to the first reading, so repaired values are not changed a second time.
        EXPECT_EQ(migrated.read_custom_sources(), read);
    }
    // Counted again because the migration builds a new file and has to copy the row there too.
    EXPECT_EQ(std::ranges::count(stored_definitions(dir / "Config.edb"), unread), 1);
}

}  // namespace
}  // namespace yy
