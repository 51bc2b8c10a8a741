// The login page's browser lives in its own module, loaded the first time the login page shows:
// a run that never shows it never maps the browser engine.
#include "ui/login/forum_browser.h"

extern "C" Q_DECL_EXPORT QWidget* yy_make_forum_browser(QWidget* parent, const QUrl& login_page) {
    yy::ForumBrowser::allow_engine_as_root();
    return new yy::ForumBrowser(parent, login_page);
}
