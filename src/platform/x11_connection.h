#pragma once
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace yy {

// Qt's own connection to the X server; null on another platform.
inline xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace yy
