/*
 * Shows pressed keys as hotkey text in a line edit. An event filter set on the box sees key events
 * before the box does, passes the held modifiers and key code to a HotkeyCapture, and writes the
 * resulting text back after both presses and releases.
 */
#include "ui/settings/hotkey_capture_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "desktop/hotkey_capture.h"
#include "ui/settings/qt_key_code.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

class CaptureFilter : public QObject {
  public:
    explicit CaptureFilter(QLineEdit* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return key(*static_cast<QKeyEvent*>(event));
            case QEvent::ContextMenu:
            case QEvent::MouseMove:
            case QEvent::MouseButtonDblClick:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }

  private:
    // Tab goes into the box like any key instead of moving the focus on.
    bool key(const QKeyEvent& event) {
        const int held = held_modifiers(event);
        const int code = logical_key(event);
        if (event.type() == QEvent::KeyPress) {
            capture_.press(held, code);
        } else {
            capture_.release(held, code);
        }
        box_->setText(qtext(capture_.text()));
        // Other keys go on to the line edit, which inserts nothing because it is read-only.
        return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    }

    QLineEdit* box_;
    HotkeyCapture capture_;
};

}  // namespace

void attach_capture(QLineEdit* box) {
    box->setReadOnly(true);
    // setText emits textChanged, so whatever is already connected to that signal receives this
    // text too.
    box->setText(QString::fromUtf8(HotkeyCapture::kNothing));
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new CaptureFilter(box));
}

}  // namespace yy
