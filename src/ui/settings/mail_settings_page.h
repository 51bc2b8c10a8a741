#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yy {

// Settings page 2 (邮箱设置): the sending QQ mailbox, the recipient, the test mail and the
// choice of health alerts.
class MailSettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit MailSettingsPage(QWidget* parent);

    QLineEdit* qq_number_box() const { return qq_number_; }
    QLineEdit* auth_code_box() const { return auth_code_; }
    QLineEdit* recipient_box() const { return recipient_; }
    QPushButton* test_mail_button() const { return test_mail_; }
    QPushButton* confirm_button() const { return confirm_; }
    QLabel* auth_code_link() const { return auth_code_link_; }
    QCheckBox* health_alert_box() const { return health_alert_; }

  signals:
    // The left mouse button went down on 点我获取授权码.
    void auth_code_link_pressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* qq_number_;
    QLineEdit* auth_code_;
    QLineEdit* recipient_;
    QPushButton* test_mail_;
    QPushButton* confirm_;
    QLabel* auth_code_link_;
    QCheckBox* health_alert_;
};

}  // namespace yy
