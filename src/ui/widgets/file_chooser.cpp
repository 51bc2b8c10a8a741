/*
 * Returns a path from Qt's file dialog, or one planted by set_next_path(). The planted entry sits
 * in one static optional shared by open_file() and save_file(), so whichever is called first uses
 * it up.
 */
#include "ui/widgets/file_chooser.h"

#include <QFileDialog>
#include <utility>

namespace yy {

std::optional<FileChooser::Given>& FileChooser::next() {
    static std::optional<Given> given;
    return given;
}

void FileChooser::set_next_path(const QString& path, std::function<void()> while_open) {
    next() = Given{path, std::move(while_open)};
}

QString FileChooser::given_path(const Given& given) {
    if (given.while_open) {
        given.while_open();
    }
    return given.path;
}

QString FileChooser::open_file(QWidget* parent, const QString& title, const QString& filter) {
    // Emptied before while_open runs, so a path planted inside that callback is kept for the
    // following call.
    if (auto given = std::exchange(next(), std::nullopt)) {
        return given_path(*given);
    }
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString FileChooser::save_file(QWidget* parent, const QString& title, const QString& name,
                               const QString& filter) {
    if (auto given = std::exchange(next(), std::nullopt)) {
        return given_path(*given);
    }
    return QFileDialog::getSaveFileName(parent, title, name, filter);
}

}  // namespace yy
