// Renders every shot of all_shots() in both themes to PNG files, on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "shots.h"

namespace {

QString theme_name(yy::ThemeId theme) {
    return theme == yy::ThemeId::gray_black ? QStringLiteral("gray_black")
                                            : QStringLiteral("black_orange");
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    int failures = 0;
    for (yy::ThemeId theme : {yy::ThemeId::gray_black, yy::ThemeId::black_orange}) {
        for (const yy::screenshots::Shot& shot : yy::screenshots::all_shots()) {
            std::unique_ptr<QWidget> widget = shot.make(theme);
            widget->show();
            QApplication::processEvents();
            const QString file = folder + QLatin1Char('/') + shot.name + QLatin1Char('_') +
                                 theme_name(theme) + QStringLiteral(".png");
            if (widget->grab().save(file)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
