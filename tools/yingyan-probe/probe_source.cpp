#include <iostream>

#include "core/source_id.h"
#include "monitor/catalog.h"
#include "probe_commands.h"

namespace yy::probe {

std::optional<Source> source_from_arg(std::string_view id) {
    const auto source_id = source_id_from_letter(id);
    if (!source_id) {
        std::cerr << "yingyan-probe: unknown source id \"" << id << "\"; use one of a-m or sbg\n";
        return std::nullopt;
    }
    return catalog_source(*source_id);
}

}  // namespace yy::probe
