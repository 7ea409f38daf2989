// Cost of what the page does as it opens, before it shows: reading its address (a shared
// link, and the longest one it reads, of the most parameters and the most to say) and the
// presenter's whole start through a page that keeps nothing.
#include "address.h"
#include "presenter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

// The longest address the page reads, every piece of it a parameter it refuses or counts.
std::string WorstAddress() {
    std::string search = "?";
    for (int i = 0; search.size() + 20 <= kAddressLimit; ++i)
        search.append(i % 2 ? "percent=" : "x%0A%E2%80%AE").append(std::to_string(i)).append("&");
    return search;
}

void BM_ReadAddress(benchmark::State& state, std::string Search) {
    for (auto _ : state) {
        TAddressPresets presets = ReadAddress(Search);
        benchmark::DoNotOptimize(presets);
    }
}
BENCHMARK_CAPTURE(BM_ReadAddress, shared_link, std::string("?board=4x&percent=42&stock=2200&cache=1024"));
BENCHMARK_CAPTURE(BM_ReadAddress, longest, WorstAddress());

class TSilentPage : public TPageView {
public:
    TOverclockInput Shown{};
    TOverclockInput ReadInputs() override { return Shown; }
    bool ShowUnrealBox(std::string_view) override { return false; }
    void SetMultiplier(std::int32_t) override {}
    void SetResult(std::size_t, std::string_view) override {}
    void SetSpin(const TInputField& Field, int Value, TArrowsEnabled) override { Shown.*Field.Input = Value; }
    void SetChecked(const TBoardRadio&) override {}
    void SetNotice(std::string_view) override {}
    void SetAddress(std::string_view) override {}
    void SetLanguageLink(TLanguage, std::string_view) override {}
};

void BM_OpenThePage(benchmark::State& state) {
    const std::string search = "?board=4x&percent=42&stock=2200&cache=1024";
    const std::string_view preferences[] = {"en-US", "en"};
    TSilentPage page;
    for (auto _ : state) {
        TFormPresenter presenter;
        benchmark::DoNotOptimize(presenter.Open(page, search, preferences));
    }
}
BENCHMARK(BM_OpenThePage);

}  // namespace
