#pragma once
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace yy {

// Every message box of the program goes through here, so texts stay exact and GUI tests can
// answer a box instead of blocking on it.
class MessageBox {
  public:
    enum class Kind { information, warning, question, error };
    enum class Answer { ok, cancel };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    // OK button only. A "\r\n" in the text is a line break.
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void error(QWidget* parent, const QString& title, const QString& text);
    // OK and Cancel; true when the user chose OK.
    static bool question(QWidget* parent, const QString& title, const QString& text);

    // Test hooks. While record_only is on no box is shown: each is recorded, and a question takes
    // the answer set by set_next_answer() (once), Cancel when none was set.
    static void record_only(bool on = true);
    static void set_next_answer(Answer answer);
    static std::vector<Shown> take_shown();

  private:
    static Answer show(QWidget* parent, Kind kind, const QString& title, const QString& text);
};

}  // namespace yy
