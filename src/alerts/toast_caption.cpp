#include "toast_caption.h"

#include "core/gbk.h"

namespace yy {

std::string toast_caption(std::string_view title, int seconds) {
    const double fill = 55.0 - 1.5 * static_cast<double>(gbk_byte_length(title));
    const auto blanks = fill > 0 ? static_cast<std::size_t>(fill) : 0;
    return std::string(title) + std::string(blanks, ' ') + std::to_string(seconds) + "秒关闭";
}

}  // namespace yy
