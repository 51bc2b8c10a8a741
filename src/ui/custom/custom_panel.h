#pragma once
#include <QFrame>
#include <functional>

#include "monitor/custom_source.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace yy {

// The settings box of a custom source (外形框_ + name), as a site's box: interval, popup stay,
// include and exclude words, cookie, the four alert choices, 开机自启 and the start button.
class CustomPanel : public QFrame {
    Q_OBJECT

  public:
    // Applies one edit of the box to the source's settings.
    using Edit = std::function<void(CustomSource&)>;

    CustomPanel(const CustomSource& source, QWidget* parent);

    // Shows the source's settings; a box that already shows its value is left alone.
    void show_source(const CustomSource& source);
    // The controls a running source locks, as a site's box does: interval, popup stay and the
    // four alert choices; also the cookie, which its requests took at the start. The include
    // and exclude words stay free: they are read afresh for every post.
    void set_settings_enabled(bool enabled);

    QLineEdit* interval_box() const { return interval_; }
    QLineEdit* stay_box() const { return stay_; }
    QLineEdit* keyword_box() const { return keywords_; }
    QLineEdit* exclude_box() const { return exclude_; }
    QLineEdit* cookie_box() const { return cookie_; }
    QCheckBox* sound_box() const { return sound_; }
    QCheckBox* popup_box() const { return popup_; }
    QCheckBox* mail_box() const { return mail_; }
    QCheckBox* push_box() const { return push_; }
    QCheckBox* auto_start_box() const { return auto_start_; }
    QPushButton* start_button() const { return start_; }

  signals:
    void edited(const yy::CustomPanel::Edit& edit);

  private:
    using TextField = std::function<std::string&(CustomSource&)>;

    QLineEdit* text_row(const QString& caption, const QString& field, QRect label, int box_width);
    QCheckBox* choice(const QString& caption, QPoint at);
    void bind_text(QLineEdit* box, TextField field);
    void bind_interval();
    void bind_words(QLineEdit* box, TextField field);
    void bind_flag(QCheckBox* box, std::function<bool&(CustomSource&)> field);
    void emit_text(TextField field, std::string value);

    QString name_;
    std::string shown_interval_;
    QLineEdit* interval_;
    QLineEdit* stay_;
    QLineEdit* keywords_;
    QLineEdit* exclude_;
    QLineEdit* cookie_;
    QCheckBox* sound_;
    QCheckBox* popup_;
    QCheckBox* mail_;
    QCheckBox* push_;
    QCheckBox* auto_start_;
    QPushButton* start_;
};

}  // namespace yy
