#pragma once
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace yy {

// The strip above the pages: the theme toggle, the three page buttons (one selected at a time)
// and the page indicator.
class TopStrip : public QWidget {
    Q_OBJECT

  public:
    enum PageButton { home = 0, monitor = 1, aggregated = 2 };

    explicit TopStrip(QWidget* parent);

    void select(PageButton button);
    QPushButton* theme_toggle() const { return theme_toggle_; }
    QPushButton* page_button(PageButton button) const;
    QPushButton* page_indicator() const { return indicator_; }

    // The indicator's caption on the home page, which is also where the window starts.
    static inline const QString kHomeCaption = QStringLiteral("当前：程序首页");

  signals:
    void page_button_clicked(int button);

  private:
    QPushButton* theme_toggle_;
    QButtonGroup* page_buttons_;
    QPushButton* indicator_;
};

}  // namespace yy
