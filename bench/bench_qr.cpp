// make_qr_picture as the QR windows call it: level M, 300 x 300 pixels.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "qr/qr_picture.h"

namespace {

// The longest byte text version 40 takes at level M (2334 data codewords, 3 kept in reserve).
std::string version_40_text() {
    std::string text;
    for (int i = 0; i < 2331; ++i) {
        text += static_cast<char>('a' + i * 7 % 26);
    }
    return text;
}

void run(benchmark::State& state, const std::string& text, int expected_version) {
    for (auto _ : state) {
        auto made = yy::qr::make_qr_picture(text, "M", 300, 300, {255, 255, 255}, {0, 0, 0});
        benchmark::DoNotOptimize(made);
        if (std::get<yy::qr::QrPicture>(made).version != expected_version) {
            state.SkipWithError("unexpected version");
            return;
        }
    }
}

void BM_MakeQrPictureVersion40(benchmark::State& state) {
    run(state, version_40_text(), 40);
}

void BM_MakeQrPicturePostLink(benchmark::State& state) {
    run(state, "https://www.zuanke8.com/thread-8123456-1-1.html", 4);
}

}  // namespace

BENCHMARK(BM_MakeQrPictureVersion40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeQrPicturePostLink)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
