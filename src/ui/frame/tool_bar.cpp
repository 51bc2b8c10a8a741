#include "ui/frame/tool_bar.h"

#include <QPushButton>

#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

QPushButton* tool(QWidget* parent, const QString& name, const QString& tip, int y) {
    return make_picture_button(parent, name, tip, {8, y, 24, 24});
}

}  // namespace

ToolBar::ToolBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("外形框_工具栏"));
    setFrameShape(QFrame::Box);
    setGeometry(-1, 35, 41, 570);
    settings_ = tool(this, QStringLiteral("超级按钮_设置"), QStringLiteral("程序设置"), 10);
    qr_tool_ =
        tool(this, QStringLiteral("超级按钮_二维码工具"), QStringLiteral("二维码生成工具"), 50);
    help_ = tool(this, QStringLiteral("超级按钮_工具栏帮助文档"), QStringLiteral("帮助文档"), 90);
    site_ = tool(this, QStringLiteral("超级按钮_官网网址"), QStringLiteral("拾贝阁官网"), 130);
    qq_group_ = tool(this, QStringLiteral("超级按钮_官方QQ群"), QStringLiteral("官方QQ群"), 170);
    run_log_ =
        tool(this, QStringLiteral("超级按钮_查看运行日志"), QStringLiteral("查看运行日志"), 210);
    save_ = tool(this, QStringLiteral("超级按钮_保存配置"), QStringLiteral("保存程序配置"), 250);
    exit_ =
        make_picture_button(this, QStringLiteral("超级按钮_退出程序"), QString(), {9, 543, 24, 24});
}

}  // namespace yy
