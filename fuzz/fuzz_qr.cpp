// The QR encoder over arbitrary texts: a symbol of a version 1 to 40 of the right size, or a
// report.
#include <variant>

#include "fuzz_input.h"
#include "qr/qr_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto made = yy::qr::encode_qr(yy::fuzz::bytes_of(data, size), "M");
    if (const auto* symbol = std::get_if<yy::qr::QrSymbol>(&made)) {
        if (symbol->version < 1 || symbol->version > 40 ||
            symbol->modules.size() != 17 + 4 * symbol->version) {
            yy::fuzz::broken_promise();
        }
    }
    return 0;
}
