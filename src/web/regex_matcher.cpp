// Runs one PCRE2 pattern over one UTF-8 subject and keeps the matches or hands them on as they are
// found. Both execute and visit_matches store the subject, let prepare reuse or rebuild the
// compiled pattern, and then go through search, the one matching loop. Spans are byte offsets into
// subject_, so the text getters and replace depend on the subject and matches of the last call. A
// processor-time budget puts a callout into the compiled source, and therefore counts when prepare
// decides on reuse. The code unit width has to be defined before pcre2.h is included, since it
// selects the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "web/regex_matcher.h"

#include <pcre2.h>

#include <optional>
#include <utility>

#include "core/gbk.h"
#include "core/thread_clock.h"
#include "web/regex_substitution.h"
#include "web/text_cut.h"

namespace yy {
namespace {

// Enough for any real list page; a search that needs more is backtracking without end.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr std::size_t kJitStackStart = 32 * 1024;
// A match that needs more than this ends with PCRE2_ERROR_JIT_STACKLIMIT, which is_limit_error
// treats like the match limit.
constexpr std::size_t kJitStackMax = 1024 * 1024;

// One JIT stack and match context per thread, so workers match in parallel without a lock.
class ThreadMatchContext {
  public:
    ThreadMatchContext()
        : context_(pcre2_match_context_create(nullptr)),
          stack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
        pcre2_set_match_limit(context_, kMatchLimit);
        // With a null callback PCRE2 takes the last argument as the stack itself. The stack must
        // outlive every match that uses this context.
        pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
    ~ThreadMatchContext() {
        pcre2_jit_stack_free(stack_);
        pcre2_match_context_free(context_);
    }
    ThreadMatchContext(const ThreadMatchContext&) = delete;
    ThreadMatchContext& operator=(const ThreadMatchContext&) = delete;

    pcre2_match_context* get() const { return context_; }

  private:
    pcre2_match_context* context_;
    pcre2_jit_stack* stack_;
};

// Built on a thread's first search and freed when the thread ends. All matchers of a thread share
// it, so whatever a search sets on it must be taken off again.
pcre2_match_context* thread_match_context() {
    thread_local ThreadMatchContext context;
    return context.get();
}

// In VBScript "\v" is the vertical tab; in PCRE2 it is a class of vertical white space.
std::string rewrite_vertical_tab(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '\\' || at + 1 == pattern.size()) {
            out.push_back(pattern[at]);
        } else if (pattern[++at] == 'v') {
            out.append("\\x0B");
        } else {
            // The backslash and the character after it are copied as a pair. In `\\v` the first
            // two characters are an escaped backslash, so the "v" behind them stays a plain
            // letter.
            out.push_back('\\');
            out.push_back(pattern[at]);
        }
    }
    return out;
}

uint32_t compile_options(bool case_sensitive, bool multi_line) {
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALT_BSUX | PCRE2_NEVER_UCP |
                       PCRE2_NEVER_BACKSLASH_C;
    if (!case_sensitive) {
        options |= PCRE2_CASELESS;
    }
    // Without multi-line "$" matches only at the very end, as in JavaScript.
    options |= multi_line ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    return options;
}

// The codes are negative and count downwards, so ERR1 is the upper end of the range and ERR21 the
// lower.
bool is_utf_error(int rc) {
    return rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21;
}

