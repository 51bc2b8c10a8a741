#include "ui/custom/custom_boards.h"

#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "store/settings_model.h"
#include "ui/custom/custom_panel.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_layout.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/board_stack.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr int kButtonPitch = 41;
constexpr int kMenuWidth = 139;
constexpr int kMenuHeight = 473;

}  // namespace

CustomBoards::CustomBoards(MainWindow& window, SettingsModel& model)
    : QObject(&window), window_(window), model_(model) {
    QWidget* page = window_.monitor()->menu()->custom_page();
    auto* scroll = new QScrollArea(page);
    scroll->setGeometry(0, 0, kMenuWidth, kMenuHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menu_list_ = new QWidget(scroll);
    manage_ = make_caption_button(menu_list_, QStringLiteral("超级按钮_自定义来源"),
                                  QStringLiteral("自定义来源"), {0, 0, 140, 40});
    manage_->setToolTip(QStringLiteral("添加、修改、复制、删除、导入、导出自定义来源"));
    make_separator(menu_list_, {0, 40, 140, 1});
    scroll->setWidget(menu_list_);
    connect(manage_, &QPushButton::clicked, this, &CustomBoards::manage_clicked);
    follow(model_.snapshot());
    place_buttons();
    // A change may come from another thread (a start raising an interval does not, but nothing
    // forbids it); the boards follow on the UI thread.
    subscription_ = model_.subscribe([this](const AppSettings& settings) {
        QMetaObject::invokeMethod(
            this,
            [this, sources = settings.custom_sources] {
                AppSettings shown;
                shown.custom_sources = sources;
                follow(shown);
            },
            Qt::AutoConnection);
    });
}

CustomBoards::~CustomBoards() {
    model_.unsubscribe(subscription_);
}

std::vector<std::string> CustomBoards::names() const {
    return order_;
}

PostListView* CustomBoards::list(const std::string& name) const {
    const auto board = boards_.find(name);
    return board == boards_.end() ? nullptr : board->second.list;
}

CustomPanel* CustomBoards::panel(const std::string& name) const {
    const auto board = boards_.find(name);
    return board == boards_.end() ? nullptr : board->second.panel;
}

QPushButton* CustomBoards::menu_button(const std::string& name) const {
    const auto board = boards_.find(name);
    return board == boards_.end() ? nullptr : board->second.button;
}

void CustomBoards::show_board(const std::string& name) {
    if (const auto board = boards_.find(name); board != boards_.end()) {
        window_.show_custom_board(board->second.page, qtext(name));
    }
}

void CustomBoards::follow(const AppSettings& settings) {
    std::vector<std::string> order;
    bool added = false;
    for (const CustomSource& source : settings.custom_sources) {
        order.push_back(source.name);
        if (!boards_.contains(source.name)) {
            add_board(source);
            added = true;
        }
        boards_.at(source.name).panel->show_source(source);
    }
    for (const std::string& name : order_) {
        if (std::find(order.begin(), order.end(), name) == order.end()) {
            remove_board(name);
        }
    }
    if (order != order_) {
        order_ = std::move(order);
        place_buttons();
    }
    // A new board takes the theme's colours as the rest of the window has them.
    if (added) {
        window_.apply_theme(window_.theme());
    }
}

void CustomBoards::add_board(const CustomSource& source) {
    const QString name = qtext(source.name);
    BoardStack* stack = window_.monitor()->boards();
    auto* page = new QWidget(stack);
    page->setAccessibleName(name);
    auto* list = new PostListView(custom_list_layout(name), page);
    list->setGeometry(-6, 0, 735, 444);
    auto* panel = new CustomPanel(source, page);
    panel->setGeometry(1, 452, 725, 80);
    stack->addWidget(page);
    QPushButton* button = make_caption_button(menu_list_, QStringLiteral("超级按钮_") + name,
                                              QString(), {0, 0, 140, 40});
    show_fitted(button, name);
    button->show();
    boards_.emplace(source.name, Board{button, page, list, panel});
    connect(button, &QPushButton::clicked, this, [this, key = source.name] { show_board(key); });
    connect(panel->start_button(), &QPushButton::clicked, this,
            [this, name] { emit start_clicked(name); });
    connect(panel, &CustomPanel::edited, this,
            [this, key = source.name](const CustomPanel::Edit& change) { edit(key, change); });
    window_.connect_list(list);
}

void CustomBoards::remove_board(const std::string& name) {
    const auto board = boards_.find(name);
    if (board == boards_.end()) {
        return;
    }
    if (window_.monitor()->boards()->currentWidget() == board->second.page) {
        window_.select_board(0);
    }
    delete board->second.button;
    delete board->second.page;
    boards_.erase(board);
}

void CustomBoards::place_buttons() {
    int slot = 1;
    for (const std::string& name : order_) {
        boards_.at(name).button->setGeometry(0, slot * kButtonPitch, 140, 40);
        ++slot;
    }
    menu_list_->resize(140, slot * kButtonPitch);
}

void CustomBoards::edit(const std::string& name, const std::function<void(CustomSource&)>& change) {
    model_.update([&name, &change](AppSettings& settings) {
        for (CustomSource& source : settings.custom_sources) {
            if (source.name == name) {
                change(source);
            }
        }
    });
}

}  // namespace yy
