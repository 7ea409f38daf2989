// The rules of the integer field with an arrow pair, apart from any toolkit: how its text
// reads as a number, how a value is held to the range and how a step moves it. The Qt
// field and the Windows field both follow them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

struct TSpinRange {
    int MinValue = 0;
    int MaxValue = 100;
    int Increment = 1;
};

// The shown text as a number: an optional sign and decimal digits, nothing else, within
// 32 bits. Anything else is no number, and the field then reads as its MinValue.
template <class TChar>
[[nodiscard]] constexpr std::optional<int> ParseSpinText(std::basic_string_view<TChar> Text) noexcept {
    std::size_t at = 0;
    bool negative = false;
    if (!Text.empty() && (Text[0] == TChar('-') || Text[0] == TChar('+'))) {
        negative = Text[0] == TChar('-');
        at = 1;
    }
    if (at == Text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; at < Text.size(); ++at) {
        if (Text[at] < TChar('0') || Text[at] > TChar('9')) return std::nullopt;
        value = value * 10 + (Text[at] - TChar('0'));
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Held to MinValue..MaxValue, unless the two are equal (then only to what an int holds).
[[nodiscard]] constexpr int ClampSpin(const TSpinRange& Range, std::int64_t Value) noexcept {
    if (Range.MinValue != Range.MaxValue)
        Value = std::clamp<std::int64_t>(Value, Range.MinValue, Range.MaxValue);
    return static_cast<int>(
        std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Value moved by Steps increments (negative: down), then clamped; never overflows.
[[nodiscard]] constexpr int StepSpin(const TSpinRange& Range, int Value, int Steps) noexcept {
    return ClampSpin(Range, std::int64_t{Value} + std::int64_t{Steps} * Range.Increment);
}

// Which arrows can still move the shown value. A text that is no number can go both ways,
// as can a field whose limits are equal.
struct TArrowsEnabled {
    bool Up = true;
    bool Down = true;
    bool operator==(const TArrowsEnabled&) const = default;
};
[[nodiscard]] constexpr TArrowsEnabled ArrowsEnabled(const TSpinRange& Range,
                                                     std::optional<int> Shown) noexcept {
    if (!Shown || Range.MinValue == Range.MaxValue) return {};
    return {*Shown<Range.MaxValue, *Shown> Range.MinValue};
}
