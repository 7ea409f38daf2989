// Cost of one calculation over every input the window can produce.
#include "overclock.h"

#include <benchmark/benchmark.h>

#include <vector>

// One iteration walks the whole grid of 2 boards, 101 percentages, 6 stock clocks and 2 cache
// sizes, 2424 inputs. The vector is filled before the timed loop, so building it is not measured.
static void BM_CalculateOverclock_WindowInputs(benchmark::State& state) {
    std::vector<TOverclockInput> inputs;
    for (const TBoardKind board : {bkUltra, bkFourX})
        for (int percent = 0; percent <= 100; ++percent)
            for (int stock = 1800; stock <= 2800; stock += 200)
                for (const int cache : {512, 1024}) inputs.push_back({board, percent, stock, cache});

    for (auto _ : state) {
        for (const TOverclockInput& input : inputs) {
            TOverclockResult r = CalculateOverclock(input);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
    // An inverted rate is time divided by count, so this reads as the time of one call, not of one
    // pass.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * inputs.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CalculateOverclock_WindowInputs);
