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
[[nodiscard]] inline std::string_view UnrealMessage() noexcept { return TextOf<TText::ResultUnreal>(); }

// The words for the calculation's values.
[[nodiscard]] std::string_view TimingsText(TTimings Timings) noexcept;
[[nodiscard]] std::string_view VoltageText(TVoltageAdvice Advice) noexcept;
[[nodiscard]] std::string_view CoolingText(TCoolingAdvice Advice) noexcept;

// Every result field, in the order a table shows them; a result's texts are indexed by it.
enum class TResultField { Fsb, MemBase, Mem, Timings, Cpu, HttMultiplier, Htt, Voltage, Cooling, Rating };

// One field's text: a number with its unit, the catalogue's words, or none where the result
// has no such figure (cooling past the last advice, rating of an odd cache). A number is held
// inline and written in place.
class TFieldText {
public:
    // Value's decimal digits, a minus sign when negative, then Suffix (cut at 12 bytes),
    // after a space when Spaced: "2340 МГц", "3900+", "4".
    void SetNumber(std::int32_t Value, std::string_view Suffix, bool Spaced = false) noexcept;
    // A clock: "2340 МГц".
    void SetMhz(std::int32_t Value) noexcept { SetNumber(Value, TextOf<TText::UnitMhz>(), true); }
    // Words that outlive the field: the catalogue's.
    void SetWords(std::string_view Words) noexcept {
        words_ = Words;
        kind_ = TKind::Words;
    }

    [[nodiscard]] explicit operator bool() const noexcept { return kind_ != TKind::None; }
    [[nodiscard]] std::optional<std::string_view> Text() const noexcept {
        if (kind_ == TKind::None) return std::nullopt;
        return kind_ == TKind::Number ? std::string_view(chars_.data(), size_) : words_;
    }
    // The figure itself, for a field that is a number.
    [[nodiscard]] std::optional<std::int32_t> Number() const noexcept {
        if (kind_ != TKind::Number) return std::nullopt;
        return value_;
    }

private:
    enum class TKind : std::uint8_t { None, Number, Words };
    std::array<char, 24> chars_{};
    std::uint8_t size_ = 0;
    TKind kind_ = TKind::None;
    std::int32_t value_ = 0;
    std::string_view words_;
};

// One field's facts. Name is stable: razg-table's column word and JSON key, and the form's
// resultField. Header heads a table's column. A number lines up on the right and is a number
// in JSON; words line up on the left. Read writes the field's text for a real result, or
// leaves it none where the result has no such figure.
struct TResultFieldInfo {
    TResultField Field;
    std::string_view Name;
    TText Header;
    bool Number;
    void (*Read)(const TOverclockResult& Result, TFieldText& Text) noexcept;
};

// A field's row holds all there is to say of it, so that a new field is one row here (and
// its figure in the calculation, its texts and its control in the form).
inline constexpr auto kResultFields = std::to_array<TResultFieldInfo>({
    {TResultField::Fsb, "fsb_mhz", TText::HeaderFsb, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetMhz(r.FsbMHz); }},
    {TResultField::MemBase, "mem_base_mhz", TText::HeaderMemBase, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetMhz(r.MemBaseMHz); }},
    {TResultField::Mem, "mem_mhz", TText::HeaderMem, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetMhz(r.MemMHz); }},
    {TResultField::Timings, "timings", TText::HeaderTimings, false,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetWords(TimingsText(r.Timings)); }},
    {TResultField::Cpu, "cpu_mhz", TText::HeaderCpu, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetMhz(r.CpuMHz); }},
    {TResultField::HttMultiplier, "htt_multiplier", TText::HeaderHttMultiplier, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetNumber(r.HttMultiplier, ""); }},
    {TResultField::Htt, "htt_mhz", TText::HeaderHtt, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetMhz(r.HttMHz); }},
    {TResultField::Voltage, "voltage", TText::HeaderVoltage, false,
     [](const TOverclockResult& r, TFieldText& t) noexcept { t.SetWords(VoltageText(r.VoltageAdvice)); }},
    {TResultField::Cooling, "cooling", TText::HeaderCooling, false,
     [](const TOverclockResult& r, TFieldText& t) noexcept {
         if (r.CoolingAdvice) t.SetWords(CoolingText(*r.CoolingAdvice));
     }},
    {TResultField::Rating, "rating", TText::HeaderRating, true,
     [](const TOverclockResult& r, TFieldText& t) noexcept {
         if (r.Rating) t.SetNumber(*r.Rating, TextOf<TText::UnitRating>());
     }},
});

[[nodiscard]] constexpr std::size_t PlaceOf(TResultField Field) noexcept {
    return static_cast<std::size_t>(Field);
}
[[nodiscard]] constexpr const TResultFieldInfo& InfoOf(TResultField Field) noexcept {
    return kResultFields[PlaceOf(Field)];
}

// Every result of one real calculation as the user reads it, by field; UTF-8.
class TResultTexts {
public:
    [[nodiscard]] const TFieldText& operator[](TResultField Field) const noexcept {
        return fields_[PlaceOf(Field)];
    }
    [[nodiscard]] TFieldText& operator[](TResultField Field) noexcept { return fields_[PlaceOf(Field)]; }

private:
    std::array<TFieldText, kResultFields.size()> fields_;
};

// The texts of Result; none for an unreal one, which reads as UnrealMessage() alone.
[[nodiscard]] std::optional<TResultTexts> ResultTexts(const TOverclockResult& Result) noexcept;
