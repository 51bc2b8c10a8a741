#include <iostream>
#include <variant>

#include "probe_commands.h"
#include "qr/png_file.h"
#include "qr/qr_picture.h"

namespace yy::probe {

namespace {

constexpr std::string_view kUsage =
    "usage: yingyan-probe qr <text> [--level M] [--size 300] --out FILE.png\n";
// Larger pictures are no use for a look at a symbol and could take gigabytes.
constexpr int kMaxSize = 10000;

struct QrArgs {
    std::string text;
    std::string level = "M";
    int size = 300;
    std::string out;
};

std::optional<int> parse_size(const std::string& text) {
    const auto value = whole_number_arg(text);
    if (!value || *value > kMaxSize) {
        return std::nullopt;
    }
    return value;
}

std::optional<QrArgs> parse(const Args& args) {
    if (args.empty()) {
        return std::nullopt;
    }
    QrArgs parsed;
    parsed.text = args[0];
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string& value = args[i + 1];
        if (args[i] == "--level") {
            parsed.level = value;
        } else if (args[i] == "--out") {
            parsed.out = value;
        } else if (args[i] == "--size") {
            const std::optional<int> size = parse_size(value);
            if (!size) {
                return std::nullopt;
            }
            parsed.size = *size;
        } else {
            return std::nullopt;
        }
    }
    if (args.size() % 2 == 0 || parsed.out.empty()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

int run_qr(const Args& args) {
    const std::optional<QrArgs> a = parse(args);
    if (!a) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    const auto made =
        qr::make_qr_picture(a->text, a->level, a->size, a->size, Rgb{255, 255, 255}, Rgb{0, 0, 0});
    if (const auto* error = std::get_if<qr::EncodeError>(&made)) {
        std::cerr << qr::error_title() << "\n" << qr::error_text(*error) << "\n";
        return kExitUsage;
    }
    const qr::QrPicture& qr = std::get<qr::QrPicture>(made);
    if (!qr::write_png(qr.picture, a->out)) {
        std::cerr << "yingyan-probe: cannot write \"" << a->out << "\"\n";
        return kExitUsage;
    }
    std::cout << "version " << qr.version << "\nmode " << qr::qr_mode_name(qr.mode) << "\nmask "
              << qr.mask << "\nmodule size " << qr.module_size << "\n";
    return kExitOk;
}

}  // namespace yy::probe
