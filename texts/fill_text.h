// A catalogue text with its places filled: "{option} takes {choices}" with option and
// choices. A translation may put the places in any order; a place with no value stays as it is.
#pragma once

#include "text_buffer.h"
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

struct TFillValue {
    std::string_view Name;  // without the braces
    std::string_view Value;
};

[[nodiscard]] std::string Fill(TText Key, std::initializer_list<TFillValue> Places);
// The same over any Text: a translator's catalogue is outside input too, and its braces may
// be unmatched, nested or empty.
[[nodiscard]] std::string FillText(std::string_view Text, std::initializer_list<TFillValue> Places);

// Template cut at its places, in order: Literal(piece) for each run of its own text, and
// Place(place) for each place that Places names (the last of them that names it). The one
// reading of a template, for Fill and for the numbered texts below.
template <class TPlaces, class TLiteral, class TFillPlace>
constexpr void ForEachPiece(std::string_view Template, const TPlaces& Places, TLiteral&& Literal,
                            TFillPlace&& Place) {
    // Plain loops, not find(): that calls memchr, which the page's module would take along.
    const std::size_t size = Template.size();
    std::size_t at = 0;
    while (true) {
        std::size_t open = at;
        while (open < size && Template[open] != '{') ++open;
        std::size_t close = open;
        while (close < size && Template[close] != '}') ++close;
        if (close >= size) break;
        Literal(Template.substr(at, open - at));
        const std::string_view name = Template.substr(open + 1, close - open - 1);
        const auto* place = static_cast<decltype(&*std::begin(Places))>(nullptr);
        for (const auto& candidate : Places)
            if (candidate.Name == name) place = &candidate;
        if (place)
            Place(*place);
        else
            Literal(Template.substr(open, close - open + 1));
        at = close + 1;
    }
    if (at < size) Literal(Template.substr(at));
}

// For what must not allocate, the page's module above all: a text's places are numbered when
// compiling, so that filling one needs neither the places' names nor a search for them, and
// its room is known. A place is named with the most bytes its value can take.
struct TFillPlace {
    std::string_view Name;
    std::size_t MostBytes;
};

// In a numbered text, the byte that stands for the place Places[i] is kPlaceMark + i.
inline constexpr unsigned char kPlaceMark = 0x01;

// Numbered filled, appended to Out: each place's mark with Values[i], in its Places' order.
void FillInto(TTextBuffer& Out, std::string_view Numbered,
              std::initializer_list<std::string_view> Values) noexcept;

namespace fill_detail {

// Not constexpr: a catalogue text that holds a place's mark stops the build here.
inline void TheTextHoldsAPlaceMark() noexcept { __builtin_trap(); }

// Text numbered for Places, written at To unless it is null; its size.
constexpr std::size_t Numbered(std::string_view Text, std::span<const TFillPlace> Places, char* To) {
    std::size_t size = 0;
    ForEachPiece(
        Text, Places,
        [&](std::string_view Piece) {
            for (const char c : Piece) {
                if (std::size_t{static_cast<unsigned char>(c)} - kPlaceMark < Places.size())
                    TheTextHoldsAPlaceMark();
                if (To) To[size] = c;
                ++size;
            }
        },
        [&](const TFillPlace& Place) {
            if (To) To[size] = static_cast<char>(kPlaceMark + (&Place - Places.data()));
            ++size;
        });
    return size;
}

template <TText Key, const auto& Places>
constexpr std::size_t kNumberedSize = [] {
    std::size_t size = 0;
    for (const std::string_view text : kTextIn<Key>) size += Numbered(text, Places, nullptr);
    return size;
}();

// Every language's numbered text of Key, one after another.
template <TText Key, const auto& Places>
struct TNumberedTexts {
    std::array<char, kNumberedSize<Key, Places>> Chars{};
    std::array<std::uint16_t, kLanguageCount + 1> Starts{};
};

template <TText Key, const auto& Places>
inline constexpr TNumberedTexts<Key, Places> kNumbered = [] {
    TNumberedTexts<Key, Places> texts;
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        texts.Starts[i + 1] = static_cast<std::uint16_t>(
            texts.Starts[i] + Numbered(kTextIn<Key>[i], Places, texts.Chars.data() + texts.Starts[i]));
    return texts;
}();

}  // namespace fill_detail

// Key's text in the language of the run, numbered for Places (a constant of static storage).
template <TText Key, const auto& Places>
[[nodiscard]] std::string_view NumberedText() noexcept {
    const auto& texts = fill_detail::kNumbered<Key, Places>;
    const auto language = static_cast<std::size_t>(CurrentLanguage());
    return {texts.Chars.data() + texts.Starts[language],
            static_cast<std::size_t>(texts.Starts[language + 1] - texts.Starts[language])};
}

// The most bytes Key's text takes filled, in any language: the room FillInto needs for it.
template <TText Key, const auto& Places>
[[nodiscard]] constexpr std::size_t MostFilled() noexcept {
    std::size_t most = 0;
    for (const std::string_view text : kTextIn<Key>) {
        std::size_t size = 0;
        ForEachPiece(
            text, Places, [&](std::string_view Piece) { size += Piece.size(); },
            [&](const TFillPlace& Place) { size += Place.MostBytes; });
        most = std::max(most, size);
    }
    return most;
}

// The most bytes of any of Key's plural forms, in any language.
template <TText Key>
[[nodiscard]] constexpr std::size_t MostPlural() noexcept {
    constexpr std::size_t place = PluralPlace(Key);
    std::size_t most = 0;
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
        if constexpr (place == kPluralTextCount) {
            most = std::max(most, kTextIn<Key>[language].size());
        } else {
            for (std::size_t form = 0; form < kPluralFormCount[language]; ++form)
                most = std::max(most, kPluralTable[language][place][form].size());
        }
    }
    return most;
}
