#pragma once
#include "qr/fatal_report.h"

class QWidget;

namespace yy {

// Shows the error box of the report and, once it is closed, ends the program at once: nothing
// is saved and nothing is asked.
[[noreturn]] void report_fatal(QWidget* parent, const qr::FatalReport& report);

}  // namespace yy
