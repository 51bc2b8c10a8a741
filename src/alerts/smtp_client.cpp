#include "smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "alerts/push_sign.h"
#include "core/gbk.h"
#include "core/masked_secrets.h"
#include "mime_message.h"

namespace yy {

namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kExchangeTimeoutSeconds = 60;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the exchange has seen: the upload position, whether the login was passed (libcurl
// sends MAIL FROM only after it), and the server's last refusal after that.
struct Exchange {
    std::string_view message;
    std::size_t sent = 0;
    bool reached_mail = false;
    std::string refusal;
};

std::size_t read_message(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const std::size_t n = std::min(size * count, exchange->message.size() - exchange->sent);
    std::memcpy(buffer, exchange->message.data() + exchange->sent, n);
    exchange->sent += n;
    return n;
}

std::string last_line(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    const std::size_t start = text.find_last_of("\r\n");
    return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

bool is_refusal(std::string_view reply) {
    return !reply.empty() && (reply[0] == '4' || reply[0] == '5');
}

// Watches commands and replies; the AUTH lines pass through here too and are never kept.
int watch_protocol(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const std::string_view text(data, size);
    if (type == CURLINFO_HEADER_OUT && text.starts_with("MAIL FROM:")) {
        exchange->reached_mail = true;
    } else if (type == CURLINFO_HEADER_IN && exchange->reached_mail && is_refusal(text)) {
        exchange->refusal = last_line(text);
    }
    return 0;
}

// libcurl's error text, with the server's refusal when there was one.
std::string error_text(CURLcode code, const char* buffer, const Exchange& exchange) {
    std::string text = buffer[0] != '\0' ? buffer : curl_easy_strerror(code);
    if (!exchange.refusal.empty()) {
        text += " (" + exchange.refusal + ")";
    }
    return valid_utf8(text);
}

void set_connection(CURL* h, const SmtpEndpoint& endpoint, const std::string& url) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!endpoint.ca_file.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, endpoint.ca_file.c_str());
    }
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, kExchangeTimeoutSeconds);
}

void set_exchange(CURL* h, const SmtpLogin& login, const SmtpMail& mail, curl_slist* recipients,
                  Exchange* exchange) {
    curl_easy_setopt(h, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, login.password.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mail.from.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, read_message);
    curl_easy_setopt(h, CURLOPT_READDATA, exchange);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);  // feeds watch_protocol; nothing is printed
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, watch_protocol);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, exchange);
}

std::string unpadded(std::string base64_text) {
    base64_text.erase(base64_text.find_last_not_of('=') + 1);
    return base64_text;
}

}  // namespace

std::vector<std::string> smtp_login_secrets(const SmtpLogin& login) {
    using namespace std::string_literals;
    const std::string& user = login.user;
    const std::string& password = login.password;
    if (password.empty()) {
        return {};
    }
    return {password, unpadded(base64_text(password)),
            unpadded(base64_text("\0"s + user + '\0' + password)),
            unpadded(base64_text(user + '\0' + user + '\0' + password))};
}

SmtpOutcome send_mail(const SmtpEndpoint& endpoint, const SmtpLogin& login, const SmtpMail& mail) {
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<curl_slist, ListDeleter> recipients(
        curl_slist_append(nullptr, mail.to.c_str()));
    if (!easy || !recipients) {
        return {false, "libcurl could not start"};
    }
    Exchange exchange;
    exchange.message = mail.message;
    char error_buffer[CURL_ERROR_SIZE] = {};
    set_connection(easy.get(), endpoint,
                   "smtp://" + endpoint.host + ":" + std::to_string(endpoint.port));
    set_exchange(easy.get(), login, mail, recipients.get(), &exchange);
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, error_buffer);

    const CURLcode code = curl_easy_perform(easy.get());
    if (code == CURLE_OK) {
        return {true, {}};
    }
    return {exchange.reached_mail,
            masked_secrets(error_text(code, error_buffer, exchange), smtp_login_secrets(login))};
}

}  // namespace yy
