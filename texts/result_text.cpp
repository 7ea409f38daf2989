#include "result_text.h"

#include "text_buffer.h"

#include <algorithm>

void TFieldText::SetNumber(std::int32_t Value, std::string_view Suffix, bool Spaced) noexcept {
    // Eleven characters hold any 32-bit number; the rest of the room is the suffix's.
    char* at = WriteDecimal(Value, chars_.data());
    if (Spaced && !Suffix.empty()) *at++ = ' ';
    const std::size_t room = chars_.size() - static_cast<std::size_t>(at - chars_.data());
    at = std::copy_n(Suffix.data(), std::min(Suffix.size(), room), at);
    size_ = static_cast<std::uint8_t>(at - chars_.data());
    value_ = Value;
    kind_ = TKind::Number;
}

std::string_view TimingsText(TTimings Timings) noexcept {
    switch (Timings) {
        case tmFast:
            return TextOf<TText::TimingsFast>();
        case tmMiddle:
            return TextOf<TText::TimingsMiddle>();
        case tmSlow:
            break;
    }
    // The slow case leaves the switch to end here, so a value outside the enumerators also gets a
    // text.
    return TextOf<TText::TimingsSlow>();
}

std::string_view VoltageText(TVoltageAdvice Advice) noexcept {
    return Advice == vaNormal ? TextOf<TText::VoltageNormal>() : TextOf<TText::VoltageRaise>();
}

std::string_view CoolingText(TCoolingAdvice Advice) noexcept {
    switch (Advice) {
        case caAir:
            return TextOf<TText::CoolingAir>();
        case caCopper:
            return TextOf<TText::CoolingCopper>();
        case caWater:
            return TextOf<TText::CoolingWater>();
        case caGas:
            break;
    }
    return TextOf<TText::CoolingGas>();
}

namespace {
constexpr bool FieldsInOrder() {
    for (std::size_t i = 0; i < kResultFields.size(); ++i)
        if (PlaceOf(kResultFields[i].Field) != i) return false;
    return true;
}
static_assert(FieldsInOrder(), "InfoOf indexes kResultFields by the field's value");

// The rows' readers alone, by field: all that reading a result needs of them, so that a
// program that never names a field (the page's module) carries no names, headers or kinds.
constexpr auto kReaders = [] {
    std::array<decltype(TResultFieldInfo::Read), kResultFields.size()> readers{};
    for (std::size_t place = 0; place < readers.size(); ++place) readers[place] = kResultFields[place].Read;
    return readers;
}();
}  // namespace

std::optional<TResultTexts> ResultTexts(const TOverclockResult& Result) noexcept {
    if (Result.Unreal) return std::nullopt;
    TResultTexts texts;
    for (std::size_t place = 0; place < kReaders.size(); ++place)
        kReaders[place](Result, texts[static_cast<TResultField>(place)]);
    return texts;
}
