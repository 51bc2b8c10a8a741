#include "mail_notifier.h"

#include <ctime>

#include "alert_mail.h"
#include "core/run_log_time.h"
#include "mime_message.h"
#include "smtp_client.h"

namespace yy {

namespace {

constexpr const char* kLoginRemark = "发送线报登录邮箱";
constexpr const char* kSendRemark = "发送线报邮件";

// Why the settings cannot be put on the wire; empty when they can.
std::string envelope_fault(const MailSettings& settings) {
    if (const std::string fault = address_fault(settings.qq_number); !fault.empty()) {
        return "QQ号码" + fault;
    }
    if (const std::string fault = address_fault(settings.recipient); !fault.empty()) {
        return "接收方" + fault;
    }
    return {};
}

SmtpOutcome deliver(const SmtpEndpoint& endpoint, const MailSettings& settings, std::string subject,
                    std::string body) {
    const std::string from = settings.qq_number + endpoint.mail_suffix;
    const MailContent content{from, settings.recipient, std::move(subject), std::move(body)};
    return send_mail(endpoint, {settings.qq_number, settings.auth_code},
                     {from, settings.recipient, compose_message(content, std::time(nullptr))});
}

}  // namespace

MailNotifier::MailNotifier(std::function<MailSettings()> settings, SmtpEndpoint endpoint,
                           JournalSink& journal)
    : settings_(std::move(settings)), endpoint_(std::move(endpoint)), journal_(journal) {}

void MailNotifier::send_alert(const MailAlert& alert) {
    send(alert_subject(alert.post_title), alert_body(alert), alert.post_title, kSendRemark);
}

void MailNotifier::send_notice(const SourceNotice& notice) {
    send(notice.subject, notice.body, notice.subject, notice.source);
}

void MailNotifier::send(std::string subject, std::string body, const std::string& what,
                        const std::string& remark) {
    const MailSettings settings = settings_();
    if (!qq_number_fits(settings.qq_number)) {
        log("邮箱QQ账号不正确！", kMailLoginType, kLoginRemark);
        return;
    }
    if (const std::string fault = envelope_fault(settings); !fault.empty()) {
        log("发送失败！" + fault, kMailSendType, remark);
        return;
    }
    const SmtpOutcome outcome = deliver(endpoint_, settings, std::move(subject), std::move(body));
    if (!outcome.logged_in) {
        log("登录邮箱失败！", kMailLoginType, kLoginRemark);
    } else if (outcome.error.empty()) {
        log("发送成功！" + what, kMailSendType, remark);
    } else {
        log("发送失败！" + outcome.error, kMailSendType, remark);
    }
}

TestMailResult MailNotifier::send_test() const {
    return prepared_test()();
}

std::function<TestMailResult()> MailNotifier::prepared_test() const {
    return [endpoint = endpoint_, settings = settings_()]() -> TestMailResult {
        const std::string text(kTestMailText);
        if (envelope_fault(settings).empty() && deliver(endpoint, settings, text, text).logged_in) {
            return {};
        }
        return {"连接发信服务器失败！", "错误"};
    };
}

void MailNotifier::log(std::string record, const char* type, const std::string& remark) {
    journal_.append({std::move(record), type, run_log_time_now(), remark});
}

}  // namespace yy
