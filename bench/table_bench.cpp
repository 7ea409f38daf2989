// razg-table's output rate over the largest range it makes, per format.
#include "options.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_Table(benchmark::State& state) {
    const auto format = static_cast<TTableFormat>(state.range(0));
    const TTableRequest request{bkUltra, 1800, 512, -50'000, -50'000 + kMaxRows - 1, 1};
    for (auto _ : state) {
        std::ostringstream out;
        WriteTable(out, format, request);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * RowCount(request));
    state.SetLabel(format == TTableFormat::Text ? "text" : format == TTableFormat::Csv ? "csv" : "json");
}
BENCHMARK(BM_Table)
    ->Arg(int(TTableFormat::Text))
    ->Arg(int(TTableFormat::Csv))
    ->Arg(int(TTableFormat::Json))
    ->Unit(benchmark::kMillisecond);

}  // namespace
