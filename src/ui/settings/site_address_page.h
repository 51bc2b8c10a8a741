#pragma once
#include <QWidget>
#include <map>
#include <string>

class QLineEdit;
class QPushButton;

namespace yy {

// 来源地址: the base address of each built-in site (论坛地址 for the six forum boards, g地址 ...
// m地址, sbg地址), each with its 恢复默认 button, and the button that keeps them.
class SiteAddressPage : public QWidget {
    Q_OBJECT

  public:
    explicit SiteAddressPage(QWidget* parent);

    QLineEdit* address_box(const std::string& field) const { return rows_.at(field).box; }
    QPushButton* restore_button(const std::string& field) const { return rows_.at(field).restore; }
    QPushButton* save_button() const { return save_; }

  private:
    struct Row {
        QLineEdit* box;
        QPushButton* restore;
    };

    std::map<std::string, Row, std::less<>> rows_;
    QPushButton* save_;
};

}  // namespace yy
