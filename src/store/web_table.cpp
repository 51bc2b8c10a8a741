/*
 * Lists the web page's settings with their kinds and defaults, and answers what a setting's value
 * is from the rows given or, failing a row, from that list.
 */
#include "web_table.h"

#include <algorithm>

namespace yy {

const std::vector<WebField>& web_fields() {
    static const std::vector<WebField> fields = {
        {kWebOnField, FieldKind::flag, "假"},
        {kWebAddressField, FieldKind::text, kDefaultWebAddress},
        {kWebPasswordField, FieldKind::secret, ""},
        {kWebHostsField, FieldKind::text, ""},
        {kWebProxyField, FieldKind::flag, "假"},
        {kWebTokenField, FieldKind::secret, ""},
    };
    return fields;
}

const WebField* find_web_field(std::string_view name) {
    const auto& fields = web_fields();
    const auto found =
        std::ranges::find_if(fields, [name](const WebField& field) { return field.name == name; });
    return found != fields.end() ? &*found : nullptr;
}

// A held row wins even when its value is an empty string; the default serves for a missing row,
// and a name in neither place gives an empty string.
std::string web_value(const NameValues& rows, std::string_view name) {
    const auto held = rows.find(name);
    if (held != rows.end()) {
        return held->second;
    }
    const WebField* field = find_web_field(name);
    return std::string(field != nullptr ? field->default_value : "");
}

}  // namespace yy
