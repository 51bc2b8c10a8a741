/*
 * Writes a new journal file, opens it and appends eight fixed records in table order, oldest
 * first. A null result means the file could not be written or opened.
 */
#include "sample_journal.h"

namespace yy::screenshots {

std::unique_ptr<JournalStore> make_sample_journal(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "Journal.edb";
    // Without this, records from an earlier run in the same folder could remain. A file that does
    // not exist is no error here.
    std::filesystem::remove(path);
    if (!JournalStore::write_builtin(path)) {
        return nullptr;
    }
    std::unique_ptr<JournalStore> journal = JournalStore::open(path);
    if (journal == nullptr) {
        return nullptr;
    }
    // The times rise from 9:30:12 to 11:00:40; keep that order when adding a record.
    const JournalEntry entries[] = {
        {"读取程序配置", "读取配置", "2024年5月18日9时30分12秒", ""},
        {"活动线报开始监控", "开始监控", "2024年5月18日9时30分20秒", ""},
        {"科学刀开始监控", "开始监控", "2024年5月18日9时30分25秒", ""},
        {"标题：京东PLUS会员领200元券  时间：2024-05-18 09:41  链接：https://example.com/t/1",
         "鹰眼速递", "2024年5月18日9时41分3秒", "活动线报"},
        {"发送成功！京东PLUS会员领200元券", "发送邮件", "2024年5月18日9时41分5秒", "发送线报邮件"},
        {"标题：淘宝红包雨开始  时间：无  链接：https://example.com/q/2", "鹰眼速递",
         "2024年5月18日10时2分", "券妈妈"},
        {"一键全停", "一键全停", "2024年5月18日11时", ""},
        {"保存程序配置", "保存配置", "2024年5月18日11时0分40秒", ""},
    };
    for (const JournalEntry& entry : entries) {
        journal->append(entry);
    }
    return journal;
}

}  // namespace yy::screenshots
