#pragma once
#include <string>

#include "mail_settings.h"

namespace yy {

struct SmtpLogin {
    std::string user;
    std::string password;
};

// The envelope addresses and the composed message (see compose_message).
struct SmtpMail {
    std::string from;
    std::string to;
    std::string message;
};

struct SmtpOutcome {
    bool logged_in = false;  // the exchange got past the login
    std::string error;       // empty when the server accepted the mail
};

// One SMTP exchange on a new connection: STARTTLS (required, certificate verified), AUTH, then
// the mail. The error text never contains the password.
SmtpOutcome send_mail(const SmtpEndpoint& endpoint, const SmtpLogin& login, const SmtpMail& mail);

}  // namespace yy
