#pragma once
#include <QWidget>
#include <array>

#include "core/source_id.h"
#include "ui/monitor/board_stack.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace yy {

// Settings page 3 (自启设置): which sources start by themselves, and the start with the system.
class AutostartSettingsPage : public QWidget {
    Q_OBJECT

  public:
    // The select-all button's caption: 全部选择 while a click selects, 取消选择 while it clears.
    static QString select_all_caption(bool selects);
    explicit AutostartSettingsPage(QWidget* parent);

    QGroupBox* group() const { return group_; }
    QCheckBox* source_box(SourceId board) const { return boxes_[index_of(board)]; }
    QPushButton* select_all_button() const { return select_all_; }
    QPushButton* system_start_button() const { return system_start_; }

  private:
    QGroupBox* group_;
    std::array<QCheckBox*, kBoardCount> boxes_{};
    QPushButton* select_all_;
    QPushButton* system_start_;
};

}  // namespace yy