bool is_limit_error(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

// A callout at the front of the pattern runs at each start position PCRE2 tries, also with a
// top-level alternation, since the first alternative is tried first. Options such as (*UTF) count
// only at the very start, so they stay ahead of it.
std::string with_start_callout(std::string_view pattern) {
    std::size_t at = 0;
    while (pattern.substr(at).starts_with("(*")) {
        std::size_t end = at + 2;
        while (end < pattern.size() &&
               ((pattern[end] >= 'A' && pattern[end] <= 'Z') || pattern[end] == '_' ||
                pattern[end] == '=' || (pattern[end] >= '0' && pattern[end] <= '9'))) {
            ++end;
        }
        // Not an option in the form (*NAME) or (*NAME=1), so the pattern proper begins here.
        // `(*UTF)a|b` becomes `(*UTF)(?C)a|b`; the callout is no group, so group numbers stay as
        // they were.
        if (end == pattern.size() || pattern[end] != ')') {
            break;
        }
        at = end + 1;
    }
    std::string out(pattern.substr(0, at));
    out.append("(?C)");
    out.append(pattern.substr(at));
    return out;
}

// Reading the thread's clock costs a system call: one in so many start positions is checked.
constexpr unsigned kCalloutsPerClockCheck = 1024;

// The byte length of a character by its first byte, for text already known to be valid UTF-8: 0xE4
// gives 3.
std::size_t code_point_length(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

// Owns the compiled code and frees it once; copying is deleted because a copy would free it again.
struct RegexMatcher::Compiled {
    explicit Compiled(pcre2_code* c) : code(c) {}
    ~Compiled() { pcre2_code_free(code); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;

    pcre2_code* code;
};

// `until` is a reading of the thread's clock, not a remainder. Once `spent` is set it stays set,
// so later searches under the same budget stop at their first callout without reading the clock.
struct RegexMatcher::TimeBudget {
    clockid_t clock;
    std::chrono::nanoseconds until;
    unsigned calls = 0;
    bool spent = false;
};

// Defined here because the unique_ptr member needs the complete TimeBudget to delete it.
RegexMatcher::RegexMatcher() = default;
RegexMatcher::~RegexMatcher() = default;

// The budget starts running now and is shared by all later searches: with the clock at 2 s and a
// budget of 500 ms they stop once it reads 2.5 s. A new call replaces the old bound and starts
// afresh. The clock belongs to the calling thread, so the searches must run on that thread too.
void RegexMatcher::bound_processor_time(std::chrono::nanoseconds budget) {
    if (budget == std::chrono::nanoseconds::zero()) {
        time_budget_.reset();
        return;
    }
    const clockid_t clock = this_thread_clock();
    time_budget_.reset(new TimeBudget{clock, clock_now(clock) + budget});
}

struct RegexMatcher::MatchData {
    explicit MatchData(const pcre2_code* code)
        : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;

    pcre2_match_data* data;
};

bool RegexMatcher::execute(std::string_view pattern, std::string subject, bool case_sensitive,
                           bool multi_line, bool global, bool quote_placeholder) {
    subject_ = std::move(subject);
    if (!prepare(pattern, case_sensitive, multi_line, quote_placeholder)) {
        return false;
    }
    run(global, false);
    return true;
}

bool RegexMatcher::execute(std::string_view pattern, Utf8View subject, bool case_sensitive,
                           bool multi_line, bool global, bool quote_placeholder) {
    subject_.assign(subject.text());
    if (!prepare(pattern, case_sensitive, multi_line, quote_placeholder)) {
        return false;
    }
    run(global, true);
    return true;
}

// Clears the old matches first, so a pattern that does not compile leaves none behind. Reuse needs
// the same final pattern text, the same options and the same presence of a budget, whatever its
// size. A pattern that failed is compiled again each time, as compiled_ is null.
bool RegexMatcher::prepare(std::string_view pattern, bool case_sensitive, bool multi_line,
                           bool quote_placeholder) {
    matches_.clear();
    match_limit_hit_ = false;
    const uint32_t options = compile_options(case_sensitive, multi_line);
    const bool with_callout = time_budget_ != nullptr;
    const bool same =
        compiled_ && options == compiled_options_ && with_callout == compiled_with_callout_ &&
        (quote_placeholder ? replace_quote_placeholder(pattern) == pattern_ : pattern == pattern_);
    // A worker runs the same pattern on every section of every pass: its compiled form is kept.
    if (!same) {
        pattern_ = quote_placeholder ? replace_quote_placeholder(pattern) : std::string(pattern);
        compiled_options_ = options;
        compiled_with_callout_ = with_callout;
        compiled_ = compile(pattern_, options, with_callout);
        // The match data is sized by the number of groups, so it has to be replaced together with
        // the code.
        match_data_ = compiled_ ? std::make_shared<MatchData>(compiled_->code) : nullptr;
    }
    return compiled_ != nullptr;
}

std::shared_ptr<const RegexMatcher::Compiled> RegexMatcher::compile(const std::string& pattern,
                                                                    uint32_t options,
                                                                    bool with_callout) {
    const std::string plain = rewrite_vertical_tab(pattern);
    const std::string source = with_callout ? with_start_callout(plain) : plain;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    // Set explicitly, as the default depends on how the library was built; it decides what "."
    // excludes and where "^" and "$" match in multi-line mode.
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                     options, &error, &error_offset, context);
    pcre2_compile_context_free(context);
    if (code == nullptr) {
        return nullptr;
    }
    // Without JIT support the interpreter runs the same pattern, only slower.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return std::make_shared<const Compiled>(code);
}

// Finds matches from left to right and passes each to `visit`, until that returns false, nothing
// more matches or a limit is hit. prepare must have succeeded before.
template <typename Visit>
void RegexMatcher::search(bool global, bool subject_checked, Visit&& visit) {
    const pcre2_code* code = compiled_->code;
    uint32_t capture_count = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &capture_count);
    pcre2_match_data* data = match_data_->data;
    // Points into the match data, so every pcre2_match call changes the numbers seen through it.
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);

    pcre2_match_context* context = thread_match_context();
    // Takes the callout off on every way out, also when a visitor throws. Left on the thread's
    // shared context, it would hold a pointer to a budget that may be gone.
    struct CalloutScope {
        explicit CalloutScope(pcre2_match_context* set) : context(set) {}
        pcre2_match_context* context;
        ~CalloutScope() { pcre2_set_callout(context, nullptr, nullptr); }
    };
    std::optional<CalloutScope> callout_scope;
    if (compiled_with_callout_ && time_budget_) {
        const auto check_time = [](pcre2_callout_block*, void* data) -> int {
            auto& budget = *static_cast<TimeBudget*>(data);
            if (!budget.spent && ++budget.calls % kCalloutsPerClockCheck == 0) {
                budget.spent = clock_now(budget.clock) >= budget.until;
            }
            return budget.spent ? PCRE2_ERROR_CALLOUT : 0;
        };
        callout_scope.emplace(context);
        pcre2_set_callout(context, +check_time, time_budget_.get());
    }

    // The subject is checked once; later searches of the same subject skip the check.
    uint32_t options = subject_checked ? PCRE2_NO_UTF_CHECK : 0;
    Match match(capture_count + 1);
    // The end of the subject is a valid start as well, for an empty match there. `a*` on "baa"
    // gives the spans 0-0, 1-3 and 3-3.
    for (std::size_t offset = 0; offset <= subject_.size();) {
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject_.data()),
                                   subject_.size(), offset, options, data, context);
        // Only the first call checks the text, so this happens at offset 0 before any span was
        // handed out. The repaired subject replaces the old one, and all spans index the repaired
        // text.
        if (is_utf_error(rc) && options == 0) {
            subject_ = valid_utf8(subject_);
            continue;
        }
        // Having no further match is a negative code too, and leaves the flag false.
        if (rc < 0) {
            match_limit_hit_ = is_limit_error(rc) || rc == PCRE2_ERROR_CALLOUT;
            return;
        }
        options = PCRE2_NO_UTF_CHECK;
        for (uint32_t group = 0; group <= capture_count; ++group) {
            match[group] = ovector[2 * group] != PCRE2_UNSET
                               ? Span{ovector[2 * group], ovector[2 * group + 1]}
                               : Span{};
        }
        if (!visit(std::as_const(match)) || !global) {
            return;
        }
        const Span whole = match.front();
        offset = whole.end;
        // An empty match would be found again at the same place for ever. The step is a whole
        // character, since an offset inside one is not allowed without the UTF check; at the end
        // it is 1, which ends the loop.
        if (whole.end == whole.begin) {
            offset += offset < subject_.size()
                          ? code_point_length(static_cast<unsigned char>(subject_[offset]))
                          : 1;
        }
    }
}

