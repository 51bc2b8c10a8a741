#pragma once
#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace yy {

// The update window: hidden from the start of the program, shown with the release notes when
// the maker's server names another version.
class UpdateWindow : public QWidget {
    Q_OBJECT

  public:
    explicit UpdateWindow(QWidget* parent = nullptr);

    // The notes into 编辑框_更新说明, the caption with the program's version, and show.
    void offer(const std::string& notes);

    QPlainTextEdit* notes_box() const { return notes_; }
    QPushButton* update_button() const { return update_; }

  signals:
    // 立即更新 was clicked.
    void update_now_requested();
    // The close box was pressed; the window stays until the program decides.
    void close_requested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QPlainTextEdit* notes_;
    QPushButton* update_;
};

}  // namespace yy
