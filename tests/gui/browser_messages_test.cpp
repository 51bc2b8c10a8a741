// The lines between the window and its browser program: what arrives in pieces makes whole
// messages, and a line that is not an object is dropped without losing the next.
#include <QJsonArray>
#include <QTest>

#include "gui_tests.h"
#include "ui/login/browser_messages.h"

using yy::BrowserLines;

class BrowserMessagesTest : public QObject {
    Q_OBJECT

  private slots:
    void a_message_comes_back_whole_from_its_line() {
        const QJsonObject sent{{QStringLiteral("size"), QJsonArray{600, 545}}};
        const QByteArray line = yy::browser_line(sent);
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1);
        BrowserLines lines;
        const auto taken = lines.take(line);
        QCOMPARE(taken.size(), std::size_t{1});
        QCOMPARE(taken[0], sent);
    }

    void pieces_make_whole_messages_and_bad_lines_are_dropped_data() {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QByteArrayList>("urls");
        QTest::newRow("one line in two pieces")
            << QByteArrayList{"{\"url\":\"http://a/", "x\"}\n"} << QByteArrayList{"http://a/x"};
        QTest::newRow("two lines in one piece")
            << QByteArrayList{"{\"url\":\"1\"}\n{\"url\":\"2\"}\n"} << QByteArrayList{"1", "2"};
        QTest::newRow("a line without its end waits")
            << QByteArrayList{"{\"url\":\"1\"}\n{\"url\":"} << QByteArrayList{"1"};
        QTest::newRow("broken and non-object lines")
            << QByteArrayList{"not json\n[1,2]\n\n{\"url\":\"3\"}\n"} << QByteArrayList{"3"};
    }

    void pieces_make_whole_messages_and_bad_lines_are_dropped() {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArrayList, urls);
        BrowserLines lines;
        QByteArrayList taken;
        for (const QByteArray& piece : pieces) {
            for (const QJsonObject& message : lines.take(piece)) {
                taken << message.value(QStringLiteral("url")).toString().toUtf8();
            }
        }
        QCOMPARE(taken, urls);
    }
};

YY_GUILESS_TEST(BrowserMessagesTest);
#include "browser_messages_test.moc"
