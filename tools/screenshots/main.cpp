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

// Names the file written, or says it could not be; 1 for a failure.
int report(bool saved, const QString& folder, const QString& name) {
    const QString file = folder + QLatin1Char('/') + name;
    if (saved) {
        std::printf("%s\n", qPrintable(file));
        return 0;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return 1;
}

// The user guide's copy: in true colour without an alpha channel, fully compressed, so the
// repository stays light without losing a colour.
bool save_for_guide(const QPixmap& picture, const QString& file) {
    return picture.toImage().convertToFormat(QImage::Format_RGB888).save(file, "PNG", 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The login page's browser draws through a context shared with the windows'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // With a second folder, the guide's pictures go there too.
    const QString guide_folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(folder);
    if (!guide_folder.isEmpty()) {
        QDir().mkpath(guide_folder);
    }
    int failures = 0;
    for (yy::ThemeId theme : {yy::ThemeId::gray_black, yy::ThemeId::black_orange}) {
        for (const yy::screenshots::Shot& shot : yy::screenshots::all_shots()) {
            std::unique_ptr<QWidget> widget = shot.make(theme);
            widget->show();
            QApplication::processEvents();
            if (shot.settle) {
                shot.settle(widget.get());
            }
            const QString name =
                shot.name + QLatin1Char('_') + theme_name(theme) + QStringLiteral(".png");
            const QPixmap picture = widget->grab();
            failures += report(picture.save(folder + QLatin1Char('/') + name), folder, name);
            if (shot.in_guide && !guide_folder.isEmpty()) {
                failures += report(save_for_guide(picture, guide_folder + QLatin1Char('/') + name),
                                   guide_folder, name);
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
