#pragma once
#include <string>
#include <vector>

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

// What a login puts on the wire that no error text may show, as a server could quote it: the
// password, and the base64 it travels in with AUTH LOGIN (the password alone) and AUTH PLAIN
// (user and password in one blob, with an empty or a repeated authorisation id), each without
// its "=" padding so an echo that drops it is masked too.
std::vector<std::string> smtp_login_secrets(const SmtpLogin& login);

// One SMTP exchange on a new connection: STARTTLS (required, certificate verified), AUTH, then
// the mail. The error text never contains the password, plain or encoded.
SmtpOutcome send_mail(const SmtpEndpoint& endpoint, const SmtpLogin& login, const SmtpMail& mail);

}  // namespace yy
