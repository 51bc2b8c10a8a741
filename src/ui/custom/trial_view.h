#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "monitor/custom_source.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace yy {

// 试抓取: fetches a draft's page on a worker thread and shows what the source would find there
// — the posts (title, time, link), the HTTP status and size, the charset, or the reason it
// found nothing. The button is off while a trial runs. An answer is shown only where it was
// asked for: once the view is cleared (another source is picked), a trial still under way is
// dropped when it ends and the button is free at once.
class TrialView : public QWidget {
    Q_OBJECT

  public:
    // The draft to try; nothing when the form does not make a source (the reason is shown).
    using Draft = std::function<std::optional<CustomSource>()>;

    TrialView(Draft draft, QWidget* parent);

    QPushButton* try_button() const { return try_; }
    QLabel* summary() const { return summary_; }
    QTreeWidget* posts() const { return posts_; }

    void clear();

  signals:
    // A trial ended, its answer shown or, when the view was cleared meanwhile, dropped.
    void finished();

  private:
    void start();

    Draft draft_;
    // Counts the trials asked for and the clearings, so an answer knows whether it still belongs.
    int asked_ = 0;
    QPushButton* try_;
    QLabel* summary_;
    QTreeWidget* posts_;
};

}  // namespace yy
