/*
 * Turns a calculated result into the texts that are shown for it. ResultTexts formats every figure
 * once, into TNumberText buffers held in the returned struct, and FieldText then picks one text by
 * field. A missing text means there is nothing to show, either because the whole result is unreal
 * or because that field is empty.
 */
#include "result_text.h"

#include <algorithm>
#include <charconv>

TNumberText::TNumberText(std::int32_t Value, std::string_view Suffix) noexcept {
    // Eleven characters hold any 32-bit number; the rest of the room is the suffix's.
    const auto [end, error] = std::to_chars(chars_.data(), chars_.data() + 11, Value);
    (void)error;
    // The suffix gets whatever room the digits leave and is cut to it, counted in bytes.
    const std::size_t digits = static_cast<std::size_t>(end - chars_.data());
    const std::size_t suffix = std::min(Suffix.size(), chars_.size() - digits);
    std::copy_n(Suffix.data(), suffix, end);
    size_ = digits + suffix;
}

// In UTF-8 this suffix takes 7 bytes, so the longest number, of 11 characters, needs 18.
TNumberText InMHz(std::int32_t Value) noexcept { return {Value, " МГц"}; }

TNumberText AsRating(std::int32_t Value) noexcept { return {Value, "+"}; }

std::optional<TResultTexts> ResultTexts(const TOverclockResult& Result) noexcept {
    if (Result.Unreal) return std::nullopt;
    return TResultTexts{
        .FsbMHz = InMHz(Result.FsbMHz),
        .MemBaseMHz = InMHz(Result.MemBaseMHz),
        .MemMHz = InMHz(Result.MemMHz),
        .Timings = Result.Timings,
        .CpuMHz = InMHz(Result.CpuMHz),
        .HttMultiplier = {Result.HttMultiplier, ""},
        .HttMHz = InMHz(Result.HttMHz),
        .VoltageAdvice = Result.VoltageAdvice,
        .CoolingAdvice = Result.CoolingAdvice,
        .Rating = Result.Rating ? std::optional(AsRating(*Result.Rating)) : std::nullopt,
    };
}

namespace {
constexpr bool FieldsInOrder() {
    for (std::size_t i = 0; i < kResultFields.size(); ++i)
        if (static_cast<std::size_t>(kResultFields[i].Field) != i) return false;
    return true;
}
// Moving a row of the table or an enumerator without the other stops the build here.
static_assert(FieldsInOrder(), "InfoOf indexes kResultFields by the field's value");
}  // namespace

// The number texts are views of characters stored in Texts, so Texts has to outlive what is
// returned.
std::optional<std::string_view> FieldText(const TResultTexts& Texts, TResultField Field) noexcept {
    switch (Field) {
        case TResultField::Fsb:
            return Texts.FsbMHz.View();
        case TResultField::MemBase:
            return Texts.MemBaseMHz.View();
        case TResultField::Mem:
            return Texts.MemMHz.View();
        case TResultField::Timings:
            return Texts.Timings;
        case TResultField::Cpu:
            return Texts.CpuMHz.View();
        case TResultField::HttMultiplier:
            return Texts.HttMultiplier.View();
        case TResultField::Htt:
            return Texts.HttMHz.View();
        case TResultField::Voltage:
            return Texts.VoltageAdvice;
        case TResultField::Cooling:
            return Texts.CoolingAdvice;
        case TResultField::Rating:
            if (Texts.Rating) return Texts.Rating->View();
            return std::nullopt;
    }
    // Reached only by a value that is none of the enumerators.
    return std::nullopt;
}
