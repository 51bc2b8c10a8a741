// `yingyan --headless` with the sites and the mail server of a test:
//   headless_child DIR SITE_URL SMTP_PORT SMTP_CA_FILE
#include <iostream>
#include <string>

#include "app/headless.h"
#include "monitor/catalog.h"
#include "web/web_init.h"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        return 2;
    }
    yy::block_stop_signals();
    yy::init_web();
    const std::string site = argv[2];
    yy::HeadlessSetup setup{argv[1],
                            [site](yy::SourceId id) {
                                yy::Source source = yy::catalog_source(id);
                                source.base_address = site;
                                return source;
                            },
                            yy::SmtpEndpoint{"127.0.0.1", std::stoi(argv[3]), argv[4], "@qq.com"},
                            ""};
    return yy::run_headless(std::move(setup), std::cout, std::cerr);
}
