/*
 * Answers three page requests: a test mail, a test push and the QR code of a text. The two tests
 * only build their send here and hand it back in `later`; whoever runs `later` does the sending,
 * and its text then becomes the answer. The QR code is encoded and drawn within the call.
 */
#include <nlohmann/json.hpp>

#include "qr/qr_encoder.h"
#include "webui/api_handlers.h"
#include "webui/monitor_port.h"

namespace yy {

namespace {

constexpr std::size_t kMostQrText = 2048;

// An empty text means the message went out; any other text goes to the page as the error of a 502.
WebResponse sent_or_not(const std::string& failure) {
    return failure.empty() ? json_response(200, "{}") : error_response(502, failure);
}

// The symbol as an SVG of one path, a square per dark module, with the quiet zone of four.
std::string symbol_svg(const qr::QrSymbol& symbol) {
    constexpr int kQuiet = 4;
    const int n = symbol.modules.size();
    std::string path;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (symbol.modules.is_dark(x, y)) {
                // With the quiet zone added, the module at 0,0 gives "M4 4h1v1h-1z"; a symbol 21
                // modules wide gets a side of 21 + 2 * 4 = 29.
                path += "M" + std::to_string(x + kQuiet) + " " + std::to_string(y + kQuiet) +
                        "h1v1h-1z";
            }
        }
    }
    const std::string side = std::to_string(n + 2 * kQuiet);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side +
           "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" "
           "fill=\"#fff\"/><path fill=\"#000\" d=\"" +
           path + "\"/></svg>";
}

}  // namespace

WebResponse test_mail(WebApiSetup& setup) {
    WebResponse waiting;
    // The capture calls `test_mail` now, so the lambda keeps only the returned function and no
    // reference to `setup`.
    waiting.later = [send = setup.monitor.test_mail()] { return sent_or_not(send()); };
    return waiting;
}

WebResponse test_push(WebApiSetup& setup, const WebRequest& request) {
    const std::optional<std::string> channel = body_text(request, "channel");
    if (!channel) {
        return error_response(400, "请求内容须为 {\"channel\":\"…\"}");
    }
    WebResponse waiting;
    waiting.later = [send = setup.monitor.test_push(*channel)] { return sent_or_not(send()); };
    return waiting;
}

WebResponse get_qr(const WebRequest& request) {
    const std::string text = request.argument("text");
    // The size counts bytes, so a Chinese character in UTF-8 takes three of the 2048.
    if (text.empty() || text.size() > kMostQrText) {
        return error_response(400, "text 须为 1 至 2048 字节的文字");
    }
    const auto encoded = qr::encode_qr(text, "M");
    if (!std::holds_alternative<qr::QrSymbol>(encoded)) {
        return error_response(400, "这段文字无法生成二维码");
    }
    WebResponse answer;
    answer.content_type = "image/svg+xml";
    answer.body = symbol_svg(std::get<qr::QrSymbol>(encoded));
    return answer;
}

}  // namespace yy
