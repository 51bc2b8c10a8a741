#pragma once
#include <QObject>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "monitor/custom_source.h"

class QPushButton;
class QWidget;

namespace yy {

class CustomPanel;
class MainWindow;
class PostListView;
class SettingsModel;
struct AppSettings;

// The custom sources in the main window: a button each in the 自定义 menu group and a page each
// in the board container, with the source's list and settings box. Follows the settings model:
// a source added, renamed or deleted there comes or goes here; edits of a box go into the model.
class CustomBoards : public QObject {
    Q_OBJECT

  public:
    CustomBoards(MainWindow& window, SettingsModel& model);
    ~CustomBoards() override;

    // The custom sources shown, in menu order.
    std::vector<std::string> names() const;
    // Nothing for a name that has no page (any more).
    PostListView* list(const std::string& name) const;
    CustomPanel* panel(const std::string& name) const;
    QPushButton* menu_button(const std::string& name) const;
    QPushButton* manage_button() const { return manage_; }

    // Shows the source's page, as its menu button does.
    void show_board(const std::string& name);

  signals:
    void start_clicked(const QString& name);
    void manage_clicked();

  private:
    struct Board {
        QPushButton* button;
        QWidget* page;
        PostListView* list;
        CustomPanel* panel;
    };

    void follow(const AppSettings& settings);
    void add_board(const CustomSource& source);
    void remove_board(const std::string& name);
    void place_buttons();
    void edit(const std::string& name, const std::function<void(CustomSource&)>& change);

    MainWindow& window_;
    SettingsModel& model_;
    QWidget* menu_list_;
    QPushButton* manage_;
    std::vector<std::string> order_;
    std::map<std::string, Board, std::less<>> boards_;
    int subscription_ = 0;
};

}  // namespace yy
