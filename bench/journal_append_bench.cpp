// Run-log appends: 14 workers logging at once, and one append into journals of growing size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/journal_store.h"
#include "support/temp_dir.h"

namespace {

// A journal in a folder of its own; members end in reverse order, so the journal closes first.
struct ScratchJournal {
    ScratchJournal() {
        yy::JournalStore::write_builtin(dir / "Journal.edb");
        journal = yy::JournalStore::open(dir / "Journal.edb");
    }

    yy::test::TempDir dir;
    std::unique_ptr<yy::JournalStore> journal;
};

yy::JournalEntry entry(int thread, int n) {
    return yy::JournalEntry{
        "标题：京东新人专享券  时间：2020-10-04 17:44  链接：https://x/" + std::to_string(n),
        "鹰眼速递", "2020年10月4日17时44分50秒", "线程" + std::to_string(thread)};
}

// 14 threads × 2,000 appends into one journal; time per whole run.
void BM_FourteenThreadsAppending(benchmark::State& state) {
    constexpr int kThreads = 14;
    constexpr int kPerThread = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        auto scratch = std::make_unique<ScratchJournal>();
        state.ResumeTiming();
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back([&, t] {
                    for (int n = 0; n < kPerThread; ++n) {
                        scratch->journal->append(entry(t, n));
                    }
                });
            }
        }
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}
BENCHMARK(BM_FourteenThreadsAppending)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One append into a journal that already holds range(0) records.
void BM_AppendIntoJournalOfSize(benchmark::State& state) {
    ScratchJournal scratch;
    for (int n = 0; n < state.range(0); ++n) {
        scratch.journal->append(entry(0, n));
    }
    int n = 0;
    for (auto _ : state) {
        scratch.journal->append(entry(1, n++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendIntoJournalOfSize)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
