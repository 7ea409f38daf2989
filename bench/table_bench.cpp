// razg-table's output rate over the largest range it makes, per format, with every column
// and with a narrow choice of them.
#include "options.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// The two arguments select the format and, when the second is not 0, the narrow choice of columns;
// registration below crosses them into six runs.
void BM_Table(benchmark::State& state) {
    const auto format = static_cast<TTableFormat>(state.range(0));
    const bool narrow = state.range(1) != 0;
    using enum TResultField;
    const TColumnList columns =
        narrow ? TColumnList{TColumn::Percent,        ColumnOf(Fsb), ColumnOf(MemBase), ColumnOf(Timings),
                             ColumnOf(HttMultiplier), ColumnOf(Cpu), ColumnOf(Rating)}
               : AllColumns();
    // With a step of 1 and both ends counted, the last percentage sits kMaxRows - 1 above the
    // first to give kMaxRows rows.
    const TTableRequest request{bkUltra, 1800, 512, kMinPercent, kMinPercent + kMaxRows - 1, 1};
    for (auto _ : state) {
        // A new stream for each iteration keeps the output from piling up across iterations.
        std::ostringstream out;
        WriteTable(out, format, request, columns);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * RowCount(request));
    // The 7 is written by hand and has to follow the narrow list above.
    state.SetLabel(std::string(format == TTableFormat::Text  ? "text"
                               : format == TTableFormat::Csv ? "csv"
                                                             : "json") +
                   (narrow ? ", 7 columns" : ", every column"));
}
BENCHMARK(BM_Table)
    ->ArgsProduct({{int(TTableFormat::Text), int(TTableFormat::Csv), int(TTableFormat::Json)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
