/*
 * Builds the page by passing itself as parent to its three parts, in the order the header declares
 * them.
 */
#include "ui/monitor/monitor_page.h"

#include "ui/monitor/board_stack.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"

namespace yy {

MonitorPage::MonitorPage(QWidget* parent)
    : QWidget(parent),
      boards_(new BoardStack(this)),
      menu_(new MonitorMenu(this)),
      bottom_bar_(new MonitorBottomBar(this)) {
    setAccessibleName(QStringLiteral("监控页面"));
}

}  // namespace yy
