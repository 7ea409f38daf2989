// The page's address: the inputs and the language it presets, what of it the page ignores
// and says so, and the address that the inputs on screen give back. The rules are the
// window's grid; the words are the catalogue's. Nothing here allocates (the page's module has
// no heap): every text is written into room sized for the longest it can be.
#pragma once

#include "fill_text.h"
#include "form_fields.h"
#include "shown_text.h"
#include "text_buffer.h"
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// A longer address is no setting of this page: it is ignored whole instead of read.
inline constexpr std::size_t kAddressLimit = 2048;
// The notice's lines past its first, before it only says how many more there are.
inline constexpr std::size_t kNoticeLines = 5;

// The parameters besides the fields'.
inline constexpr std::string_view kBoardParam = "board";
inline constexpr std::string_view kLangParam = "lang";

namespace address_detail {

// The address's parameters, by place in the order the address lists them: the board, the
// fields, the language.
inline constexpr std::size_t kParamCount = kInputFields.size() + 2;
inline constexpr std::size_t kBoardPlace = 0, kLangPlace = kParamCount - 1;
inline constexpr auto kParams = [] {
    std::array<std::string_view, kParamCount> params{};
    params[kBoardPlace] = kBoardParam;
    for (std::size_t i = 0; i < kInputFields.size(); ++i) params[1 + i] = kInputFields[i].Param;
    params[kLangPlace] = kLangParam;
    return params;
}();

[[nodiscard]] constexpr std::size_t Longest(std::span<const std::string_view> Words) noexcept {
    std::size_t longest = 0;
    for (const std::string_view word : Words) longest = std::max(longest, word.size());
    return longest;
}
inline constexpr auto kBoardWords = [] {
    std::array<std::string_view, kBoardRadios.size()> words{};
    for (std::size_t i = 0; i < kBoardRadios.size(); ++i) words[i] = kBoardRadios[i].Param;
    return words;
}();

// The languages as the notice lists them, "ru, en", made when compiling.
inline constexpr std::string_view kCodeSeparator = ", ";
inline constexpr std::size_t kCodeListBytes = [] {
    std::size_t size = 0;
    for (const std::string_view code : kLanguageCodes) size += code.size() + kCodeSeparator.size();
    return size - kCodeSeparator.size();
}();

// The longest value a parameter takes: a field's minus and ten digits (the most its grid
// reads), a board's word or a language's code.
inline constexpr std::size_t kTakenBytes =
    std::max({std::size_t{11}, Longest(kBoardWords), Longest(kLanguageCodes)});

// The places of each line of the notice, each with its longest value: a quote is at most
// kShownBytes, a number (a count among them) at most kDecimalBytes.
inline constexpr std::array<TFillPlace, 0> kHeadPlaces = {};
inline constexpr std::array<TFillPlace, 1> kTooLongPlaces = {{{"kb", kDecimalBytes}}};
// What a parameter got wrong is said in one of four kinds of line, which are filled alike:
// each is numbered for the same six values, the places it lacks named by none.
inline constexpr std::string_view kNoPlace = "}";  // a place's name ends before its '}'
inline constexpr std::array<TFillPlace, 6> kUnknownPlaces = {
    {{"name", kShownBytes}, {kNoPlace, 0}, {kNoPlace, 0}, {kNoPlace, 0}, {kNoPlace, 0}, {kNoPlace, 0}}};
inline constexpr std::array<TFillPlace, 6> kBoardPlaces = {
    {{kNoPlace, 0}, {"value", kShownBytes}, {kNoPlace, 0}, {kNoPlace, 0}, {kNoPlace, 0}, {kNoPlace, 0}}};
inline constexpr std::array<TFillPlace, 6> kNumberPlaces = {{{"name", Longest(kParams)},
                                                             {"value", kShownBytes},
                                                             {"min", kDecimalBytes},
                                                             {"max", kDecimalBytes},
                                                             {"by", kDecimalBytes},
                                                             {kNoPlace, 0}}};
inline constexpr std::array<TFillPlace, 6> kLangPlaces = {{{kNoPlace, 0},
                                                           {"value", kShownBytes},
                                                           {kNoPlace, 0},
                                                           {kNoPlace, 0},
                                                           {kNoPlace, 0},
                                                           {"codes", kCodeListBytes}}};
inline constexpr std::array<TFillPlace, 4> kRepeatedPlaces = {{{"name", Longest(kParams)},
                                                               {"count", kDecimalBytes},
                                                               {"times", MostPlural<TText::PageTimes>()},
                                                               {"value", kTakenBytes}}};
inline constexpr std::array<TFillPlace, 1> kMorePlaces = {{{"count", kDecimalBytes}}};

inline constexpr std::size_t kLineBytes = std::max({
    MostFilled<TText::PageNoticeTooLong, kTooLongPlaces>(),
    MostFilled<TText::PageNoticeUnknown, kUnknownPlaces>(),
    MostFilled<TText::PageNoticeBoard, kBoardPlaces>(),
    MostFilled<TText::PageNoticeNumber, kNumberPlaces>(),
    MostFilled<TText::PageNoticeLang, kLangPlaces>(),
    MostFilled<TText::PageNoticeRepeated, kRepeatedPlaces>(),
});

// The longest notice: its first line, kNoticeLines of the longest lines and the line that
// says how many more, each after a line break.
inline constexpr std::size_t kNoticeBytes = MostFilled<TText::PageNoticeHead, kHeadPlaces>() +
                                            kNoticeLines * (1 + kLineBytes) + 1 +
                                            MostFilled<TText::PageNoticeMore, kMorePlaces>();

// The longest address of the inputs: each parameter with its longest value, a field's number
// at its longest, and the '&' or '=' around them.
inline constexpr std::size_t kQueryBytes = [] {
    std::size_t size = 0;
    for (const std::string_view param : kParams) size += 1 + param.size() + 1;
    return size + Longest(kBoardWords) + kInputFields.size() * kDecimalBytes + Longest(kLanguageCodes);
}();

}  // namespace address_detail

using TNoticeText = TFixedText<address_detail::kNoticeBytes>;
using TQueryText = TFixedText<address_detail::kQueryBytes>;

// The form's four inputs: the board and the three fields, as the calculation takes them.
using TFormInputs = TOverclockInput;

struct TAddressPresets {
    // Each parameter's last valid value; the form's default where the address has none.
    TFormInputs Inputs = kDefaultInputs;
    // The last valid lang=; none when the address names no language razg has.
    std::optional<TLanguage> Language;
    // What the address asked for and did not get, in the language of the run, its lines
    // joined by '\n'; empty when it got everything.
    TNoticeText Notice;
};

// Search is the address's query (location.search), with or without its leading '?', read as
// the browser's URLSearchParams reads it (url_query.h): board=ultra|4x, percent, stock and
// cache on their fields' grids, lang= one of kLanguageCodes (case aside in the words). Every
// other parameter, and every value off the grid, is a line of the notice, in the address's
// order, after one line for each parameter given more than once that took a value. Over
// kAddressLimit the address is ignored whole, and said to be in one line.
[[nodiscard]] TAddressPresets ReadAddress(std::string_view Search) noexcept;

// The query, without '?', that gives Inputs back: board=ultra&percent=30&stock=1800&cache=512,
// and &lang= where a language was asked for.
[[nodiscard]] TQueryText AddressOf(const TFormInputs& Inputs, std::optional<TLanguage> Chosen) noexcept;
