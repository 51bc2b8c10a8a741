#include "ui/login_page.h"

#include <QTabWidget>

namespace yy {

LoginPage::LoginPage(QWidget* parent) : QWidget(parent), tabs_(new QTabWidget(this)) {
    setAccessibleName(QStringLiteral("赚吧登录"));
    tabs_->setObjectName(QStringLiteral("_高级选择夹_赚吧登录"));
    tabs_->setGeometry(0, 0, 885, 600);
    tabs_->addTab(new QWidget, QStringLiteral("扫码登录"));
    tabs_->addTab(new QWidget, QStringLiteral("Cookie登录"));
}

}  // namespace yy
