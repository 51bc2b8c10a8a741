#pragma once
#include "qr/fatal_report.h"

class QWidget;

namespace yy {

// Shows the error box of the report. The program goes on: a text typed into a tool window must
// never end it, which would stop every monitor without saving.
void report_fatal(QWidget* parent, const qr::FatalReport& report);

}  // namespace yy
