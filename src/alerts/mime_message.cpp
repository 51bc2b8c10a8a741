#include "mime_message.h"

#include "alerts/push_sign.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace yy {

namespace {

// 52 base64 characters: with "Subject: " in front a line of encoded words stays under 76.
constexpr std::size_t kWordBytes = 39;
constexpr std::size_t kBodyLine = 76;

bool is_control(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A header value never carries a line break or another control character.
std::string one_line(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (is_control(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    return out;
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Cuts at most `limit` bytes from the front without splitting a UTF-8 character.
std::size_t word_end(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t end = limit;
    while (end > 0 && is_continuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    return end == 0 ? limit : end;
}

std::string date_text(std::time_t now) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&now, &t);
    const long offset_minutes = t.tm_gmtoff / 60;
    const long abs_offset = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d %c%02ld%02ld", kDays[t.tm_wday],
                  t.tm_mday, kMonths[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                  offset_minutes < 0 ? '-' : '+', abs_offset / 60, abs_offset % 60);
    return text;
}

std::string wrapped(std::string_view text, std::size_t width) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += width) {
        out.append(text.substr(i, width));
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string encoded_subject(std::string_view subject) {
    const std::string text = one_line(subject);
    std::string_view rest = text;
    std::string out;
    while (!rest.empty()) {
        const std::size_t end = word_end(rest, kWordBytes);
        if (!out.empty()) {
            out += "\r\n ";
        }
        out += "=?UTF-8?B?" + base64_text(rest.substr(0, end)) + "?=";
        rest.remove_prefix(end);
    }
    return out;
}

std::string compose_message(const MailContent& mail, std::time_t now) {
    std::string message;
    message += "From: " + one_line(mail.from) + "\r\n";
    message += "To: " + one_line(mail.to) + "\r\n";
    message += "Subject: " + encoded_subject(mail.subject) + "\r\n";
    message += "Date: " + date_text(now) + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    message += "\r\n";
    message += wrapped(base64_text(mail.body), kBodyLine);
    return message;
}

}  // namespace yy
