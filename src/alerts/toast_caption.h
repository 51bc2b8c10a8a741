#pragma once
#include <string>
#include <string_view>

namespace yy {

// The toast's title bar: the title, a run of blanks that pushes the countdown towards the right
// end (55 - 1.5 x the title's GBK bytes, truncated toward zero), the seconds and "秒关闭".
std::string toast_caption(std::string_view title, int seconds);

}  // namespace yy
