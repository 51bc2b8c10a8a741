#include "app/program.h"
#include "app/window_web.h"
#include "ui/frame/main_window.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"
#include "webui/web_page.h"

namespace yy {

void Program::serve_web() {
    if (!web_switched_on(setup_.directory)) {
        return;
    }
    web_port_ =
        std::make_unique<WindowWebPort>(model_, *launcher_,
                                        WindowWebPort::Window{.context = *this,
                                                              .health = *health_,
                                                              .sites = *controller_,
                                                              .custom = *custom_controller_});
    web_ = std::make_unique<WebPage>(WebPageSetup{.directory = setup_.directory,
                                                  .address = std::nullopt,
                                                  .monitor = *web_port_,
                                                  .journal = &store_.journal()});
    if (const std::string failure = web_->start(); !failure.empty()) {
        web_.reset();
        MessageBox::information(window_.get(), QStringLiteral("网页访问"), qtext(failure));
        return;
    }
    web_posts_.tell(&web_->feed());
}

}  // namespace yy
