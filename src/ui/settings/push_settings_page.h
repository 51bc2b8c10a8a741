#pragma once
#include <QWidget>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yy {

// Settings page 5 (推送设置): per phone push channel its switch ("选择框_推送_bark"), its fields
// ("编辑框_推送_bark.key", keys masked like the mail authorisation code), a "测试推送" button
// ("按钮_测试推送_bark") and the answer of the last test ("透明标签_测试推送_bark"). Each
// source's choice to push sits in its board panel.
class PushSettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit PushSettingsPage(QWidget* parent);

    QCheckBox* switch_box(const QString& channel) const { return switches_.at(channel); }
    QLineEdit* field_box(const QString& field) const { return fields_.at(field); }
    QPushButton* test_button(const QString& channel) const { return tests_.at(channel); }
    QLabel* test_answer(const QString& channel) const { return answers_.at(channel); }

    const std::map<QString, QCheckBox*>& switches() const { return switches_; }
    const std::map<QString, QLineEdit*>& fields() const { return fields_; }

  private:
    std::map<QString, QCheckBox*> switches_;
    std::map<QString, QLineEdit*> fields_;
    std::map<QString, QPushButton*> tests_;
    std::map<QString, QLabel*> answers_;
};

}  // namespace yy
