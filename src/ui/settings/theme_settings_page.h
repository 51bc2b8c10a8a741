#pragma once
#include <QWidget>

class QRadioButton;

namespace yy {

// Settings page 1 (皮肤设置): one radio button with a preview picture per theme.
class ThemeSettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit ThemeSettingsPage(QWidget* parent);

    QRadioButton* gray_black_radio() const { return gray_black_; }
    QRadioButton* black_orange_radio() const { return black_orange_; }

  private:
    QRadioButton* gray_black_;
    QRadioButton* black_orange_;
};

}  // namespace yy
