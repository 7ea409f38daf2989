// How a result reads: the texts the window and razg-table show for one calculation. The
// numbers are written into the record itself and the words point at the catalogue's texts,
// so making them allocates nothing.
#pragma once

#include "overclock.h"
#include "texts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The answer to an unreal overclock, in place of every result.
inline constexpr std::string_view kUnrealMessage = kText<TText::ResultUnreal>;

// The words for the calculation's values.
[[nodiscard]] std::string_view TimingsText(TTimings Timings) noexcept;
[[nodiscard]] std::string_view VoltageText(TVoltageAdvice Advice) noexcept;
[[nodiscard]] std::string_view CoolingText(TCoolingAdvice Advice) noexcept;

// A number in one of the result forms, held inline.
class TNumberText {
public:
    // Decimal digits, a minus sign when negative, then Suffix (cut at 12 bytes), after a
    // space when Spaced.
    TNumberText(std::int32_t Value, std::string_view Suffix, bool Spaced = false) noexcept;
    [[nodiscard]] std::string_view View() const noexcept { return {chars_.data(), size_}; }
    operator std::string_view() const noexcept { return View(); }  // NOLINT: reads as text

private:
    std::array<char, 24> chars_{};
    std::size_t size_ = 0;
};

// "2340 МГц"
[[nodiscard]] TNumberText InMHz(std::int32_t Value) noexcept;
// "3900+"
[[nodiscard]] TNumberText AsRating(std::int32_t Value) noexcept;

// Every result of one real calculation as the user reads it; UTF-8.
struct TResultTexts {
    TNumberText FsbMHz;
    TNumberText MemBaseMHz;
    TNumberText MemMHz;
    std::string_view Timings;
    TNumberText CpuMHz;
    TNumberText HttMultiplier;
    TNumberText HttMHz;
    std::string_view VoltageAdvice;
    std::optional<std::string_view> CoolingAdvice;  // none when the result has none
    std::optional<TNumberText> Rating;              // likewise
};

// Every result field, in the order a table shows them. Name is stable: razg-table's column
// word and JSON key, and the page's data-field; Header heads a table's column.
enum class TResultField { Fsb, MemBase, Mem, Timings, Cpu, HttMultiplier, Htt, Voltage, Cooling, Rating };

struct TResultFieldInfo {
    TResultField Field;
    std::string_view Name;
    std::string_view Header;
    bool Number;  // a figure, lined up on the right; words line up on the left
};

inline constexpr std::array<TResultFieldInfo, 10> kResultFields = {{
    {TResultField::Fsb, "fsb_mhz", Text(TText::HeaderFsb), true},
    {TResultField::MemBase, "mem_base_mhz", Text(TText::HeaderMemBase), true},
    {TResultField::Mem, "mem_mhz", Text(TText::HeaderMem), true},
    {TResultField::Timings, "timings", Text(TText::HeaderTimings), false},
    {TResultField::Cpu, "cpu_mhz", Text(TText::HeaderCpu), true},
    {TResultField::HttMultiplier, "htt_multiplier", Text(TText::HeaderHttMultiplier), true},
    {TResultField::Htt, "htt_mhz", Text(TText::HeaderHtt), true},
    {TResultField::Voltage, "voltage", Text(TText::HeaderVoltage), false},
    {TResultField::Cooling, "cooling", Text(TText::HeaderCooling), false},
    {TResultField::Rating, "rating", Text(TText::HeaderRating), true},
}};

[[nodiscard]] constexpr const TResultFieldInfo& InfoOf(TResultField Field) noexcept {
    return kResultFields[static_cast<std::size_t>(Field)];
}

// The text of one field of Texts; none where the result has none (cooling, rating).
[[nodiscard]] std::optional<std::string_view> FieldText(const TResultTexts& Texts,
                                                        TResultField Field) noexcept;

// The texts of Result; none for an unreal one, which reads as kUnrealMessage alone.
[[nodiscard]] std::optional<TResultTexts> ResultTexts(const TOverclockResult& Result) noexcept;
