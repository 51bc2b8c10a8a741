#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/source.h"
#include "core/source_id.h"

namespace yy {

// The base addresses of the built-in sources are settings whose defaults are the build's: one
// for the forum host the six boards share ("论坛地址"), one for each other site ("g地址" ...
// "m地址", "sbg地址"). The map holds only what the user set; a field it lacks is the default.
using SiteAddresses = std::map<std::string, std::string, std::less<>>;

inline constexpr std::string_view kForumAddressField = "论坛地址";

// Every address field in menu order.
const std::vector<std::string>& site_address_fields();
bool is_site_address_field(std::string_view field);
// The field that holds the source's base address.
std::string site_address_field(SourceId id);
std::string default_site_address(std::string_view field);

// The address in force: the user's, else the build's.
std::string site_address(const SiteAddresses& addresses, std::string_view field);

// The catalog record of the source with the base address in force.
Source source_at_address(SourceId id, const SiteAddresses& addresses);

// Why the text may not be a site address ("" when it may): only http and https addresses with a
// host, as a request can carry them.
std::string site_address_refusal(std::string_view value);

// The addresses with the field set to the value; an empty value puts the build's address back.
SiteAddresses with_site_address(SiteAddresses addresses, const std::string& field,
                                std::string_view value);

// The address as it is kept: without trailing slashes, as the list paths begin with one.
std::string normalised_site_address(std::string_view value);

}  // namespace yy
