#pragma once
#include <string>
#include <string_view>

#include "core/source.h"

namespace yy {

// A fetched body as internal UTF-8 text: GBK pages are decoded, UTF-8 pages are validated;
// invalid sequences become U+FFFD either way.
std::string decode_page(std::string_view body, Charset charset);

}  // namespace yy
