#pragma once
#include <QWidget>
#include <vector>

#include "store/journal_store.h"
#include "ui/theme/theme_id.h"

class QLineEdit;
class QMenu;
class QTreeWidget;

namespace yy {

// 运行日志: every record of the journal in a list, with copy, delete and clear on a right click.
// Takes the colours of the theme it is given and keeps them (the theme toggle closes it).
class RunLogWindow : public QWidget {
    Q_OBJECT
  public:
    RunLogWindow(JournalStore& journal, ThemeId theme, QWidget* parent = nullptr);

    void refill();
    // The menu commands, on the selected row.
    void copy_selected();
    void copy_all();
    void delete_selected();
    void clear_all();
    // 搜索记录: from now on only the rows that contain the search text show, also after a refill;
    // an empty text shows all. 全部记录复制 copies the rows shown.
    void search();

  private:
    void build_list();
    void apply_theme_colours(ThemeId theme);
    void show_menu(const QPoint& position);
    void apply_filter();
    int selected_row() const;

    JournalStore& journal_;
    std::vector<JournalRecord> records_;  // as listed, row k is records_[k]
    QLineEdit* search_box_;
    QTreeWidget* list_;
    QMenu* menu_;
    QString filter_;
};

}  // namespace yy
