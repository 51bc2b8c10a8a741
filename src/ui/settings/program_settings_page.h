#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace yy {

class WebAccessBox;

// Settings page 0 (程序设置): the boss key and quick-close boxes and the window options, and
// what of them the desktop session cannot give.
class ProgramSettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit ProgramSettingsPage(QWidget* parent);

    QLineEdit* boss_key_box() const { return boss_key_; }
    QLineEdit* quick_close_box() const { return quick_close_; }
    QCheckBox* always_on_top_box() const { return always_on_top_; }
    QCheckBox* edge_hide_box() const { return edge_hide_; }
    QCheckBox* boss_key_silent_box() const { return boss_key_silent_; }
    QCheckBox* merge_same_deals_box() const { return merge_same_deals_; }
    QLabel* desktop_limits_label() const { return desktop_limits_; }
    WebAccessBox* web_access() const { return web_access_; }

    // The desktop's limits, a line each; "" hides the text.
    void show_desktop_limits(const QString& text);

  private:
    QLineEdit* boss_key_;
    QLineEdit* quick_close_;
    QCheckBox* always_on_top_;
    QCheckBox* edge_hide_;
    QCheckBox* boss_key_silent_;
    QCheckBox* merge_same_deals_;
    QLabel* desktop_limits_;
    WebAccessBox* web_access_;
};

}  // namespace yy
