/*
 * Declares a page that hands out its controls through accessors, so that other code can bind them
 * to settings.
 */
#pragma once
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace yy {

// Settings page 0 (程序设置): the boss key and quick-close boxes and the window options.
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

  private:
    // These pointers have no initialisers: a control added here must be created in the constructor
    // before its accessor is used.
    QLineEdit* boss_key_;
    QLineEdit* quick_close_;
    QCheckBox* always_on_top_;
    QCheckBox* edge_hide_;
    QCheckBox* boss_key_silent_;
    QCheckBox* merge_same_deals_;
};

}  // namespace yy
