#include "ui/tools/qr_error_box.h"

#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

void show_qr_error(QWidget* parent, const qr::EncodeError& report) {
    MessageBox::error(parent, qtext(qr::error_title()), qtext(qr::error_text(report)));
}

}  // namespace yy
