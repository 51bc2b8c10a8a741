/*
 * Reads optional header and query values of a parsed request, where an absent name gives an empty
 * string just as an empty value does, and builds JSON answers, errors being an object with one
 * key.
 */
#include "webui/web_exchange.h"

#include <nlohmann/json.hpp>

namespace yy {

std::string WebRequest::header(std::string_view name) const {
    const auto held = headers.find(name);
    return held != headers.end() ? held->second : std::string();
}

std::string WebRequest::argument(std::string_view name) const {
    const auto held = query.find(name);
    return held != query.end() ? held->second : std::string();
}

WebResponse json_response(int status, std::string body) {
    WebResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

WebResponse error_response(int status, std::string_view text) {
    return json_response(status, json_text(nlohmann::json{{"error", text}}));
}

}  // namespace yy
