/*
 * Reads the text back out of a QR picture by saving it as a temporary PNG and running the external
 * zbarimg tool, which must be installed.
 */
#pragma once
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace yy::test {

// The text zbarimg reads from the image, byte for byte.
inline QByteArray decoded(const QImage& image) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    if (!image.save(path)) {
        return "(not saved)";
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("--raw"),
                                           QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    zbar.waitForFinished(30000);
    // Empty if zbarimg could not be started.
    return zbar.readAllStandardOutput();
}

}  // namespace yy::test
