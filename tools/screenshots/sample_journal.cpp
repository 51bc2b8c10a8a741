#include "sample_journal.h"

namespace yy::screenshots {

SampleJournal::SampleJournal()
    : records_{
          {1, "1", "1", "1", "1"},
          {2, "读取程序配置", "读取配置", "2024年5月18日9时30分12秒", ""},
          {3, "活动线报开始监控", "开始监控", "2024年5月18日9时30分20秒", ""},
          {4, "科学刀开始监控", "开始监控", "2024年5月18日9时30分25秒", ""},
          {5, "标题：京东PLUS会员领200元券  时间：2024-05-18 09:41  链接：https://example.com/t/1",
           "鹰眼速递", "2024年5月18日9时41分3秒", "活动线报"},
          {6, "发送成功！京东PLUS会员领200元券", "发送邮件", "2024年5月18日9时41分5秒",
           "发送线报邮件"},
          {7, "标题：淘宝红包雨开始  时间：无  链接：https://example.com/q/2", "鹰眼速递",
           "2024年5月18日10时2分", "券妈妈"},
          {8, "一键全停", "一键全停", "2024年5月18日11时", ""},
          {9, "保存程序配置", "保存配置", "2024年5月18日11时0分40秒", ""},
      } {}

void SampleJournal::remove_at(std::size_t index) {
    if (index < records_.size()) {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace yy::screenshots
