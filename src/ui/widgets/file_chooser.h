#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace yy {

// The file dialogs of the program, so GUI tests can give the path instead of a dialog.
class FileChooser {
  public:
    // The chosen path; empty when the user cancelled.
    static QString open_file(QWidget* parent, const QString& title, const QString& filter);
    static QString save_file(QWidget* parent, const QString& title, const QString& name,
                             const QString& filter);

    // Test hook: the next dialog is not shown and gives this path (empty: cancelled).
    static void set_next_path(const QString& path);

  private:
    static std::optional<QString>& next_path();
};

}  // namespace yy
