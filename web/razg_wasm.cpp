// The calculation and its texts for the offline page. The page calls razg_calculate, then
// reads each text through razg_text and razg_text_size: an address and a length in this
// module's memory, which the page decodes as UTF-8.
#include "overclock.h"
#include "result_text.h"

#include <optional>
#include <string_view>

namespace {

// The page's order of texts; it names them in the same order.
enum TField : int { fsb, memBase, mem, timings, cpu, httMultiplier, htt, voltage, cooling, rating, unreal };

// The last result: the page reads it right after asking for it.
std::optional<TResultTexts> last;

std::optional<std::string_view> TextOf(int field) {
    if (field == unreal) return kUnrealMessage;
    if (!last) return std::nullopt;
    switch (field) {
        case fsb:
            return last->FsbMHz.View();
        case memBase:
            return last->MemBaseMHz.View();
        case mem:
            return last->MemMHz.View();
        case timings:
            return last->Timings;
        case cpu:
            return last->CpuMHz.View();
        case httMultiplier:
            return last->HttMultiplier.View();
        case htt:
            return last->HttMHz.View();
        case voltage:
            return last->VoltageAdvice;
        case cooling:
            return last->CoolingAdvice;
        case rating:
            if (last->Rating) return last->Rating->View();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

extern "C" {

// 1 when no memory setting fits (the percentage is unreal), else 0; the texts follow.
[[clang::export_name("razg_calculate")]] int razg_calculate(int board, int percent, int stockMHz,
                                                            int cacheKB) {
    const TOverclockResult result =
        CalculateOverclock({board == 1 ? bkFourX : bkUltra, percent, stockMHz, cacheKB});
    last = ResultTexts(result);
    return result.Unreal ? 1 : 0;
}

// Where a text starts, and its length in bytes; -1 when the result has none.
[[clang::export_name("razg_text")]] const char* razg_text(int field) {
    const auto text = TextOf(field);
    return text ? text->data() : nullptr;
}
[[clang::export_name("razg_text_size")]] int razg_text_size(int field) {
    const auto text = TextOf(field);
    return text ? static_cast<int>(text->size()) : -1;
}
}
