#pragma once
#include <functional>
#include <string>

#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "mail_settings.h"

namespace yy {

// What the mail-settings page shows after a test mail: nothing, or a message box.
struct TestMailResult {
    std::string message;  // empty when the server took the login
    std::string caption;
    bool ok() const { return message.empty(); }
};

// Sends the alert mails and the test mail, each over a new SMTP connection. The settings are
// read at the moment of sending, so an edit takes effect with the next mail. libcurl must have
// been set up for the process first (init_web).
class MailNotifier : public MailSender {
  public:
    MailNotifier(std::function<MailSettings()> settings, SmtpEndpoint endpoint,
                 JournalSink& journal);

    // Blocks the calling thread for the whole exchange; the outcome goes to the run log.
    void send_alert(const MailAlert& alert) override;
    // Sent and logged as an alert is.
    void send_notice(const SourceNotice& notice) override;

    // Blocks for the whole exchange: call it off the user-interface thread.
    TestMailResult send_test() const;
    // The test mail with the settings of this moment, to send later on any thread: it holds
    // copies of what it uses, nothing of the notifier, so it may outlive it.
    std::function<TestMailResult()> prepared_test() const;

  private:
    // `what` names the mail in the record of its success; `remark` is that of the records of
    // sending.
    void send(std::string subject, std::string body, const std::string& what,
              const std::string& remark);
    void log(std::string record, const char* type, const std::string& remark);

    std::function<MailSettings()> settings_;
    SmtpEndpoint endpoint_;
    JournalSink& journal_;
};

// The run-log kinds of the mail's records: a login that failed, a mail sent or not.
inline constexpr const char* kMailLoginType = "登录邮箱";
inline constexpr const char* kMailSendType = "发送邮件";

}  // namespace yy
