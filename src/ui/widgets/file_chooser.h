#pragma once
#include <QString>
#include <functional>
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

    // Test hook: the next dialog is not shown and gives this path (empty: cancelled), after
    // running `while_open`, which stands for what happens while the user is choosing.
    static void set_next_path(const QString& path, std::function<void()> while_open = {});

  private:
    struct Given {
        QString path;
        std::function<void()> while_open;
    };
    static QString given_path(const Given& given);
    static std::optional<Given>& next();
};

}  // namespace yy
