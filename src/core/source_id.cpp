/*
 * Turns source ids into letters and names and back through two tables indexed by the enum value,
 * so their order must follow SourceId. custom has index 14, one past the end of both, and is
 * answered before any lookup.
 */
#include "source_id.h"

namespace yy {

namespace {
constexpr std::array<std::string_view, kSourceCount> kLetters = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "sbg"};
constexpr std::array<std::string_view, kSourceCount> kNames = {
    "赚客大家谈", "活动线报",   "果果换物", "赚品交换", "邀请专区",   "做任务赚果", "爱Q生活网",
    "活动资讯网", "小刀娱乐网", "科学刀",   "技术QQ网", "QQ业务乐园", "券妈妈",     "拾贝阁"};
}  // namespace

std::string_view source_letter(SourceId id) {
    return id == SourceId::custom ? "" : kLetters[index_of(id)];
}

std::string_view source_name(SourceId id) {
    return id == SourceId::custom ? "自定义来源" : kNames[index_of(id)];
}

std::optional<SourceId> source_id_from_letter(std::string_view letter) {
    for (SourceId id : kAllSources) {
        if (kLetters[index_of(id)] == letter) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<SourceId> source_id_named(std::string_view name) {
    // kAllSources leaves custom out, so its caption finds nothing here.
    for (SourceId id : kAllSources) {
        if (source_name(id) == name) {
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace yy
