#pragma once
#include <QLabel>

namespace yy {

// A label such as "监控间隔         秒" whose run of blanks holds another control: the text after
// the blanks is drawn right after the room the control needs, however wide the font draws the
// blanks (Qt's word spacing does not widen blanks between Chinese characters). text() stays the
// whole label.
class GapLabel : public QLabel {
    Q_OBJECT

  public:
    GapLabel(const QString& text, QWidget* parent);

    // Makes the gap `width` pixels wide and fits the label to the text around it.
    void set_gap_width(int width);
    // Where the gap starts, in the label's own coordinates.
    int gap_start() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int after_gap_start() const;
    QString before_gap() const;
    QString after_gap() const;

    int gap_width_ = 0;
};

}  // namespace yy
