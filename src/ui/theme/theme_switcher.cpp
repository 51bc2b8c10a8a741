#include "ui/theme/theme_switcher.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>

#include "ui/frame/main_window.h"
#include "ui/frame/top_strip.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/theme_settings_page.h"
#include "ui/theme/theme_pictures.h"

namespace yy {

ThemeSwitcher::ThemeSwitcher(MainWindow& window, ThemeSwitchHooks hooks)
    : QObject(&window),
      window_(window),
      gray_black_radio_(window.settings()->theme()->gray_black_radio()),
      black_orange_radio_(window.settings()->theme()->black_orange_radio()),
      hooks_(std::move(hooks)) {
    pause_.setSingleShot(true);
    pause_.setTimerType(Qt::PreciseTimer);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, &window_, &QWidget::show);
    connect(window.top_strip()->theme_toggle(), &QAbstractButton::clicked, this,
            &ThemeSwitcher::toggle);
    show_preview(gray_black_radio_, ThemeId::gray_black);
    show_preview(black_orange_radio_, ThemeId::black_orange);
    connect(gray_black_radio_, &QAbstractButton::clicked, this,
            [this] { switch_by_radio(ThemeId::gray_black); });
    connect(black_orange_radio_, &QAbstractButton::clicked, this,
            [this] { switch_by_radio(ThemeId::black_orange); });
}

void ThemeSwitcher::show_preview(QAbstractButton* radio, ThemeId theme) {
    const QPixmap preview = theme_preview(theme);
    radio->setIcon(preview);
    radio->setIconSize(preview.deviceIndependentSize().toSize());
}

void ThemeSwitcher::apply_stored(int stored_theme_id) {
    apply(theme_from_stored(stored_theme_id));
}

void ThemeSwitcher::switch_by_radio(ThemeId theme) {
    if (window_.theme() != theme) {
        hide_and_apply(theme);
    }
}

void ThemeSwitcher::toggle() {
    if (hooks_.close_secondary_windows) {
        hooks_.close_secondary_windows();
    }
    hide_and_apply(window_.theme() == ThemeId::gray_black ? ThemeId::black_orange
                                                          : ThemeId::gray_black);
}

// The radios are exclusive: check the chosen one before unchecking the other.
void ThemeSwitcher::select_radio(ThemeId theme) {
    QAbstractButton* chosen =
        theme == ThemeId::gray_black ? gray_black_radio_ : black_orange_radio_;
    QAbstractButton* other = theme == ThemeId::gray_black ? black_orange_radio_ : gray_black_radio_;
    chosen->setChecked(true);
    other->setChecked(false);
}

void ThemeSwitcher::apply(ThemeId theme) {
    select_radio(theme);
    window_.apply_theme(theme);
    if (hooks_.store_theme) {
        hooks_.store_theme(theme);
    }
}

// The pause runs on the event loop, so the program goes on working while the window is hidden.
void ThemeSwitcher::hide_and_apply(ThemeId theme) {
    window_.hide();
    apply(theme);
    pause_.start();
}

}  // namespace yy
