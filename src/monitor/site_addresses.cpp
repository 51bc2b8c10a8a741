#include "monitor/site_addresses.h"

#include <algorithm>

#include "monitor/catalog.h"
#include "web/url_resolve.h"

namespace yy {

const std::vector<std::string>& site_address_fields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> names;
        for (SourceId id : kAllSources) {
            const std::string field = site_address_field(id);
            if (std::ranges::find(names, field) == names.end()) {
                names.push_back(field);
            }
        }
        return names;
    }();
    return fields;
}

bool is_site_address_field(std::string_view field) {
    return std::ranges::find(site_address_fields(), field) != site_address_fields().end();
}

std::string site_address_field(SourceId id) {
    if (is_forum_board(id)) {
        return std::string(kForumAddressField);
    }
    return std::string(source_letter(id)) + "地址";
}

std::string default_site_address(std::string_view field) {
    for (SourceId id : kAllSources) {
        if (site_address_field(id) == field) {
            return catalog_entry(id).base_address;
        }
    }
    return {};
}

std::string site_address(const SiteAddresses& addresses, std::string_view field) {
    const auto set = addresses.find(field);
    return set != addresses.end() ? set->second : default_site_address(field);
}

Source source_at_address(SourceId id, const SiteAddresses& addresses) {
    Source source = catalog_source(id);
    source.base_address = site_address(addresses, site_address_field(id));
    return source;
}

std::string site_address_refusal(std::string_view value) {
    if (!is_web_address(value)) {
        return "只接受带主机名的 http:// 或 https:// 网址";
    }
    return {};
}

SiteAddresses with_site_address(SiteAddresses addresses, const std::string& field,
                                std::string_view value) {
    if (value.empty()) {
        addresses.erase(field);
    } else {
        addresses[field] = normalised_site_address(value);
    }
    return addresses;
}

std::string normalised_site_address(std::string_view value) {
    while (value.ends_with('/')) {
        value.remove_suffix(1);
    }
    return std::string(value);
}

}  // namespace yy
