/*
 * Carries one refresh from a view's inputs through the calculation into a TTick, then back to the
 * view as either the unreal reset and box or the field writes.
 */
#include "tick.h"

std::optional<std::string_view> TTick::Text(TResultField Field) const noexcept {
    if (!Texts) return std::nullopt;
    return (*Texts)[Field].Text();
}

TOverclockInput TickInput(bool UltraChecked, int Percent, int StockMHz, int CacheKB) noexcept {
    return {UltraChecked ? bkUltra : bkFourX, Percent, StockMHz, CacheKB};
}

void TTicker::Tick(TTickView& View, TCalculate Calculate) {
    const TTick tick = RunTick(View.ReadInputs(), Calculate);
    if (tick.Unreal) {
        View.ResetPercent(kUnrealResetPercent);
        if (unrealBoxOpen_) return;
        // Set before the call, because a box with its own loop lets ticks re-enter here and each
        // unreal one would open another box.
        unrealBoxOpen_ = true;
        bool closed = false;
        try {
            closed = View.ShowUnrealBox(UnrealMessage());
        } catch (...) {
            // A box that threw will not report its closing, and a flag left set would suppress
            // every later box.
            unrealBoxOpen_ = false;
            throw;
        }
        if (closed) unrealBoxOpen_ = false;
        return;
    }
    for (std::size_t place = 0; place < kTickWrites.size(); ++place) {
        const TResultField field = kTickWrites[place].Field;
        if (field == TResultField::HttMultiplier) {
            View.SetMultiplier(tick.HttMultiplier);
            continue;
        }
        if (const std::optional<std::string_view> text = tick.Text(field)) View.SetResult(place, *text);
    }
}

TTick RunTick(const TOverclockInput& Input, TCalculate Calculate) {
    const TOverclockResult result = Calculate(Input);
    TTick tick;
    tick.Unreal = result.Unreal;
    tick.HttMultiplier = result.HttMultiplier;
    tick.Texts = ResultTexts(result);
    return tick;
}
