#pragma once
#include <QFrame>
#include <QList>

class QPushButton;

namespace yy {

// 外形框_工具栏: the eight picture buttons down the left side.
class ToolBar : public QFrame {
    Q_OBJECT

  public:
    explicit ToolBar(QWidget* parent);

    QPushButton* settings_button() const { return settings_; }
    QPushButton* qr_tool_button() const { return qr_tool_; }
    QPushButton* help_button() const { return help_; }
    QPushButton* site_button() const { return site_; }
    QPushButton* qq_group_button() const { return qq_group_; }
    QPushButton* run_log_button() const { return run_log_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* exit_button() const { return exit_; }
    // All eight, top to bottom.
    QList<QPushButton*> picture_buttons() const {
        return {settings_, qr_tool_, help_, site_, qq_group_, run_log_, save_, exit_};
    }

  private:
    QPushButton* settings_;
    QPushButton* qr_tool_;
    QPushButton* help_;
    QPushButton* site_;
    QPushButton* qq_group_;
    QPushButton* run_log_;
    QPushButton* save_;
    QPushButton* exit_;
};

}  // namespace yy
