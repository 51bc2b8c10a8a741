#include "ui/toast/toast_window.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "alerts/toast_caption.h"
#include "platform/window_place.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/url_opener.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                                   Qt::WindowDoesNotAcceptFocus | Qt::MSWindowsFixedSizeDialogHint;

QFont toast_font() {
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(14);
    return font;
}

// Texts come from outside: never read as rich text.
QLabel* text_label(QWidget* parent, const QString& name, const std::string& text, QRect place) {
    QLabel* label = make_label(parent, name, QString(), place);
    label->setTextFormat(Qt::PlainText);
    label->setText(qtext(text));
    label->setFont(toast_font());
    return label;
}

// The toast's outer top-left corner: 300 + 3 from the right edge of the whole primary screen,
// 200 + 35 from its bottom.
QPoint place_on_screen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() + screen.width() - ToastWindow::kOuterSize.width() - 3,
            screen.y() + screen.height() - ToastWindow::kOuterSize.height() - 35};
}

}  // namespace

ToastWindow::ToastWindow(const ToastRequest& request)
    : QWidget(nullptr, kFlags),
      title_(request.title),
      link_(qtext(request.link)),
      countdown_(request.stay_seconds),
      place_(place_on_screen()) {
    setObjectName(QStringLiteral("弹窗_新线报"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing a toast never ends the program
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(qtext(toast_caption(request.title, request.stay_seconds)));
    build_body(request);
    fit_outer_size();
    // Moved, the window's frame goes there: the manager puts its frame's top-left corner at
    // the point asked.
    move(place_);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(ToastCountdown::kTickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ToastWindow::tick);
}

void ToastWindow::build_body(const ToastRequest& request) {
    QLabel* line1 =
        text_label(this, QStringLiteral("透明标签_弹窗内容"), request.line1, {13, 13, 276, 60});
    line1->setWordWrap(true);
    line1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_label(this, QStringLiteral("透明标签_弹窗时间"), request.line2, {13, 115, 272, 20})
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    make_separator(this, {0, 149, 305, 1})->setStyleSheet(QStringLiteral("background: #c8c8c8;"));
    QPushButton* strip = make_caption_button(this, QStringLiteral("超级按钮_点击查看"),
                                             QStringLiteral("点击查看"), {0, 150, 300, 25});
    strip->setFont(toast_font());
    connect(strip, &QPushButton::clicked, this, &ToastWindow::open_link);
}

// The outer size includes the title bar and border, which are known once the window is shown.
void ToastWindow::fit_outer_size() {
    setFixedSize(kOuterSize.shrunkBy(frame_margins()));
}

// The manager's frame shows in where it put the window: it lies with its top-left corner at the
// place asked, so the window's offset from there is the frame's left border and title bar; the
// right and bottom borders are taken as wide as the left one. Qt's own frame margins serve only
// where the display server cannot tell where the window is: some managers (Weston's for X11
// programs) tell Qt nothing, or a frame with an invisible shadow of 32 pixels around it.
QMargins ToastWindow::frame_margins() {
    if (windowHandle() == nullptr) {
        return {};
    }
    if (!seen_margins_.isNull()) {
        return seen_margins_;
    }
    const auto client = isVisible() ? client_position_on_screen(*windowHandle()) : std::nullopt;
    if (!client) {
        return windowHandle()->frameMargins();
    }
    if (const QPoint offset = *client - place_; offset.x() >= 0 && offset.y() > 0) {
        seen_margins_ = QMargins(offset.x(), offset.y(), offset.x(), offset.x());
    }
    return seen_margins_;
}

void ToastWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fit_outer_size();
    timer_.start();
}

void ToastWindow::tick() {
    fit_outer_size();
    switch (countdown_.tick(mouse_over())) {
        case ToastTick::kClose:
            close();
            break;
        case ToastTick::kRecaption:
            setWindowTitle(qtext(toast_caption(title_, countdown_.seconds_left())));
            break;
        case ToastTick::kNone:
            break;
    }
}

// The title bar that shows the countdown belongs to the toast too. Qt finds windows by their
// client area only, so a point on the frame is looked up at the nearest client point: toasts lie
// exactly on top of each other, and only the one in front counts.
bool ToastWindow::mouse_over() const {
    const QPoint at = QCursor::pos();
    if (!frameGeometry().contains(at)) {
        return false;
    }
    const QRect client = geometry();
    const QPoint inside(std::clamp(at.x(), client.left(), client.right()),
                        std::clamp(at.y(), client.top(), client.bottom()));
    return QApplication::topLevelAt(inside) == this;
}

// Only http and https links are opened; the toast closes either way.
void ToastWindow::open_link() {
    open_web_link(link_);
    close();
}

}  // namespace yy
