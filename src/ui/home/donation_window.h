#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "ui/theme/theme_id.h"

class QLabel;

namespace yy {

// The three donation addresses shown as QR pictures; an empty one shows a plain picture.
using DonationLinks = std::array<std::string, 3>;

// 支付宝捐赠先领红包更实惠！: three donation pictures and a word of thanks, no buttons; closed by
// its frame. The label takes the theme's text colour when the window is created.
class DonationWindow : public QDialog {
    Q_OBJECT

  public:
    DonationWindow(QWidget* main_window, ThemeId theme, const DonationLinks& links);

    // Opens the window modally and returns once it is closed and gone.
    static void show_modal(QWidget* main_window, ThemeId theme, const DonationLinks& links);

  private:
    void add_picture(const char* name, int x, const std::string& link, ThemeId theme);
};

}  // namespace yy
