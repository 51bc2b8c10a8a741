#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_sink.h"

namespace yy {

// A field of a tab-separated line: backslash, TAB, CR and LF written as \\, \t, \r and \n, every
// other control character as \x and two hex digits (ESC as \x1b), so a title or link can never
// break its line, shift its columns or steer the terminal.
std::string tab_field(std::string_view text);

// One problem line: "time<TAB>who<TAB>reason", each a tab_field.
std::string problem_text(std::string_view time, std::string_view who, std::string_view reason);

// The stderr line of a run-log record that tells of a problem (a failed push, mail or mail
// login, a change of a source's health, a match limit hit): "time<TAB>who<TAB>reason", who
// being the push channel, "邮件" or the source. Nothing for any other record.
std::optional<std::string> problem_line(const JournalEntry& entry);

// Passes every record on to the run log and writes the line of each problem to `echo`, with
// each text `secrets` gives (read at each problem) masked: a service's or server's answer can
// quote what it was sent.
class ProblemEcho : public JournalSink {
  public:
    ProblemEcho(JournalSink& journal, std::function<void(const std::string&)> echo,
                std::function<std::vector<std::string>()> secrets);

    void append(const JournalEntry& entry) override;

  private:
    JournalSink& journal_;
    std::function<void(const std::string&)> echo_;
    std::function<std::vector<std::string>()> secrets_;
};

}  // namespace yy
