#include "gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace yy {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::uint8_t byte_at(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not valid.
std::size_t valid_sequence_length(std::string_view s) {
    const std::uint8_t b0 = byte_at(s, 0);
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
    if (s.size() < length || byte_at(s, 1) < min_second || byte_at(s, 1) > max_second) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte_at(s, i) < 0x80 || byte_at(s, i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Offset of the first byte at or after `from` that is not ASCII, or the size. Pages are mostly
// ASCII markup, so eight bytes are tested at a time.
std::size_t skip_ascii(std::string_view s, std::size_t from) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (from + 8 <= s.size()) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + from, sizeof word);
        if ((word & kHighBits) != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return from + static_cast<std::size_t>(std::countr_zero(word & kHighBits)) / 8;
            }
            break;
        }
        from += 8;
    }
    while (from < s.size() && byte_at(s, from) < 0x80) {
        ++from;
    }
    return from;
}

// Offset of the first invalid sequence at or after `from`, or the size.
std::size_t first_invalid(std::string_view s, std::size_t from) {
    for (;;) {
        from = skip_ascii(s, from);
        if (from == s.size()) {
            return from;
        }
        const std::size_t n = valid_sequence_length(s.substr(from));
        if (n == 0) {
            return from;
        }
        from += n;
    }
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

    // The UTF-8 of one whole GB18030 character; empty when it is not one.
    std::string convert(std::string_view character) const {
        char out[8];
        char* in = const_cast<char*>(character.data());
        std::size_t in_left = character.size();
        char* dst = out;
        std::size_t dst_left = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(handle_, &in, &in_left, &dst, &dst_left);
        if (rc == static_cast<std::size_t>(-1) || in_left != 0) {
            return {};
        }
        return std::string(out, static_cast<std::size_t>(dst - out));
    }

  private:
    iconv_t handle_;
};

// The UTF-8 of every two-byte GB18030 character, read once from iconv: a table lookup per
// character is many times faster than a call into iconv.
class TwoByteTable {
  public:
    struct Entry {
        std::array<char, 4> utf8{};
        std::uint8_t length = 0;  // 0: the pair is no character
    };

    TwoByteTable() {
        const Iconv converter("UTF-8", "GB18030");
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::string utf8 =
                    converter.ok() ? converter.convert({pair, 2}) : std::string();
                if (!utf8.empty() && utf8.size() <= 4) {
                    Entry& e = entries_[index(lead, trail)];
                    std::copy(utf8.begin(), utf8.end(), e.utf8.begin());
                    e.length = static_cast<std::uint8_t>(utf8.size());
                }
            }
        }
    }

    const Entry& at(std::uint8_t lead, std::uint8_t trail) const {
        static const Entry none;
        return trail >= 0x40 && trail != 0xFF ? entries_[index(lead, trail)] : none;
    }

  private:
    static std::size_t index(int lead, int trail) {
        return static_cast<std::size_t>(lead - 0x81) * 191 + static_cast<std::size_t>(trail - 0x40);
    }

    std::array<Entry, 126 * 191> entries_{};
};

const TwoByteTable& two_byte_table() {
    static const TwoByteTable table;
    return table;
}

bool is_digit_byte(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

// The UTF-8 of the four-byte GB18030 character at `at`, empty when there is none. Such
// characters are rare on a page, so iconv serves them.
std::string four_byte_character(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size() || !is_digit_byte(byte_at(bytes, at + 1)) ||
        byte_at(bytes, at + 2) < 0x81 || byte_at(bytes, at + 2) == 0xFF ||
        !is_digit_byte(byte_at(bytes, at + 3))) {
        return {};
    }
    thread_local const Iconv converter("UTF-8", "GB18030");
    return converter.ok() ? converter.convert(bytes.substr(at, 4)) : std::string();
}

// The output gathered in a buffer and appended in blocks: an append per run of ASCII or per
// character costs more than copying the bytes.
class BlockWriter {
  public:
    explicit BlockWriter(std::string& out) : out_(out) {}
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void put(std::string_view bytes) {
        if (bytes.size() > block_.size() - size_) {
            flush();
            if (bytes.size() > block_.size()) {
                out_.append(bytes);
                return;
            }
        }
        std::memcpy(block_.data() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }

    void flush() {
        out_.append(block_.data(), size_);
        size_ = 0;
    }

  private:
    std::string& out_;
    std::array<char, 4096> block_;
    std::size_t size_ = 0;
};

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    return first_invalid(bytes, 0) == bytes.size();
}

std::string valid_utf8(std::string_view bytes) {
    std::string out;
    std::size_t clean_from = 0;
    for (std::size_t bad; (bad = first_invalid(bytes, clean_from)) < bytes.size();) {
        out.reserve(bytes.size() + kReplacement.size());
        out.append(bytes.substr(clean_from, bad - clean_from)).append(kReplacement);
        clean_from = bad + 1;
    }
    if (clean_from == 0) {
        return std::string(bytes);
    }
    return out.append(bytes.substr(clean_from));
}

std::string gbk_to_utf8(std::string_view bytes) {
    const TwoByteTable& table = two_byte_table();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    BlockWriter writer(out);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // ASCII is the same in both encodings and goes over in runs.
        const std::size_t ascii_end = skip_ascii(bytes, pos);
        if (ascii_end != pos) {
            writer.put(bytes.substr(pos, ascii_end - pos));
            pos = ascii_end;
            continue;
        }
        const std::uint8_t lead = byte_at(bytes, pos);
        if (lead >= 0x81 && lead <= 0xFE && pos + 1 < bytes.size()) {
            const TwoByteTable::Entry& e = table.at(lead, byte_at(bytes, pos + 1));
            if (e.length != 0) {
                writer.put({e.utf8.data(), e.length});
                pos += 2;
                continue;
            }
            const std::string four = four_byte_character(bytes, pos);
            if (!four.empty()) {
                writer.put(four);
                pos += 4;
                continue;
            }
        }
        // A byte that starts no character: replaced, and the next byte starts afresh.
        writer.put(kReplacement);
        ++pos;
    }
    writer.flush();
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
