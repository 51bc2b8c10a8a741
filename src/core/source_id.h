#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace yy {

// The letter of a source's configuration fields: a-f the six forum boards, g-m the tip sites,
// sbg the home source. `custom` marks a source the user made: it has no fields of the fixed
// table, is in none of the lists below, and its Source record carries its name.
enum class SourceId { a, b, c, d, e, f, g, h, i, j, k, l, m, sbg, custom };

inline constexpr std::size_t kSourceCount = 14;

inline constexpr std::array<SourceId, kSourceCount> kAllSources = {
    SourceId::a, SourceId::b, SourceId::c, SourceId::d, SourceId::e, SourceId::f, SourceId::g,
    SourceId::h, SourceId::i, SourceId::j, SourceId::k, SourceId::l, SourceId::m, SourceId::sbg};

inline constexpr std::size_t index_of(SourceId id) {
    return static_cast<std::size_t>(id);
}

inline constexpr bool is_forum_board(SourceId id) {
    return index_of(id) <= index_of(SourceId::f);
}

std::string_view source_letter(SourceId id);  // "" for custom
// The display name, as on the source's page and in its control names ("赚客大家谈" ... "拾贝阁");
// a custom source's own name is in its record.
std::string_view source_name(SourceId id);
std::optional<SourceId> source_id_from_letter(std::string_view letter);
// The built-in source of this display name; nothing for any other name.
std::optional<SourceId> source_id_named(std::string_view name);

}  // namespace yy
