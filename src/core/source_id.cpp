#include "source_id.h"

namespace yy {

namespace {
constexpr std::array<std::string_view, kSourceCount> kLetters = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "sbg"};
}

std::string_view source_letter(SourceId id) { return kLetters[index_of(id)]; }

std::optional<SourceId> source_id_from_letter(std::string_view letter) {
    for (SourceId id : kAllSources) {
        if (kLetters[index_of(id)] == letter) {
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace yy
