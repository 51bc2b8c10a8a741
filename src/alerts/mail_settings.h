#pragma once
#include <string>

#include "build_settings.h"

namespace yy {

// The mail settings of the mail-settings page, read afresh for every mail.
struct MailSettings {
    std::string qq_number;  // as typed: SMTP user, and with the suffix the sender address
    std::string auth_code;  // the mailbox's authorisation code: the SMTP password
    std::string recipient;  // one address, used unchanged
};

// Where alert mail goes out. Tests point it at a local server and its certificate.
struct SmtpEndpoint {
    std::string host = build::kSmtpHost;
    int port = build::kSmtpPort;
    std::string ca_file;  // empty: the system's certificate store
    std::string mail_suffix = build::kMailSuffix;
};

}  // namespace yy
