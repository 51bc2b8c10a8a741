#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace yy {

// Internal text is UTF-8; QString only at the widget boundary.
inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace yy
