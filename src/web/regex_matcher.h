#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "web/decode_page.h"

namespace yy {

// One regular expression and the matches it found in one subject, with the semantics of the
// VBScript regular-expression engine: "." excludes only a line feed, "\s" is ASCII white space,
// global matching runs as in JavaScript (an empty match advances one character), and a group
// that took no part in a match is empty text. Subjects and results are UTF-8.
//
// A hostile subject cannot freeze the caller: a search that backtracks too long stops at a
// match limit, and `execute` keeps the matches found up to there (see match_limit_hit).
class RegexMatcher {
  public:
    // One matcher per thread: it keeps its match data between executes.
    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;

    // Compiles `pattern` and runs it over `subject`. True when the pattern compiled, also when
    // nothing matched. With quote_placeholder every "#引号" in the pattern stands for '"'. A
    // subject that is not valid UTF-8 is matched (and kept) with U+FFFD for each bad sequence.
    bool execute(std::string_view pattern, std::string subject, bool case_sensitive = false,
                 bool multi_line = true, bool global = true, bool quote_placeholder = false);
    // The same for a subject known to be valid UTF-8, which is searched without a check.
    bool execute(std::string_view pattern, Utf8View subject, bool case_sensitive = false,
                 bool multi_line = true, bool global = true, bool quote_placeholder = false);

    // A captured span of the subject; begin == npos for a group that took no part.
    struct Span {
        std::size_t begin = std::string::npos;
        std::size_t end = std::string::npos;
    };
    using Match = std::vector<Span>;  // [0] is the whole match, then one span per group

    // Receives each match of a global search with the subject it was found in (the spans index
    // it); returns false to end the search there.
    using MatchVisitor = std::function<bool(std::string_view subject, const Match& match)>;

    // A global execute with the default options that keeps no match: each one goes to `visit`
    // as it is found, so a pattern that matches at every character costs no memory. Afterwards
    // match_count() is 0; match_limit_hit() tells whether the search stopped at the limit.
    bool visit_matches(std::string_view pattern, Utf8View subject, const MatchVisitor& visit);
    bool visit_matches(std::string_view pattern, std::string subject, const MatchVisitor& visit);

    // Searches from here on stop as at the match limit once the calling thread has spent
    // `budget` of processor time; zero lifts the bound. The match limit counts per start
    // position, so alone it lets a pattern that reads to the end of the subject at every position
    // run for minutes. Bounded patterns run a callout at each start position; others have none.
    void bound_processor_time(std::chrono::nanoseconds budget);

    int match_count() const { return static_cast<int>(matches_.size()); }

    // Match and group numbers count from 1; out of range gives empty text. `position` receives
    // the byte offset (from 0) of the text in the subject, or -1 when there is none.
    std::string group_text(int match, int group, long* position = nullptr) const;
    std::string match_text(int match, long* position = nullptr) const;

    // The number of capture groups of the first match (0 without a match).
    int group_count() const;
    // The number of capture groups the last pattern has (0 when it did not compile).
    int pattern_group_count() const;

    // The subject with every match replaced; "$1".."$99", "$&", "$`", "$'" and "$$" as in
    // JavaScript. Empty when the last pattern did not compile.
    std::string replace(std::string_view replacement) const;

    std::string current_pattern() const { return pattern_; }

    // The last execute stopped at the match limit; the matches before it are kept.
    bool match_limit_hit() const { return match_limit_hit_; }

  private:
    struct Compiled;
    struct MatchData;
    struct TimeBudget;

    static std::shared_ptr<const Compiled> compile(const std::string& pattern,
                                                   std::uint32_t options, bool with_callout);
    bool prepare(std::string_view pattern, bool case_sensitive, bool multi_line,
                 bool quote_placeholder);
    void run(bool global, bool subject_checked);
    template <typename Visit>
    void search(bool global, bool subject_checked, Visit&& visit);
    std::string span_text(const Span* span, long* position) const;

    std::string pattern_;
    std::uint32_t compiled_options_ = 0;
    bool compiled_with_callout_ = false;
    std::shared_ptr<const Compiled> compiled_;
    std::shared_ptr<MatchData> match_data_;  // for compiled_, kept between executes
    std::string subject_;
    std::vector<Match> matches_;
    bool match_limit_hit_ = false;
    std::unique_ptr<TimeBudget> time_budget_;  // null without a bound
};

}  // namespace yy
