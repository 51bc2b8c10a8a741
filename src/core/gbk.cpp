#include "gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace yy {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not valid.
std::size_t valid_sequence_length(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = byte(0);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t min_second = 0x80;
    std::uint8_t max_second = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            min_second = 0xA0;  // overlong
        if (b0 == 0xED)
            max_second = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            min_second = 0x90;  // overlong
        if (b0 == 0xF4)
            max_second = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < min_second || byte(1) > max_second) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

class Iconv {
  public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) {
            iconv_close(handle_);
        }
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

  private:
    iconv_t handle_;
};

}  // namespace

std::string valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t n = valid_sequence_length(bytes);
        if (n == 0) {
            out += kReplacement;
            bytes.remove_prefix(1);
        } else {
            out += bytes.substr(0, n);
            bytes.remove_prefix(n);
        }
    }
    return out;
}

namespace {

// Converts one run of non-ASCII GB18030 text, replacing each byte that starts no character.
void append_converted(const Iconv& converter, std::string_view run, std::string& out) {
    char buffer[4096];
    char* in = const_cast<char*>(run.data());
    std::size_t in_left = run.size();
    while (in_left > 0) {
        char* dst = buffer;
        std::size_t dst_left = sizeof buffer;
        const std::size_t rc = iconv(converter.get(), &in, &in_left, &dst, &dst_left);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or a sequence cut off at the end: replace one byte and go on.
            out += kReplacement;
            ++in;
            --in_left;
            iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
}

// End of the run of multi-byte characters starting at `from`: two bytes each, four when the
// second byte is a digit (GB18030). Trail bytes may be ASCII letters, so a run cannot simply
// end at the next byte below 0x80.
std::size_t end_of_multibyte_run(std::string_view bytes, std::size_t from) {
    std::size_t i = from;
    while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) >= 0x80) {
        const bool four = i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9';
        i += four ? 4 : 2;
    }
    return std::min(i, bytes.size());
}

}  // namespace

std::string gbk_to_utf8(std::string_view bytes) {
    Iconv converter("UTF-8", "GB18030");
    if (!converter.ok()) {
        return valid_utf8(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    // Pages are mostly ASCII markup, which is the same in both encodings; only the runs of
    // other characters go through iconv, which is slow per byte.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto ascii_end =
            std::find_if(bytes.begin() + pos, bytes.end(),
                         [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; }) -
            bytes.begin();
        out.append(bytes.substr(pos, ascii_end - pos));
        const std::size_t run_end = end_of_multibyte_run(bytes, ascii_end);
        append_converted(converter, bytes.substr(ascii_end, run_end - ascii_end), out);
        pos = run_end;
    }
    return out;
}

std::size_t gbk_byte_length(std::string_view utf8) {
    std::size_t length = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80) {
            length += 1;
        } else if ((c & 0xC0) != 0xC0) {
            continue;  // continuation byte of a character already counted
        } else {
            length += 2;
        }
    }
    return length;
}

}  // namespace yy
