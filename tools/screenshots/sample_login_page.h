#pragma once
#include <QUrl>

class QWidget;

namespace yy::screenshots {

// A stand-in for the forum's QQ-scan login page, served by this tool as a data: address, so the
// login page's picture shows a page without reaching the forum.
QUrl sample_login_page();

// Waits until the browser in the window has loaded its page and drawn it.
void wait_for_browser(QWidget* window);

}  // namespace yy::screenshots
