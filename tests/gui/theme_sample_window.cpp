/*
 * Builds a fixed arrangement of named controls that theme tests can style and inspect. The
 * constructor does all the work: it nests the containers from the outside in and sends named
 * controls through one helper that sets parent, object name and geometry. The object names are
 * what the look-up by name relies on.
 */
#include "theme_sample_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "ui/picture_button.h"
#include "ui/theme_pictures.h"

namespace yy::test {

namespace {

// The parent takes ownership, and the rectangle is relative to it. Returning the widget in its own
// type lets a caller go on with calls such as setHeaderLabels or setChecked.
template <typename T>
T* place(T* widget, QWidget* parent, const QString& name, QRect rect) {
    widget->setParent(parent);
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

// The caption is the name without its first five characters, so 超级按钮_科学刀 shows 科学刀. Names passed
// here need a prefix of exactly that length.
QPushButton* caption_button(QWidget* parent, const QString& name, QRect rect) {
    auto* button = place(new QPushButton(name.mid(5)), parent, name, rect);
    button->setFlat(true);
    return button;
}

}  // namespace

ThemeSampleWindow::ThemeSampleWindow() {
    resize(925, 631);
    for (int i = 0; const QString& name : picture_button_names()) {
        // One button every 30 pixels, at y = 6, 36, 66 and so on. They end at x = 32, left of the
        // page stack that starts at 39.
        place(new PictureButton, this, name, {6, 6 + 30 * i++, 26, 24});
    }
    caption_button(this, QStringLiteral("超级按钮_程序首页"), {260, 0, 70, 30})->setCheckable(true);
    caption_button(this, QStringLiteral("超级按钮_监控页面"), {379, 0, 70, 30})->setCheckable(true);
    caption_button(this, QStringLiteral("超级按钮_敬请期待"), {769, 0, 150, 30});

    auto* pages =
        place(new QStackedWidget, this, QStringLiteral("_高级选择夹_底夹"), {39, 35, 880, 590});
    auto* page = new QWidget;
    pages->addWidget(page);
    auto* boards =
        place(new QStackedWidget, page, QStringLiteral("_高级选择夹_版块"), {7, 1, 400, 300});
    auto* board = new QWidget;
    boards->addWidget(board);
    auto* list =
        place(new QTreeWidget, board, QStringLiteral("超级列表框_科学刀"), {0, 0, 400, 200});
    list->setHeaderLabels({QStringLiteral("序列"), QStringLiteral("帖子标题")});
    auto* box = place(new QFrame, board, QStringLiteral("外形框_科学刀"), {0, 210, 400, 80});
    place(new QLabel(QStringLiteral("监控间隔")), box, QStringLiteral("透明标签_监控间隔_科学刀"),
          {8, 8, 120, 24});
    place(new QLineEdit(QStringLiteral("10")), box, QStringLiteral("编辑框_监控间隔_科学刀"),
          {130, 8, 48, 24});

    // The children are 139 wide in a frame of 141, which leaves one pixel free on each side for
    // its border. Button, separator and button follow without a gap at y = 1, 41 and 42.
    auto* menu =
        place(new QFrame, page, QStringLiteral("外形框_监控页右侧菜单"), {420, 0, 141, 300});
    caption_button(menu, QStringLiteral("超级按钮_科学刀"), {1, 1, 139, 40});
    place(new QFrame, menu, QStringLiteral("图片框_分隔线"), {1, 41, 139, 1});
    caption_button(menu, QStringLiteral("超级按钮_券妈妈"), {1, 42, 139, 40});

    auto* login =
        place(new QTabWidget, page, QStringLiteral("_高级选择夹_赚吧登录"), {600, 0, 260, 200});
    auto* cookie_page = new QWidget;
    // The first tab added becomes the current one, so the cookie page stays hidden until a test
    // selects it.
    login->addTab(new QWidget, QStringLiteral("扫码登录"));
    login->addTab(cookie_page, QStringLiteral("Cookie登录"));
    place(new QLineEdit(QStringLiteral("cookie")), cookie_page, QStringLiteral("编辑框_cookie"),
          {4, 4, 200, 30});

    place(new QLineEdit(QStringLiteral("Ctrl + Alt + C")), page, QStringLiteral("编辑框_老板键"),
          {600, 220, 200, 30});
    place(new QLabel(QStringLiteral("点我获取授权码")), page, QStringLiteral("透明标签_获取授权码"),
          {600, 260, 200, 24});
    // Both radio buttons share a parent and are therefore exclusive: checking the other one clears
    // this one.
    place(new QRadioButton(QStringLiteral("灰黑主题")), page, QStringLiteral("单选框_灰黑主题"),
          {15, 320, 330, 220})
        ->setChecked(true);
    place(new QRadioButton(QStringLiteral("黑橙主题")), page, QStringLiteral("单选框_黑橙主题"),
          {381, 320, 330, 220});
}

}  // namespace yy::test
