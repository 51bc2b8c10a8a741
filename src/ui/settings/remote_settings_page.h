#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace yy {

// Settings page 4 (远程设置): the document address and the read interval. Only stored; reading
// the document is not built yet, and the page's note says so.
class RemoteSettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit RemoteSettingsPage(QWidget* parent);

    QLineEdit* address_box() const { return address_; }
    QLineEdit* interval_box() const { return interval_; }
    QPushButton* save_button() const { return save_; }

  private:
    QLineEdit* address_;
    QLineEdit* interval_;
    QPushButton* save_;
};

}  // namespace yy
