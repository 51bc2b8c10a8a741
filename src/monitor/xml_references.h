#pragma once
#include <string>
#include <string_view>

namespace yy {

// The XML text with every character reference written as a number: named HTML references
// ("&nbsp;", "&amp;") as "&#160;", "&#38;", and a '&' that begins no reference as "&#38;".
// After its first fault a recovering libxml2 drops every named reference that follows, even
// "&amp;", while numbers always reach the text; feeds with one stray "&nbsp;" are common.
// CDATA sections, comments, processing instructions and the document type stay as written, and
// so does a well-formed reference to a name HTML does not know (the document may declare it).
std::string with_numeric_references(std::string_view xml);

}  // namespace yy
