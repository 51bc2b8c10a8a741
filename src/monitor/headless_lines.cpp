#include "headless_lines.h"

#include "alert_texts.h"
#include "alerts/mail_notifier.h"
#include "alerts/push_notifier.h"
#include "core/masked_secrets.h"
#include "core/text_rules.h"
#include "health_texts.h"

namespace yy {

namespace {

constexpr std::string_view kPushFailed = "推送失败！";
constexpr std::string_view kMailFailed = "发送失败！";
constexpr std::string_view kColon = "：";

std::string line(const JournalEntry& entry, std::string_view who, std::string_view reason) {
    return problem_text(entry.time, who, reason);
}

// "推送失败！<channel>：<reason>" split into the channel and its reason.
std::optional<std::string> push_line(const JournalEntry& entry) {
    std::string_view record = entry.record;
    if (!record.starts_with(kPushFailed)) {
        return std::nullopt;
    }
    record.remove_prefix(kPushFailed.size());
    const std::size_t colon = record.find(kColon);
    if (colon == std::string_view::npos) {
        return line(entry, "推送", record);
    }
    return line(entry, record.substr(0, colon), record.substr(colon + kColon.size()));
}

// "\x1b" for ESC: a control character shown as text, so it cannot steer the terminal.
std::string hex_escape(char c) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

std::string tab_field(std::string_view text) {
    std::string field;
    field.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                field += "\\\\";
                break;
            case '\t':
                field += "\\t";
                break;
            case '\r':
                field += "\\r";
                break;
            case '\n':
                field += "\\n";
                break;
            default:
                field += is_control_character(c) ? hex_escape(c) : std::string(1, c);
        }
    }
    return field;
}

std::string problem_text(std::string_view time, std::string_view who, std::string_view reason) {
    return tab_field(time) + '\t' + tab_field(who) + '\t' + tab_field(reason);
}

std::optional<std::string> problem_line(const JournalEntry& entry) {
    if (entry.type == kPushJournalType) {
        return push_line(entry);
    }
    if (entry.type == kMailLoginType ||
        (entry.type == kMailSendType && entry.record.starts_with(kMailFailed))) {
        return line(entry, "邮件", entry.record);
    }
    if (entry.type == kHealthJournalType ||
        (entry.type == kJournalType && entry.record == kMatchLimitRecord)) {
        return line(entry, entry.remark, entry.record);
    }
    return std::nullopt;
}

ProblemEcho::ProblemEcho(JournalSink& journal, std::function<void(const std::string&)> echo,
                         std::function<std::vector<std::string>()> secrets)
    : journal_(journal), echo_(std::move(echo)), secrets_(std::move(secrets)) {}

void ProblemEcho::append(const JournalEntry& entry) {
    journal_.append(entry);
    if (!problem_line(entry)) {
        return;
    }
    const std::vector<std::string> secrets = secrets_();
    JournalEntry shown = entry;
    shown.record = masked_secrets(std::move(shown.record), secrets);
    shown.remark = masked_secrets(std::move(shown.remark), secrets);
    echo_(*problem_line(shown));
}

}  // namespace yy
