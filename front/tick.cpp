/*
 * Carries the form's field values into one calculation and its result back out as a TTick, keeping
 * nothing between ticks.
 */
#include "tick.h"

std::optional<std::string_view> TTick::Text(TResultField Field) const noexcept {
    // Dereferencing an empty optional is undefined, so this test comes first.
    if (!Texts) return std::nullopt;
    return (*Texts)[Field].Text();
}

TOverclockInput TickInput(bool UltraChecked, int Percent, int StockMHz, int CacheKB) noexcept {
    return {UltraChecked ? bkUltra : bkFourX, Percent, StockMHz, CacheKB};
}

TTick RunTick(const TOverclockInput& Input, TCalculate Calculate) {
    const TOverclockResult result = Calculate(Input);
    TTick tick;
    tick.Unreal = result.Unreal;
    tick.HttMultiplier = result.HttMultiplier;
    tick.Texts = ResultTexts(result);
    return tick;
}
