#pragma once
#include "qr/encode_error.h"

class QWidget;

namespace yy {

// Shows why a QR code could not be made. The program goes on: a text typed into a tool window
// must never end it, which would stop every monitor without saving.
void show_qr_error(QWidget* parent, const qr::EncodeError& report);

}  // namespace yy
