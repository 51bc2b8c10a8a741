#include "ui/theme/theme_switcher.h"

#include <QAbstractButton>
#include <QWidget>

#include "ui/theme/apply_theme.h"
#include "ui/theme/theme_pictures.h"

namespace yy {

ThemeSwitcher::ThemeSwitcher(QWidget* main_window, ThemeSwitchHooks hooks)
    : QObject(main_window),
      main_window_(main_window),
      gray_black_radio_(
          main_window->findChild<QAbstractButton*>(QStringLiteral("单选框_灰黑主题"))),
      black_orange_radio_(
          main_window->findChild<QAbstractButton*>(QStringLiteral("单选框_黑橙主题"))),
      hooks_(std::move(hooks)) {
    pause_.setSingleShot(true);
    pause_.setTimerType(Qt::PreciseTimer);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, main_window_, &QWidget::show);
    if (auto* toggle =
            main_window->findChild<QAbstractButton*>(QStringLiteral("超级按钮_主题切换"))) {
        connect(toggle, &QAbstractButton::clicked, this, &ThemeSwitcher::toggle);
    }
    show_preview(gray_black_radio_, ThemeId::gray_black);
    show_preview(black_orange_radio_, ThemeId::black_orange);
    if (gray_black_radio_ != nullptr) {
        connect(gray_black_radio_, &QAbstractButton::clicked, this,
                [this] { switch_by_radio(ThemeId::gray_black); });
    }
    if (black_orange_radio_ != nullptr) {
        connect(black_orange_radio_, &QAbstractButton::clicked, this,
                [this] { switch_by_radio(ThemeId::black_orange); });
    }
}

void ThemeSwitcher::show_preview(QAbstractButton* radio, ThemeId theme) {
    if (radio != nullptr) {
        const QPixmap preview = theme_preview(theme);
        radio->setIcon(preview);
        radio->setIconSize(preview.deviceIndependentSize().toSize());
    }
}

void ThemeSwitcher::apply_stored(int stored_theme_id) {
    apply(theme_from_stored(stored_theme_id));
}

void ThemeSwitcher::switch_by_radio(ThemeId theme) {
    if (current_theme() != theme) {
        hide_and_apply(theme);
    }
}

void ThemeSwitcher::toggle() {
    if (hooks_.close_secondary_windows) {
        hooks_.close_secondary_windows();
    }
    hide_and_apply(current_theme() == ThemeId::gray_black ? ThemeId::black_orange
                                                          : ThemeId::gray_black);
}

// The radios are exclusive: check the chosen one before unchecking the other.
void ThemeSwitcher::select_radio(ThemeId theme) {
    QAbstractButton* chosen =
        theme == ThemeId::gray_black ? gray_black_radio_ : black_orange_radio_;
    QAbstractButton* other = theme == ThemeId::gray_black ? black_orange_radio_ : gray_black_radio_;
    if (chosen != nullptr) {
        chosen->setChecked(true);
    }
    if (other != nullptr) {
        other->setChecked(false);
    }
}

void ThemeSwitcher::apply(ThemeId theme) {
    select_radio(theme);
    apply_theme(main_window_, theme);
    if (hooks_.store_theme) {
        hooks_.store_theme(theme);
    }
}

// The pause runs on the event loop, so the program goes on working while the window is hidden.
void ThemeSwitcher::hide_and_apply(ThemeId theme) {
    main_window_->hide();
    apply(theme);
    pause_.start();
}

}  // namespace yy
