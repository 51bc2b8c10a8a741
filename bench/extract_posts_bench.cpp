// extract_posts on every saved list page, and on forum pages of a realistic and a hostile size.
#include <benchmark/benchmark.h>

#include <string>

#include "monitor/extract_posts.h"
#include "support/list_pages.h"
#include "web/regex_matcher.h"

namespace {

using yy::SourceId;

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

// The 赚客大家谈 page with its thread rows repeated until the page holds at least `size` bytes.
std::string forum_page_of_size(std::size_t size) {
    const std::string page = yy::test::read_list_page(SourceId::a);
    const auto rows_begin = page.find("<tbody id=\"normalthread_");
    const auto rows_end = page.find("</table>", rows_begin);
    const std::string rows = page.substr(rows_begin, rows_end - rows_begin);
    std::string big = page.substr(0, rows_begin);
    const std::string tail = page.substr(rows_end);
    while (big.size() + tail.size() < size) {
        big += rows;
    }
    return big + tail;
}

void register_page(const std::string& name, SourceId id, std::string page) {
    benchmark::RegisterBenchmark(name.c_str(), [source = yy::test::fixture_source(id),
                                                page = std::move(page)](benchmark::State& state) {
        extract(state, source, page);
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (SourceId id : yy::kAllSources) {
        register_page("extract_posts/fixture_" + std::string(yy::source_letter(id)), id,
                      yy::test::read_list_page(id));
    }
    register_page("extract_posts/forum_200KB", SourceId::a, forum_page_of_size(200 * 1024));
    register_page("extract_posts/forum_1MB", SourceId::a, forum_page_of_size(1024 * 1024));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
