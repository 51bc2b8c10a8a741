#include "ui/widgets/file_chooser.h"

#include <QFileDialog>
#include <utility>

namespace yy {

std::optional<QString>& FileChooser::next_path() {
    static std::optional<QString> path;
    return path;
}

void FileChooser::set_next_path(const QString& path) {
    next_path() = path;
}

QString FileChooser::open_file(QWidget* parent, const QString& title, const QString& filter) {
    if (auto given = std::exchange(next_path(), std::nullopt)) {
        return *given;
    }
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString FileChooser::save_file(QWidget* parent, const QString& title, const QString& name,
                               const QString& filter) {
    if (auto given = std::exchange(next_path(), std::nullopt)) {
        return *given;
    }
    return QFileDialog::getSaveFileName(parent, title, name, filter);
}

}  // namespace yy
