#include "qr/qr_data.h"

#include <algorithm>

#include "qr/qr_capacity.h"

namespace yy::qr {

namespace {

constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_alphanumeric(char c) {
    return kAlphanumeric.find(c) != std::string_view::npos;
}

int alphanumeric_value(char c) {
    return static_cast<int>(kAlphanumeric.find(c));
}

int data_bit_count(QrMode mode, std::string_view text) {
    const int n = static_cast<int>(text.size());
    switch (mode) {
        case QrMode::numeric:
            return n / 3 * 10 + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
        case QrMode::alphanumeric:
            return n / 2 * 11 + n % 2 * 6;
        case QrMode::byte:
            return n * 8;
    }
    return n * 8;
}

int mode_indicator(QrMode mode) {
    switch (mode) {
        case QrMode::numeric:
            return 0b0001;
        case QrMode::alphanumeric:
            return 0b0010;
        case QrMode::byte:
            return 0b0100;
    }
    return 0b0100;
}

int count_bits(QrMode mode, int version) {
    const int band = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    switch (mode) {
        case QrMode::numeric:
            return 10 + 2 * band;
        case QrMode::alphanumeric:
            return 9 + 2 * band;
        case QrMode::byte:
            return band == 0 ? 8 : 16;
    }
    return 16;
}

class BitWriter {
  public:
    void put(unsigned value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            bits_.push_back(((value >> i) & 1U) != 0);
        }
    }
    int size() const { return static_cast<int>(bits_.size()); }

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out((bits_.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < bits_.size(); ++i) {
            if (bits_[i]) {
                out[i / 8] |= static_cast<std::uint8_t>(0x80U >> (i % 8));
            }
        }
        return out;
    }

  private:
    std::vector<bool> bits_;
};

void put_characters(BitWriter& out, QrMode mode, std::string_view text) {
    switch (mode) {
        case QrMode::numeric:
            for (std::size_t i = 0; i < text.size(); i += 3) {
                const std::string_view group = text.substr(i, 3);
                unsigned value = 0;
                for (const char c : group) {
                    value = value * 10 + static_cast<unsigned>(c - '0');
                }
                out.put(value, static_cast<int>(group.size()) * 3 + 1);
            }
            return;
        case QrMode::alphanumeric:
            for (std::size_t i = 0; i < text.size(); i += 2) {
                if (i + 1 < text.size()) {
                    out.put(static_cast<unsigned>(alphanumeric_value(text[i]) * 45 +
                                                  alphanumeric_value(text[i + 1])),
                            11);
                } else {
                    out.put(static_cast<unsigned>(alphanumeric_value(text[i])), 6);
                }
            }
            return;
        case QrMode::byte:
            for (const char c : text) {
                out.put(static_cast<unsigned char>(c), 8);
            }
            return;
    }
}

}  // namespace

QrMode choose_mode(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), is_digit)) {
        return QrMode::numeric;
    }
    if (std::all_of(text.begin(), text.end(), is_alphanumeric)) {
        return QrMode::alphanumeric;
    }
    return QrMode::byte;
}

int data_byte_count(QrMode mode, std::string_view text) {
    return (data_bit_count(mode, text) + 7) / 8;
}

std::optional<int> choose_version(int data_bytes, QrLevel level) {
    for (int version = kMinVersion; version <= kMaxVersion; ++version) {
        if (data_codewords(version, level) >= data_bytes + 3) {
            return version;
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> build_data_codewords(QrMode mode, std::string_view text, int version,
                                               QrLevel level) {
    const int capacity_bits = data_codewords(version, level) * 8;
    BitWriter out;
    out.put(static_cast<unsigned>(mode_indicator(mode)), 4);
    out.put(static_cast<unsigned>(text.size()), count_bits(mode, version));
    put_characters(out, mode, text);
    out.put(0, std::min(4, capacity_bits - out.size()));  // terminator
    out.put(0, (8 - out.size() % 8) % 8);
    std::vector<std::uint8_t> codewords = out.bytes();
    for (std::uint8_t pad = 0xEC; codewords.size() * 8 < static_cast<std::size_t>(capacity_bits);
         pad ^= 0xEC ^ 0x11) {
        codewords.push_back(pad);
    }
    return codewords;
}

}  // namespace yy::qr
