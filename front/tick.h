// One refresh of the form, apart from any toolkit: the inputs in, what the form is to show
// out. TFormPresenter (presenter.h) runs it through each front end's view, and writes in the
// order of kTickWrites.
#pragma once

#include "form_model.h"
#include "overclock.h"
#include "result_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Where each result is shown, in the order a tick writes them.
struct TShownResult {
    TResultField Field;
    std::string_view Control;  // the form's component
};

// Not constexpr: a form that tags a control with a name kResultFields lacks stops the build
// here, where the compiler names this function.
inline TResultField TheFormNamesNoSuchResultField() noexcept { __builtin_trap(); }

[[nodiscard]] constexpr TResultField ResultFieldNamed(std::string_view Name) noexcept {
    for (const TResultFieldInfo& info : kResultFields)
        if (info.Name == Name) return info.Field;
    return TheFormNamesNoSuchResultField();
}

// The form's result controls in their write order (the form tags each with its field and
// place). The multiplier's is a spin field: it takes the number, clamped.
inline constexpr std::array<TShownResult, kFormResultCount> kTickWrites = [] {
    std::array<TShownResult, kFormResultCount> writes{};
    for (const TFormControl& control : kFormControls)
        if (!control.ResultField.empty())
            writes.at(static_cast<std::size_t>(control.WriteOrder)) = {ResultFieldNamed(control.ResultField),
                                                                       control.Name};
    return writes;
}();

[[nodiscard]] constexpr bool EveryResultIsShownOnce() noexcept {
    for (const TResultFieldInfo& info : kResultFields) {
        std::size_t shown = 0;
        for (const TShownResult& write : kTickWrites) shown += write.Field == info.Field ? 1 : 0;
        if (shown != 1) return false;
    }
    return kTickWrites.size() == kResultFields.size();
}
static_assert(EveryResultIsShownOnce(), "every result field is shown by exactly one control of the form");

// What an unreal overclock resets the percentage to, before its box opens.
inline constexpr int kUnrealResetPercent = 30;

struct TTick {
    // No memory setting fits: reset the percentage, show UnrealMessage(), write nothing else.
    bool Unreal = false;
    // The multiplier as computed, for the spin field that shows it.
    std::int32_t HttMultiplier = 0;
    std::optional<TResultTexts> Texts;

    // What Field's control is to show; none when it keeps its text (an unreal result, or
    // a result without that field).
    [[nodiscard]] std::optional<std::string_view> Text(TResultField Field) const noexcept;
};

using TCalculate = TOverclockResult (*)(const TOverclockInput&);

// The board comes from which radio button is checked, the rest from the three fields.
[[nodiscard]] TOverclockInput TickInput(bool UltraChecked, int Percent, int StockMHz, int CacheKB) noexcept;
[[nodiscard]] TTick RunTick(const TOverclockInput& Input, TCalculate Calculate = &CalculateOverclock);
