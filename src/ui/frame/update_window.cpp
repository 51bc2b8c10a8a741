#include "ui/frame/update_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "build_settings.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent),
      notes_(new QPlainTextEdit(this)),
      update_(make_push_button(this, QStringLiteral("按钮_立即更新"), QStringLiteral("立即更新"),
                               {132, 195, 120, 40})) {
    setWindowTitle(QStringLiteral(" 更新检测 当前版本：") + qtext(build::kVersionText));
    setFixedSize(391, 269);
    // Centred on the screen from the start: the message box it owns while still hidden (no answer
    // at start) is placed over it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    notes_->setObjectName(QStringLiteral("编辑框_更新说明"));
    notes_->setGeometry(10, 10, 366, 180);
    notes_->setReadOnly(true);
    connect(update_, &QPushButton::clicked, this, &UpdateWindow::update_now_requested);
}

void UpdateWindow::offer(const std::string& notes) {
    // The page's line breaks are CR LF; the box breaks lines at LF alone.
    notes_->setPlainText(qtext(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setWindowTitle(QStringLiteral("更新检测 当前版本：") + qtext(build::kVersionText));
    show();
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit close_requested();
}

}  // namespace yy
