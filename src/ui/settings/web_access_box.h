#pragma once
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace yy {

// 网页访问 on the 程序设置 page: the switch, the address and a new password for the web page,
// stored by its own 保存 button, and a line saying where the page is served or why not.
class WebAccessBox : public QObject {
    Q_OBJECT

  public:
    // Places its controls on `page` from the top edge `top` down.
    WebAccessBox(QWidget* page, int top);

    QCheckBox* on_box() const { return on_; }
    QLineEdit* address_box() const { return address_; }
    QLineEdit* password_box() const { return password_; }
    QPushButton* save_button() const { return save_; }
    QLabel* state_label() const { return state_; }

    void show_state(const QString& text);

  private:
    QCheckBox* on_;
    QLineEdit* address_;
    QLineEdit* password_;
    QPushButton* save_;
    QLabel* state_;
};

}  // namespace yy
