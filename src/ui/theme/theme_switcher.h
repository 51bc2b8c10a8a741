#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "ui/theme/theme_id.h"

class QAbstractButton;

namespace yy {

class MainWindow;

struct ThemeSwitchHooks {
    // Hides and destroys QrToolWindow and RunLogWindow if they exist; the toggle calls it first.
    std::function<void()> close_secondary_windows;
    // Keeps the theme in the settings model, so the next save writes it as 主题ID.
    std::function<void(ThemeId)> store_theme;
};

// Switches the main window between the two themes: the top strip's toggle and the 皮肤设置
// page's radios are wired here; the radios get their preview pictures. A switch hides the
// window, applies the theme and shows the window again after a pause.
class ThemeSwitcher : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPauseMs = 1200;

    ThemeSwitcher(MainWindow& window, ThemeSwitchHooks hooks);

    // At start: 1 is 灰黑主题, any other stored 主题ID is 黑橙主题.
    void apply_stored(int stored_theme_id);
    void switch_by_radio(ThemeId theme);
    void toggle();
    // True while the window is hidden for the pause.
    bool switching() const { return pause_.isActive(); }

  private:
    static void show_preview(QAbstractButton* radio, ThemeId theme);
    void select_radio(ThemeId theme);
    void apply(ThemeId theme);
    void hide_and_apply(ThemeId theme);

    MainWindow& window_;
    QAbstractButton* gray_black_radio_;
    QAbstractButton* black_orange_radio_;
    ThemeSwitchHooks hooks_;
    QTimer pause_;
};

}  // namespace yy
