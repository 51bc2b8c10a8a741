/*
 * Sends the four kinds of box through show(), which runs a modal QMessageBox or, while recording,
 * stores the call and answers at once. The recording flag, the prepared answer and the stored
 * calls share one static TestHook that has no lock.
 */
#include "ui/widgets/message_box.h"

#include <QMessageBox>
#include <utility>

namespace yy {

namespace {

struct TestHook {
    bool recording = false;
    std::optional<MessageBox::Answer> next_answer;
    std::vector<MessageBox::Shown> shown;
};

TestHook& hook() {
    static TestHook instance;
    return instance;
}

QMessageBox::Icon icon_of(MessageBox::Kind kind) {
    switch (kind) {
        case MessageBox::Kind::information:
            return QMessageBox::Information;
        case MessageBox::Kind::warning:
            return QMessageBox::Warning;
        case MessageBox::Kind::question:
            return QMessageBox::Question;
        case MessageBox::Kind::error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    show(parent, Kind::information, title, text);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    show(parent, Kind::warning, title, text);
}

void MessageBox::error(QWidget* parent, const QString& title, const QString& text) {
    show(parent, Kind::error, title, text);
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    return show(parent, Kind::question, title, text) == Answer::ok;
}

void MessageBox::record_only(bool on) {
    // Starts from a fresh hook, which drops stored calls and a prepared answer, so
    // set_next_answer() has to come after this call.
    hook() = TestHook();
    hook().recording = on;
}

void MessageBox::set_next_answer(Answer answer) {
    // Turns recording on by itself; calls stored so far stay.
    hook().recording = true;
    hook().next_answer = answer;
}

std::vector<MessageBox::Shown> MessageBox::take_shown() {
    return std::exchange(hook().shown, {});
}

MessageBox::Answer MessageBox::show(QWidget* parent, Kind kind, const QString& title,
                                    const QString& text) {
    TestHook& h = hook();
    if (h.recording) {
        h.shown.push_back({kind, title, text});
        Answer answer =
            kind == Kind::question ? h.next_answer.value_or(Answer::cancel) : Answer::ok;
        // Cleared after a box of any kind, so an answer has to be set right before the question it
        // is meant for.
        h.next_answer.reset();
        return answer;
    }
    QMessageBox box(icon_of(kind), title,
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok, parent);
    // Without this Qt guesses the format, and a text that looks like HTML would be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    if (kind == Kind::question) {
        box.addButton(QMessageBox::Cancel);
    }
    // Leaving a question in another way than OK, such as with Escape, counts as cancel.
    return box.exec() == QMessageBox::Ok ? Answer::ok : Answer::cancel;
}

}  // namespace yy
