/*
 * Maps level letters to enum values and modes to fixed words through plain switches.
 */
#include "qr/qr_types.h"

namespace yy::qr {

std::optional<QrLevel> parse_qr_level(std::string_view letter) {
    // front() needs a non-empty view, so the length is tested first; "LM" is turned away here too.
    if (letter.size() != 1) {
        return std::nullopt;
    }
    switch (letter.front()) {
        case 'L':
        case 'l':
            return QrLevel::L;
        case 'M':
        case 'm':
            return QrLevel::M;
        case 'Q':
        case 'q':
            return QrLevel::Q;
        case 'H':
        case 'h':
            return QrLevel::H;
        default:
            return std::nullopt;
    }
}

std::string_view qr_mode_name(QrMode mode) {
    switch (mode) {
        case QrMode::numeric:
            return "numeric";
        case QrMode::alphanumeric:
            return "alphanumeric";
        case QrMode::byte:
            return "byte";
    }
    // Reached only by a value outside the enum.
    return "byte";
}

}  // namespace yy::qr
