#include "smtp_peer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace yy::test {

namespace {

std::string percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

SmtpPeer::SmtpPeer(const std::vector<std::string>& options)
    : process_(command(dir_.path().string(), options)) {}

std::vector<std::string> SmtpPeer::command(const std::string& dir,
                                           const std::vector<std::string>& options) {
    std::vector<std::string> argv = {"/usr/bin/python3", peer_script("smtp_peer.py"), "--dir", dir};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

std::string SmtpPeer::record_text() const {
    std::ifstream in(dir_ / "record.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SmtpPeer::values(std::string_view kind) const {
    std::vector<std::string> found;
    std::istringstream lines(record_text());
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos && std::string_view(line).substr(0, blank) == kind) {
            found.push_back(percent_decoded(std::string_view(line).substr(blank + 1)));
        }
    }
    return found;
}

}  // namespace yy::test