// The visitor must not start another search on this matcher, which would replace the subject and
// match data in use.
bool RegexMatcher::visit_matches(std::string_view pattern, Utf8View subject,
                                 const MatchVisitor& visit) {
    subject_.assign(subject.text());
    if (!prepare(pattern, false, true, false)) {
        return false;
    }
    search(true, true, [&](const Match& match) { return visit(subject_, match); });
    return true;
}

bool RegexMatcher::visit_matches(std::string_view pattern, std::string subject,
                                 const MatchVisitor& visit) {
    subject_ = std::move(subject);
    if (!prepare(pattern, false, true, false)) {
        return false;
    }
    search(true, false, [&](const Match& match) { return visit(subject_, match); });
    return true;
}

void RegexMatcher::run(bool global, bool subject_checked) {
    search(global, subject_checked, [this](const Match& match) {
        // Copied, because search fills the same vector again for the next match.
        matches_.push_back(match);
        return true;
    });
}

// The position tells an empty match from a missing one: both give empty text, but only the missing
// one gives -1.
std::string RegexMatcher::span_text(const Span* span, long* position) const {
    const bool present = span != nullptr && span->begin != std::string::npos;
    if (position != nullptr) {
        *position = present ? static_cast<long>(span->begin) : -1;
    }
    return present ? subject_.substr(span->begin, span->end - span->begin) : std::string();
}

// Match 1 is matches_[0], while group 1 is element 1, as element 0 holds the whole match; group 0
// counts as out of range.
std::string RegexMatcher::group_text(int match, int group, long* position) const {
    const bool in_range = match >= 1 && match <= match_count() && group >= 1 &&
                          static_cast<std::size_t>(group) < matches_[match - 1].size();
    return span_text(in_range ? &matches_[match - 1][group] : nullptr, position);
}

std::string RegexMatcher::match_text(int match, long* position) const {
    const bool in_range = match >= 1 && match <= match_count();
    return span_text(in_range ? &matches_[match - 1].front() : nullptr, position);
}

int RegexMatcher::group_count() const {
    return matches_.empty() ? 0 : static_cast<int>(matches_.front().size()) - 1;
}

int RegexMatcher::pattern_group_count() const {
    uint32_t capture_count = 0;
    if (compiled_) {
        pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &capture_count);
    }
    return static_cast<int>(capture_count);
}

// Works on the matches kept by the last execute, so after a search that was not global at most one
// place is replaced.
std::string RegexMatcher::replace(std::string_view replacement) const {
    return compiled_ ? substitute(subject_, matches_, replacement) : std::string();
}

}  // namespace yy
