#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config_layout.h"
#include "core/notice.h"
#include "journal_store.h"
#include "own_tables.h"
#include "push_table.h"
#include "sqlite_db.h"

namespace yy {

// What the start-up of the store came to. When `ok` is false the program must end: after
// showing `notice` when there is one, at once when there is none.
struct StartResult {
    bool ok = false;
    std::optional<Notice> notice;
};

// The settings file Config.edb (encrypted with the database password) and the run log
// Journal.edb, both in one directory (the program's own, or a test's). Not thread-safe: the UI
// thread owns it. The journal it opens may be used from any thread.
class ConfigStore {
  public:
    explicit ConfigStore(std::filesystem::path directory);

    // Opens, creates or migrates Config.edb, writes the built-in journal when Journal.edb is
    // missing, and opens it. Only the first call does the work; later calls give its result.
    //
    // Safety of the file: a new file and a migrated file are each built completely beside
    // Config.edb and renamed over it, so Config.edb is at every moment either the old file or
    // the complete new one, and a process killed at any point leaves a file that opens with all
    // its settings. A file that cannot be opened (another password, damaged) is never written.
    //
    // Migration (the stored 程序版本 differs from the version text in any character, or the
    // file has no 程序版本): every field of the current layout keeps its stored value; a field
    // the old file lacks, or holds no value in (NULL), gets its default as in a new file;
    // fields the current layout does not know are dropped; ID becomes 1 and 程序版本 the
    // version text. A file without the settings table or without a record counts as damaged.
    //
    // Messages: a new file that fails at opening, keying, creating the table or adding the
    // record gives the matching "...数据库失败,请截图并联系QQKEFU0000解决！" / "非常抱歉"; an
    // existing file that will not open gives "打开配置数据库失败，..." / "非常抱歉"; a
    // migrated file that will not open gives "打开新数据库时出现错误！..." / "处理出错"; a new
    // file that will not open after it was written ends the start without a message; a journal
    // that will not open gives "打开日志数据库失败，..." / "非常抱歉". When the system refuses
    // the file (full disk, read-only folder, no right to it), the message gets a second line
    // "系统原因：" and the reason (system_refusal.h).
    StartResult openAtStart();

    // Config.edb alone, opened, created or migrated as openAtStart() does; Journal.edb is not
    // touched. For the terminal commands: they may run beside a window or a runner, which own
    // the run log and its side files, and they write no record.
    StartResult open_settings();

    // Value of a field of the record, typed as the layout says (integer for ID and 主题ID).
    // nullopt when the field is not in the layout, not in the file, or the store is not open.
    std::optional<ConfigValue> read(std::string_view field) const;
    // Text of a text field; "" when read() gives nothing.
    std::string read_text(std::string_view field) const;
    // Value of an integer field; 0 when read() gives nothing.
    int read_integer(std::string_view field) const;

    // Writes one field (the value must have the field's type); the value is in the file when
    // this returns. False when the field is unknown, the type wrong or the file refused it.
    [[nodiscard]] bool write(std::string_view field, const ConfigValue& value);
    // Writes the fields in the given order, then the push table rows, as one transaction. A
    // refused field is skipped and the rest still written. False when the transaction could not
    // be committed.
    // With `own`, its tables are replaced in the same transaction.
    [[nodiscard]] bool write_all(const std::vector<ConfigWrite>& writes,
                                 const PushValues& push = {}, const OwnTables* own = nullptr);

    // The rows of the push table (see push_table.h); a migration carries them over whole.
    PushValues read_push() const;
    // Stores the rows as one transaction; false when it could not be committed.
    [[nodiscard]] bool write_push(const PushValues& values);

    // The site addresses the user set and the custom sources (see own_tables.h); a migration
    // carries them over whole. Each write replaces its table as one transaction; false when it
    // could not be committed.
    OwnTables read_own_tables() const;
    std::vector<CustomSource> read_custom_sources() const;
    [[nodiscard]] bool write_custom_sources(const std::vector<CustomSource>& sources);
    SiteAddresses read_site_addresses() const;
    [[nodiscard]] bool write_site_addresses(const SiteAddresses& addresses);

    // The web page's settings (web_table.h): the rows held; a write stores the rows given, as one
    // transaction, and keeps the others. False when it could not be committed.
    NameValues read_web() const;
    [[nodiscard]] bool write_web(const NameValues& values);

    // The run log; only after a successful openAtStart().
    JournalStore& journal() { return *journal_; }
    // Leaves Journal.edb whole on its own (see JournalStore::close), when it was opened.
    void close_journal() {
        if (journal_) {
            journal_->close();
        }
    }

    std::filesystem::path config_path() const { return directory_ / "Config.edb"; }
    std::filesystem::path journal_path() const { return directory_ / "Journal.edb"; }

  private:
    StartResult start();
    std::optional<Notice> migrate();
    StartResult open_journal();

    std::filesystem::path directory_;
    mutable Database config_;
    std::unique_ptr<JournalStore> journal_;
    std::optional<StartResult> settings_started_;
    std::optional<StartResult> started_;
};

}  // namespace yy
