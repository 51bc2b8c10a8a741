#pragma once
#include <QFrame>

#include "core/source_id.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace yy {

// The settings box of one source (外形框_ + name): interval, popup stay, keywords, the four
// alert flags (sound, popup, mail, push) and the start button. The same box serves the thirteen
// boards and 拾贝阁.
class BoardPanel : public QFrame {
    Q_OBJECT

  public:
    BoardPanel(SourceId source, QWidget* parent);

    SourceId source() const { return source_; }
    QLineEdit* interval_box() const { return interval_; }
    QLineEdit* stay_box() const { return stay_; }
    QLineEdit* keyword_box() const { return keywords_; }
    QCheckBox* sound_box() const { return sound_; }
    QCheckBox* popup_box() const { return popup_; }
    QCheckBox* mail_box() const { return mail_; }
    QCheckBox* push_box() const { return push_; }
    QPushButton* start_button() const { return start_; }

    // The controls a running source locks: interval, stay, the four flags, and for the forum
    // boards also the keywords.
    void set_settings_enabled(bool enabled);

  private:
    SourceId source_;
    QLineEdit* interval_;
    QLineEdit* stay_;
    QLineEdit* keywords_;
    QCheckBox* sound_;
    QCheckBox* popup_;
    QCheckBox* mail_;
    QCheckBox* push_;
    QPushButton* start_;
};

}  // namespace yy
