#include "bench_program.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>

#include <filesystem>
#include <fstream>

#include "monitor/catalog.h"
#include "support/peer_query.h"
#include "ui/widgets/message_box.h"
#include "web/web_init.h"

namespace yy::bench {

namespace {

// Where a source's page lies under the web root, and the base address that reaches it. Every
// source gets a place of its own; a list path that is the site's root ("/") or nothing becomes
// the query of a file address, which the server ignores.
struct PagePlace {
    std::string file;
    std::string base_suffix;
};

PagePlace place_of(const Source& source) {
    const std::string letter{source_letter(source.id)};
    if (source.list_path.empty() || source.list_path == "/") {
        return {letter + ".html", "/" + letter + ".html?"};
    }
    return {letter + source.list_path, "/" + letter};
}

// The test certificate and the system's bundle in one file, so the program keeps as many
// trusted certificates as it does against real sites.
std::string authority_with_system_bundle(const test::TestCertificate& certificate) {
    const std::string path = certificate.certificate_path() + ".bundle";
    std::ofstream bundle(path, std::ios::binary);
    bundle << std::ifstream(certificate.certificate_path(), std::ios::binary).rdbuf()
           << std::ifstream("/etc/ssl/certs/ca-certificates.crt", std::ios::binary).rdbuf();
    return path;
}

}  // namespace

LocalSites::LocalSites(bool https) {
    for (SourceId id : kAllSources) {
        const Source source = catalog_source(id);
        const std::filesystem::path file = root_.path().toStdString() + "/" + place_of(source).file;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(
            std::string(YY_FIXTURES_DIR) + "/list_" + std::string(source_letter(id)) + ".html",
            file);
    }
    std::vector<std::string> command{"/usr/bin/python3", test::peer_script("http_peer.py"),
                                     "--root", root_.path().toStdString()};
    if (https) {
        certificate_ = std::make_unique<test::TestCertificate>();
        command.insert(command.end(),
                       {"--tls", certificate_->certificate_path(), certificate_->key_path()});
        set_test_certificate_authority(authority_with_system_bundle(*certificate_));
    }
    server_ = std::make_unique<test::PeerProcess>(command);
    base_url_ = https ? server_->https_base_url() : server_->base_url();
}

LocalSites::~LocalSites() {
    set_test_certificate_authority("");
}

Source LocalSites::source(SourceId id) const {
    Source source = catalog_source(id);
    source.base_address = base_url_ + place_of(source).base_suffix;
    return source;
}

int LocalSites::requests_served() const {
    return test::peer_count(base_url_, "served");
}

int run_window_benchmarks(int argc, char** argv) {
    QApplication app(argc, argv);
    init_web();
    MessageBox::record_only();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace yy::bench
