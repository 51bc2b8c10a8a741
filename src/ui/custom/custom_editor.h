#pragma once
#include <QWidget>

#include "monitor/custom_source.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace yy {

// The definition form of the 自定义来源 window: name, address, charset, kind and the kind's
// fields, interval, include and exclude words. It edits a draft; the window decides what a draft
// becomes.
class CustomEditor : public QWidget {
    Q_OBJECT

  public:
    explicit CustomEditor(QWidget* parent);

    void show_source(const CustomSource& source);
    // The form's definition over `base`, which gives what the form does not show (popup stay,
    // alert choices, 开机自启, cookie).
    CustomSource read(const CustomSource& base) const;

    // The form's caption of a definition key ("url" → "地址").
    static QString field_caption(const std::string& key);

    QLineEdit* name_box() const { return name_; }
    QLineEdit* url_box() const { return url_; }
    QComboBox* charset_box() const { return charset_; }
    QComboBox* kind_box() const { return kind_; }

  signals:
    // A field of the form changed, by the user or by show_source.
    void changed();

  private:
    void report_changes();
    QWidget* regex_page();
    QWidget* xpath_page();
    QWidget* feed_page();

    QLineEdit* name_;
    QLineEdit* url_;
    QComboBox* charset_;
    QComboBox* kind_;
    QStackedWidget* kind_pages_;
    QLineEdit* start_marker_ = nullptr;
    QLineEdit* end_marker_ = nullptr;
    QLineEdit* pattern_ = nullptr;
    QSpinBox* title_group_ = nullptr;
    QSpinBox* link_group_ = nullptr;
    QSpinBox* time_group_ = nullptr;
    QLineEdit* item_xpath_ = nullptr;
    QLineEdit* title_xpath_ = nullptr;
    QLineEdit* link_xpath_ = nullptr;
    QLineEdit* time_xpath_ = nullptr;
    QLineEdit* interval_;
    QLineEdit* keywords_;
    QLineEdit* exclude_;
};

}  // namespace yy
