/*
 * Parses JSON text under a byte cap and a nesting limit, turning the parser's exceptions into
 * fault codes.
 */
#include "web/bounded_json.h"

namespace yy {

namespace {

// Thrown from the parser's callback: nlohmann-json ends the parse as soon as it leaves.
struct TooDeep {};

bool within_depth(int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // The outermost container arrives with depth 0, so 64 nested ones pass (0 to 63) and the 65th,
    // at depth 64, throws.
    if (opens && depth >= kJsonDeepestNesting) {
        throw TooDeep{};
    }
    return true;
}

}  // namespace

BoundedJson read_bounded_json(std::string_view text, std::size_t max_bytes) {
    if (text.size() > max_bytes) {
        return {{}, JsonFault::too_large, 0};
    }
    try {
        return {nlohmann::json::parse(text, within_depth), JsonFault::none, 0};
    } catch (const TooDeep&) {
        return {{}, JsonFault::too_deep, 0};
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error derives from nlohmann's exception, so its handler must stand before the
        // general one.
        return {{}, JsonFault::malformed, error.byte};
    } catch (const nlohmann::json::exception&) {
        return {{}, JsonFault::out_of_range, 0};
    }
}

}  // namespace yy
