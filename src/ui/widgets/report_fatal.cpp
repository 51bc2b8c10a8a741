/*
 * Converts the title and text of a fatal report to QString and passes them to MessageBox::error().
 */
#include "ui/widgets/report_fatal.h"

#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

void report_fatal(QWidget* parent, const qr::FatalReport& report) {
    MessageBox::error(parent, qtext(qr::fatal_title()), qtext(qr::fatal_text(report)));
}

}  // namespace yy
