// extract_posts on every saved list page, and on forum pages of a realistic and a hostile size;
// beside it the bare PCRE2 loop of the same pattern over the same decoded section, the floor
// extraction is measured against (their ratio, timed side by side, is printed at the end).
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "monitor/extract_posts.h"
#include "support/list_pages.h"
#include "web/decode_page.h"
#include "web/regex_matcher.h"

namespace {

using yy::SourceId;

constexpr const char* kRowStart = "<tbody id=\"normalthread_";

void extract(benchmark::State& state, const yy::Source& source, const std::string& page) {
    yy::RegexMatcher matcher;
    std::size_t posts = 0;
    for (auto _ : state) {
        posts = yy::extract_posts(source, page, matcher).size();
        benchmark::DoNotOptimize(posts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["posts"] = static_cast<double>(posts);
    state.counters["KiB"] = static_cast<double>(page.size()) / 1024;
}

// The pattern compiled as the matcher compiles it, with its own JIT stack.
class BarePattern {
  public:
    explicit BarePattern(const std::string& pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_compile_context* compile = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(compile, PCRE2_NEWLINE_LF);
        code_ =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE | PCRE2_MATCH_UNSET_BACKREF |
                              PCRE2_ALT_BSUX | PCRE2_NEVER_UCP | PCRE2_NEVER_BACKSLASH_C,
                          &error, &offset, compile);
        pcre2_compile_context_free(compile);
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
        context_ = pcre2_match_context_create(nullptr);
        stack_ = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
    ~BarePattern() {
        pcre2_jit_stack_free(stack_);
        pcre2_match_context_free(context_);
        pcre2_match_data_free(data_);
        pcre2_code_free(code_);
    }
    BarePattern(const BarePattern&) = delete;
    BarePattern& operator=(const BarePattern&) = delete;

    // Every match of the subject, as a JavaScript global loop finds them.
    [[gnu::noinline]] int count_matches(std::string_view subject) const {
        const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_);
        int count = 0;
        for (PCRE2_SIZE offset = 0; offset <= subject.size();) {
            if (pcre2_match(code_, text, subject.size(), offset, PCRE2_NO_UTF_CHECK, data_,
                            context_) < 0) {
                break;
            }
            ++count;
            offset = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
        }
        return count;
    }

  private:
    pcre2_code* code_;
    pcre2_match_data* data_;
    pcre2_match_context* context_;
    pcre2_jit_stack* stack_;
};

// The page's first section, decoded, as the bare loop gets it.
std::string decoded_section(const yy::Source& source, const std::string& page) {
    const yy::PageText text = yy::decode_page(page, source.page_charset);
    return std::string(
        text.view().pieces_between(source.start_marker, source.end_marker).at(0).text());
}

void bare_loop(benchmark::State& state, const yy::Source& source, const std::string& page) {
    const std::string section = decoded_section(source, page);
    const BarePattern pattern(source.pattern);
    int matches = 0;
    for (auto _ : state) {
        matches = pattern.count_matches(section);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
}

// The board's page with its thread rows repeated, in turn, until it holds `rows` of them.
std::string board_page_with_rows(SourceId id, int rows) {
    const std::string page = yy::test::read_list_page(id);
    const auto rows_begin = page.find(kRowStart);
    const auto rows_end = page.find("</table>", rows_begin);
    std::vector<std::string> saved;
    for (auto at = rows_begin; at < rows_end;) {
        const auto next = std::min(page.find(kRowStart, at + 1), rows_end);
        saved.push_back(page.substr(at, next - at));
        at = next;
    }
    std::string big = page.substr(0, rows_begin);
    for (int i = 0; i < rows; ++i) {
        big += saved[static_cast<std::size_t>(i) % saved.size()];
    }
    return big + page.substr(rows_end);
}

// The 赚客大家谈 page with its thread rows repeated until the page holds at least `size` bytes.
std::string forum_page_of_size(std::size_t size) {
    const std::string page = yy::test::read_list_page(SourceId::a);
    const auto rows_begin = page.find(kRowStart);
    const auto rows_end = page.find("</table>", rows_begin);
    const std::string rows = page.substr(rows_begin, rows_end - rows_begin);
    std::string big = page.substr(0, rows_begin);
    const std::string tail = page.substr(rows_end);
    while (big.size() + tail.size() < size) {
        big += rows;
    }
    return big + tail;
}

using Measure = void (*)(benchmark::State&, const yy::Source&, const std::string&);

void register_page(const std::string& name, SourceId id, std::string page,
                   Measure measure = extract) {
    benchmark::RegisterBenchmark(name.c_str(), [source = yy::test::fixture_source(id),
                                                page = std::move(page),
                                                measure](benchmark::State& state) {
        measure(state, source, page);
    })->Unit(benchmark::kMicrosecond);
}

// How many times the bare loop extraction takes: the median of rounds that time the two side by
// side, in turns, because on a shared machine the speed of one benchmark swings between its runs.
double paired_ratio(const yy::Source& source, const std::string& page, int rounds) {
    using Clock = std::chrono::steady_clock;
    yy::RegexMatcher matcher;
    const std::string section = decoded_section(source, page);
    const BarePattern pattern(source.pattern);
    const auto time = [](const auto& work) {
        const auto begin = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    const auto extraction = [&] {
        benchmark::DoNotOptimize(yy::extract_posts(source, page, matcher));
    };
    const auto floor = [&] { benchmark::DoNotOptimize(pattern.count_matches(section)); };
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            const double extracted = time(extraction);
            ratios.push_back(extracted / time(floor));
        } else {
            const double floored = time(floor);
            ratios.push_back(time(extraction) / floored);
        }
    }
    std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
    return ratios[static_cast<std::size_t>(rounds / 2)];
}

}  // namespace

int main(int argc, char** argv) {
    for (SourceId id : yy::kAllSources) {
        register_page("extract_posts/fixture_" + std::string(yy::source_letter(id)), id,
                      yy::test::read_list_page(id));
    }
    const std::string board = board_page_with_rows(SourceId::b, 150);
    register_page("extract_posts/board_b_150_posts", SourceId::b, board);
    register_page("bare_pcre2_loop/board_b_150_posts", SourceId::b, board, bare_loop);
    register_page("extract_posts/forum_200KB", SourceId::a, forum_page_of_size(200 * 1024));
    register_page("extract_posts/forum_1MB", SourceId::a, forum_page_of_size(1024 * 1024));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr int kRounds = 1001;
    std::printf("extract_posts / bare_pcre2_loop on board_b_150_posts, median of %d rounds: %.2f\n",
                kRounds, paired_ratio(yy::test::fixture_source(SourceId::b), board, kRounds));
    return 0;
}
