#pragma once
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monitor/custom_source.h"
#include "ui/theme/theme_id.h"

class QListWidget;
class QPushButton;
class QLabel;

namespace yy {

class CustomEditor;
class SettingsModel;
class TrialView;

// 自定义来源: the list of the custom sources and the form to add, edit, copy and delete them,
// with 试抓取 and the import and export of definition files. A running source cannot be edited
// or deleted until it is stopped. Every change is stored at once. The form follows changes made
// elsewhere (an import from a terminal, a board's box): edits not saved yet stay in it, marked,
// and are not dropped without asking.
class CustomSourcesWindow : public QWidget {
    Q_OBJECT

  public:
    struct Ports {
        std::function<bool(const std::string&)> running;
        // Writes the custom sources to Config.edb; false when the write failed. The list may
        // come back with changes another process made to the file merged in; it is what the
        // file then holds.
        std::function<bool(std::vector<CustomSource>&)> store;
    };

    CustomSourcesWindow(SettingsModel& model, Ports ports, QWidget* parent = nullptr);
    ~CustomSourcesWindow() override;

    QListWidget* source_list() const { return list_; }
    CustomEditor* editor() const { return editor_; }
    TrialView* trial() const { return trial_; }

    // Gives the window the theme's icon and its controls the theme's colours by role.
    void apply_theme(ThemeId theme);

    // Selects a source by name, a new one when there is no such source; unsaved edits are
    // dropped only when the user agrees.
    void select(const std::string& name);

  private:
    QPushButton* button(const QString& caption, int slot);
    void show_list();
    bool lists(const std::vector<std::string>& names) const;
    void follow(const std::vector<CustomSource>& sources);
    void follow_edited_source();
    void on_selected();
    void on_form_changed();
    void new_source_asked();
    void new_source();
    void copy_source();
    void delete_source();
    void save_source();
    void import_file();
    void export_file();
    void show_in_form(const CustomSource& source);
    // What the form's definition is read over: the stored source, or what the form was shown
    // with when there is none.
    CustomSource form_base() const;
    // The form's definition when it is sound (its fault is shown otherwise).
    std::optional<CustomSource> checked_draft();
    std::optional<CustomSource> trial_draft();
    bool refused_while_running(const std::string& name);
    // Whether the form holds edits that are not saved.
    bool unsaved() const;
    // True when the form holds no unsaved edits or the user agrees to drop them.
    bool may_drop_edits();
    // The note of a form without unsaved edits.
    QString resting_note() const;
    bool commit(std::vector<CustomSource> sources);
    std::optional<CustomSource> stored(const std::string& name) const;

    SettingsModel& model_;
    Ports ports_;
    QListWidget* list_;
    CustomEditor* editor_;
    TrialView* trial_;
    QLabel* note_;
    // The stored source the form edits; empty for a new one.
    std::string editing_;
    // What the form showed, so a save takes only the user's changes over the stored source.
    CustomSource shown_;
    int subscription_ = 0;
};

}  // namespace yy
