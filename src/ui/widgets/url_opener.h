#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace yy {

// Opens an address with the desktop's default handler. Addresses come from outside (post
// links), so only http and https are ever handed on; anything else is dropped. Returns whether
// the address was handed on.
bool open_web_link(const QString& address);

// The maker's fixed feedback address, which may also be a mailto address (to a mailbox named in
// its path); otherwise as open_web_link.
bool open_feedback_link(const QString& address);

// Test hook: every address that would be opened goes to `hook` instead of the desktop. An empty
// hook restores the desktop.
void set_url_open_hook(std::function<void(const QUrl&)> hook);

}  // namespace yy
