#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("鹰眼速递"));
    window.resize(925, 631);
    window.show();
    return app.exec();
}
