#pragma once
#include <QByteArray>

namespace yy {

// The browser engine's switches for the login browser, from the user's QTWEBENGINE_CHROMIUM_FLAGS:
// switches that would let another program drive the browser (remote debugging) or write its
// traffic, and with it the login's cookies, to a log are dropped; the others (GPU and sandbox
// work-arounds) stay, and the engine logs errors only. Set, these switches also keep the
// program's own arguments from reaching the engine.
QByteArray login_engine_flags(const QByteArray& user_flags);

}  // namespace yy
