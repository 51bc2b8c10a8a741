#pragma once
#include <string>
#include <string_view>

namespace yy {

// The XML text with every character reference written as a number: named HTML references
// ("&nbsp;", "&amp;") as "&#160;", "&#38;", and a '&' that begins no reference as "&#38;".
// After its first fault a recovering libxml2 drops every named reference that follows, even
// "&amp;", while numbers always reach the text; feeds with one stray "&nbsp;" are common.
// CDATA sections, comments, processing instructions and the document type stay as written, and
// so does a reference to an entity the document type declares (it is never expanded); one to a
// name neither HTML nor the document defines ("R&D;") is text, its '&' written "&#38;".
std::string with_numeric_references(std::string_view xml);

}  // namespace yy
