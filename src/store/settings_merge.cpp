#include "settings_merge.h"

#include <algorithm>
#include <optional>
#include <set>
#include <variant>

#include "config_layout.h"
#include "monitor/custom_form_edits.h"
#include "push_table.h"

namespace yy {

namespace {

using FieldRef = std::variant<std::string*, bool*, int*>;

// Every setting of the configuration record, in the order the load reads them.
std::vector<FieldRef> record_fields(AppSettings& settings) {
    std::vector<FieldRef> fields;
    const auto collect = [&fields](const auto&, auto& member) { fields.emplace_back(&member); };
    visit_record_fields(settings, collect);
    return fields;
}

void merge_record(AppSettings base, AppSettings mine, AppSettings& merged) {
    const std::vector<FieldRef> was = record_fields(base);
    const std::vector<FieldRef> now = record_fields(mine);
    const std::vector<FieldRef> kept = record_fields(merged);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        std::visit(
            [&](auto* field) {
                using Field = std::remove_pointer_t<decltype(field)>;
                const Field& edited = *std::get<Field*>(now[i]);
                if (edited != *std::get<Field*>(was[i])) {
                    *field = edited;
                }
            },
            kept[i]);
    }
}

// Rows by name, a missing row being a value of its own (an address back to the build's).
using Rows = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> row(const Rows& rows, const std::string& name) {
    const auto found = rows.find(name);
    return found == rows.end() ? std::nullopt : std::optional(found->second);
}

Rows merge_rows(const Rows& base, const Rows& mine, Rows merged) {
    std::set<std::string> names;
    for (const Rows* rows : {&base, &mine}) {
        for (const auto& [name, value] : *rows) {
            names.insert(name);
        }
    }
    for (const std::string& name : names) {
        const std::optional<std::string> edited = row(mine, name);
        if (edited == row(base, name)) {
            continue;
        }
        if (edited) {
            merged[name] = *edited;
        } else {
            merged.erase(name);
        }
    }
    return merged;
}

std::optional<CustomSource> named(const std::vector<CustomSource>& sources,
                                  const std::string& name) {
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [&name](const CustomSource& s) { return s.name == name; });
    return found == sources.end() ? std::nullopt : std::optional(*found);
}

// The window's order first, then the sources only the file has, in the file's order.
std::vector<std::string> custom_names(const std::vector<CustomSource>& mine,
                                      const std::vector<CustomSource>& theirs) {
    std::vector<std::string> names;
    for (const auto* sources : {&mine, &theirs}) {
        for (const CustomSource& source : *sources) {
            if (std::find(names.begin(), names.end(), source.name) == names.end()) {
                names.push_back(source.name);
            }
        }
    }
    return names;
}

std::optional<CustomSource> merge_custom_source(const std::optional<CustomSource>& base,
                                                const std::optional<CustomSource>& mine,
                                                const std::optional<CustomSource>& theirs) {
    if (mine == base) {
        return theirs;
    }
    if (mine && base && theirs) {
        return with_form_edits(*base, *mine, *theirs);
    }
    return mine;
}

std::vector<CustomSource> merge_custom_sources(const std::vector<CustomSource>& base,
                                               const std::vector<CustomSource>& mine,
                                               const std::vector<CustomSource>& theirs) {
    std::vector<CustomSource> merged;
    for (const std::string& name : custom_names(mine, theirs)) {
        if (auto source =
                merge_custom_source(named(base, name), named(mine, name), named(theirs, name))) {
            merged.push_back(std::move(*source));
        }
    }
    return merged;
}

}  // namespace

AppSettings merge_settings(const AppSettings& base, const AppSettings& mine,
                           const AppSettings& theirs) {
    AppSettings merged = theirs;
    merge_record(base, mine, merged);
    apply_push_values(
        merge_rows(push_values_of(base), push_values_of(mine), push_values_of(theirs)), merged);
    merged.site_addresses =
        merge_rows(base.site_addresses, mine.site_addresses, theirs.site_addresses);
    merged.custom_sources =
        merge_custom_sources(base.custom_sources, mine.custom_sources, theirs.custom_sources);
    return merged;
}

}  // namespace yy
