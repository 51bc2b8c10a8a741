/*
 * Gets the value for a set command: straight from the words for ordinary fields, from standard
 * input for the web password. It does not judge the value; the caller passes the result to refusal
 * before storing it.
 */
#include "cli/password_entry.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "cli/command_entry.h"
#include "store/web_table.h"

namespace yy {

namespace {

constexpr std::string_view kName = "yingyan config";

std::string first_line(std::istream& in) {
    std::string line;
    std::getline(in, line);
    // Input with Windows line ends keeps its carriage return after getline, and it would otherwise
    // become part of the password.
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

// One line from the terminal with its echo off (from a pipe as it comes).
std::string ask(std::string_view prompt, std::istream& in, std::ostream& err) {
    err << prompt << std::flush;
    termios before{};
    // tcgetattr comes last, so when this is true, before holds the settings to put back. A stream
    // other than std::cin leaves the terminal alone.
    const bool terminal =
        &in == &std::cin && isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &before) == 0;
    if (terminal) {
        termios quiet = before;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line = first_line(in);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    }
    // With echo off the Enter key does not move the cursor, so the line is ended here.
    err << "\n";
    return line;
}

}  // namespace

std::optional<std::string> typed_value(const std::vector<std::string>& words, std::istream& in,
                                       std::ostream& err) {
    if (words[1] != kWebPasswordField) {
        // Needs a third word, which the command's fits check demands for fields other than the
        // password. A "-" is an ordinary value here.
        return words[2];
    }
    if (words.size() == 3 && words[2] == "-") {
        return first_line(in);
    }
    if (words.size() == 3) {
        complaint(err, kName) << "网页密码不能写在命令行上（ps 可见）：用 yingyan config set "
                                 "web.password 在终端输入，或 … web.password - 从标准输入读一行\n";
        return std::nullopt;
    }
    const std::string password = ask("网页密码：", in, err);
    if (ask("再输入一次：", in, err) != password) {
        complaint(err, kName) << "两次输入的密码不同，未作更改\n";
        return std::nullopt;
    }
    return password;
}

}  // namespace yy
