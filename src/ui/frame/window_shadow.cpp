#include "ui/frame/window_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/compositing.h"
#include "platform/window_place.h"
#include "platform/window_stacking.h"

namespace yy {

namespace {

// A window the window manager leaves alone: no frame or title bar from any manager, no place of
// its own to look for when its window is shown again, and, since no frame holds it, its empty
// input shape lets every click through to what lies below. It is stacked right below its
// window by hand.
class ShadowWindow : public QWidget {
  public:
    ShadowWindow(QWidget* target, int size, QColor colour)
        : QWidget(target, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                              Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                              Qt::NoDropShadowWindowHint),
          size_(size),
          colour_(colour) {
        setObjectName(QStringLiteral("窗口阴影"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QSize inner = size() - QSize(2 * size_, 2 * size_);
        painter.drawImage(0, 0, shadow_picture(inner, size_, colour_));
    }

  private:
    int size_;
    QColor colour_;
};

// Watches the target and keeps its shadow in step with it.
class ShadowFollower : public QObject {
  public:
    ShadowFollower(QWidget* target, int size, QColor colour)
        : QObject(target), target_(target), size_(size), colour_(colour) {
        target->installEventFilter(this);
        // A window already shown loses or regains its shadow as the compositing manager goes or
        // comes: without one the ring would be an opaque frame.
        connect(&CompositingWatch::instance(), &CompositingWatch::changed, this, [this] {
            create_or_drop();
            follow();
        });
        // The manager raises a dialog's owner with it, over the dialog's shadow, and hides the
        // frames of another desktop's windows.
        connect(&StackingWatch::instance(), &StackingWatch::restacked, this,
                &ShadowFollower::follow);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_) {
            switch (event->type()) {
                case QEvent::Show:
                    create_or_drop();
                    follow();
                    break;
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::WindowStateChange:
                // The window manager adds its frame after the window is shown, without a move.
                case QEvent::WindowActivate:
                case QEvent::Paint:
                    follow();
                    break;
                case QEvent::Hide:
                    if (shadow_) {
                        shadow_->hide();
                    }
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The compositing manager may have come or gone since the last show. Where the window's
    // frame cannot be found, a shadow would stand apart from it.
    void create_or_drop() {
        const bool fits = desktop_composites() && window_places_known();
        if (fits && !shadow_) {
            shadow_ = new ShadowWindow(target_, size_, colour_);
        } else if (!fits && shadow_) {
            delete shadow_;
        }
    }

    void follow() {
        if (!shadow_) {
            return;
        }
        if (!target_->isVisible() || target_->isMinimized() || target_->isMaximized() ||
            target_->isFullScreen() || !shown_on_screen(*target_->windowHandle())) {
            shadow_->hide();
            return;
        }
        const QRect frame = target_->frameGeometry();
        shadow_->setGeometry(frame.adjusted(-size_, -size_, size_, size_));
        shadow_->show();
        stack_below(*shadow_->windowHandle(), *target_->windowHandle());
    }

    QWidget* target_;
    int size_;
    QColor colour_;
    QPointer<ShadowWindow> shadow_;
};

}  // namespace

QImage shadow_picture(QSize window_size, int size, QColor colour) {
    QImage picture(window_size + QSize(2 * size, 2 * size), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The ring a pixel lies on is its distance from the nearest outer edge, plus one.
            const int ring = std::min({x, y, width - 1 - x, height - 1 - y}) + 1;
            if (ring <= size) {
                picture.setPixel(x, y,
                                 qRgba(colour.red(), colour.green(), colour.blue(),
                                       shadow_ring_alpha(size, ring)));
            }
        }
    }
    return picture;
}

void attach_shadow(QWidget* window, int size, QColor colour) {
    new ShadowFollower(window, size, colour);
}

}  // namespace yy
