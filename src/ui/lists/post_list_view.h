#pragma once
#include <QTreeWidget>
#include <string>
#include <vector>

#include "ui/lists/post_list_layout.h"

namespace yy {

// A report list of posts: column 0 is the row number, the last column the hidden link.
class PostListView : public QTreeWidget {
    Q_OBJECT

  public:
    PostListView(const PostListLayout& layout, QWidget* parent);

    // Appends a row at the end; `cells` are the columns after the row number.
    void append_row(const std::vector<std::string>& cells);
    void clear_rows();
    int selected_row() const;  // -1 when none is selected
    QString cell(int row, int column) const;
    int link_column() const { return link_column_; }

  signals:
    // The link of the selected row, on a double click and on a right click.
    void link_double_clicked(const QString& link);
    void link_right_clicked(const QString& link);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int link_column_;
};

}  // namespace yy
