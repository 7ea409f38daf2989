// One refresh of the form, apart from any toolkit: the inputs in, what the form is to show
// out. TFormPresenter (presenter.h) runs it through each front end's view, and writes in the
// order of kTickWrites.
#pragma once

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
inline constexpr std::array<TShownResult, 10> kTickWrites = {{
    {TResultField::Cpu, "Label17"},
    {TResultField::Mem, "Label18"},
    {TResultField::MemBase, "Label11"},
    {TResultField::HttMultiplier, "CSpinEdit1"},  // a spin field: it takes the number, clamped
    {TResultField::Htt, "Label19"},
    {TResultField::Fsb, "Label21"},
    {TResultField::Timings, "Label12"},
    {TResultField::Voltage, "Label7"},
    {TResultField::Cooling, "Label8"},
    {TResultField::Rating, "Label23"},
}};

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
