#include "ui/frame/window_options.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "desktop/edge_hide.h"
#include "platform/kept_on_top.h"

namespace yy {

WindowOptions::WindowOptions(QWidget* window, QCheckBox* always_on_top, QCheckBox* edge_hide)
    : QObject(window), window_(window) {
    timer_.setObjectName(QStringLiteral("时钟_贴边隐藏"));
    timer_.setInterval(kEdgeHidePeriodMs);
    connect(&timer_, &QTimer::timeout, this, &WindowOptions::edge_hide_tick);
    window_->installEventFilter(this);
    connect(always_on_top, &QAbstractButton::toggled, this, &WindowOptions::set_always_on_top);
    connect(edge_hide, &QAbstractButton::toggled, this, &WindowOptions::set_edge_hide);
    set_always_on_top(always_on_top->isChecked());
    set_edge_hide(edge_hide->isChecked());
}

// Where the window manager is asked (X11), the window keeps its native window, made before the
// flag so that Qt never remakes it for one; elsewhere changing the flag takes the window off the
// screen, and a shown window is shown again.
void WindowOptions::set_always_on_top(bool on) {
    Qt::WindowFlags flags = window_->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window_->winId();
    if (keep_on_top(*window_->windowHandle(), on)) {
        window_->overrideWindowFlags(flags);
        return;
    }
    const bool visible = window_->isVisible();
    window_->setWindowFlags(flags);
    if (visible) {
        window_->show();
    }
}

// The manager drops the state of a window hidden: it goes with the window into each map.
bool WindowOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous() &&
        window_->windowHandle() != nullptr) {
        keep_on_top(*window_->windowHandle(),
                    window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    return false;
}

void WindowOptions::set_edge_hide(bool on) {
    if (on) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void WindowOptions::edge_hide_tick() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect frame = window_->frameGeometry();
    const QRect whole = screen->geometry();
    const QPoint mouse = QCursor::pos();
    const EdgeHide::Place place = EdgeHide::tick({.window = {frame.left(), frame.top()},
                                                  .width = frame.width(),
                                                  .height = frame.height(),
                                                  .screen_width = whole.width(),
                                                  .screen_height = whole.height(),
                                                  .mouse_x = mouse.x(),
                                                  .mouse_y = mouse.y()});
    if (place.left != frame.left() || place.top != frame.top()) {
        window_->move(place.left, place.top);
    }
}

}  // namespace yy
