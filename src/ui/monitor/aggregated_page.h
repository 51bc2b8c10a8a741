#pragma once
#include <QWidget>

class QPushButton;

namespace yy {

class PostListView;

// Page 2 (聚合页面): the aggregated list with its clear and one-key buttons.
class AggregatedPage : public QWidget {
    Q_OBJECT

  public:
    explicit AggregatedPage(QWidget* parent);

    PostListView* list() const { return list_; }
    QPushButton* all_button() const { return all_; }
    QPushButton* clear_button() const { return clear_; }

  private:
    PostListView* list_;
    QPushButton* all_;
    QPushButton* clear_;
};

}  // namespace yy
