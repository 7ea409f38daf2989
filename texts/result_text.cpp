#include "result_text.h"

#include <algorithm>
#include <charconv>

TNumberText::TNumberText(std::int32_t Value, std::string_view Suffix, bool Spaced) noexcept {
    // Eleven characters hold any 32-bit number; the rest of the room is the suffix's.
    const auto [end, error] = std::to_chars(chars_.data(), chars_.data() + 11, Value);
    (void)error;
    char* at = end;
    if (Spaced && !Suffix.empty()) *at++ = ' ';
    const std::size_t room = chars_.size() - static_cast<std::size_t>(at - chars_.data());
    at = std::copy_n(Suffix.data(), std::min(Suffix.size(), room), at);
    size_ = static_cast<std::size_t>(at - chars_.data());
}

TNumberText InMHz(std::int32_t Value) noexcept { return {Value, kText<TText::UnitMhz>, true}; }

TNumberText AsRating(std::int32_t Value) noexcept { return {Value, kText<TText::UnitRating>}; }

std::string_view TimingsText(TTimings Timings) noexcept {
    switch (Timings) {
        case tmFast:
            return kText<TText::TimingsFast>;
        case tmMiddle:
            return kText<TText::TimingsMiddle>;
        case tmSlow:
            break;
    }
    return kText<TText::TimingsSlow>;
}

std::string_view VoltageText(TVoltageAdvice Advice) noexcept {
    return Advice == vaNormal ? kText<TText::VoltageNormal> : kText<TText::VoltageRaise>;
}

std::string_view CoolingText(TCoolingAdvice Advice) noexcept {
    switch (Advice) {
        case caAir:
            return kText<TText::CoolingAir>;
        case caCopper:
            return kText<TText::CoolingCopper>;
        case caWater:
            return kText<TText::CoolingWater>;
        case caGas:
            break;
    }
    return kText<TText::CoolingGas>;
}

std::optional<TResultTexts> ResultTexts(const TOverclockResult& Result) noexcept {
    if (Result.Unreal) return std::nullopt;
    return TResultTexts{
        .FsbMHz = InMHz(Result.FsbMHz),
        .MemBaseMHz = InMHz(Result.MemBaseMHz),
        .MemMHz = InMHz(Result.MemMHz),
        .Timings = TimingsText(Result.Timings),
        .CpuMHz = InMHz(Result.CpuMHz),
        .HttMultiplier = {Result.HttMultiplier, ""},
        .HttMHz = InMHz(Result.HttMHz),
        .VoltageAdvice = VoltageText(Result.VoltageAdvice),
        .CoolingAdvice =
            Result.CoolingAdvice ? std::optional(CoolingText(*Result.CoolingAdvice)) : std::nullopt,
        .Rating = Result.Rating ? std::optional(AsRating(*Result.Rating)) : std::nullopt,
    };
}

namespace {
constexpr bool FieldsInOrder() {
    for (std::size_t i = 0; i < kResultFields.size(); ++i)
        if (static_cast<std::size_t>(kResultFields[i].Field) != i) return false;
    return true;
}
static_assert(FieldsInOrder(), "InfoOf indexes kResultFields by the field's value");
}  // namespace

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
    return std::nullopt;
}
