// Every text razg shows, in the language of this run. The table itself is made from the
// catalogues (texts/LINGUAS names them) by make_texts.py.
#pragma once

#include "texts_table.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The language of this run: the first catalogue's until SetLanguage chooses another, which
// each program does once, as it starts (language.h says which).
[[nodiscard]] TLanguage CurrentLanguage() noexcept;
void SetLanguage(TLanguage Language) noexcept;

[[nodiscard]] constexpr std::string_view Text(TText Key, TLanguage Language) noexcept {
    return kTextTable[static_cast<std::size_t>(Language)][static_cast<std::size_t>(Key)];
}
// Key's text in the language of this run: UTF-8, in static storage.
[[nodiscard]] inline std::string_view Text(TText Key) noexcept { return Text(Key, CurrentLanguage()); }
// The same for a Key known when compiling: it takes only that key's texts along.
template <TText Key>
[[nodiscard]] std::string_view TextOf() noexcept {
    return kTextIn<Key>[static_cast<std::size_t>(CurrentLanguage())];
}

// The text whose catalogue key is Key ("form.Label2.text"), none for a key the catalogue
// lacks. For constant expressions only (a form's table, made when compiling), so that the keys
// stay out of the programs.
[[nodiscard]] constexpr std::optional<TText> TextKeyed(std::string_view Key) noexcept {
    for (std::size_t i = 0; i < kTextCount; ++i)
        if (kTextKeys[i] == Key) return static_cast<TText>(i);
    return std::nullopt;
}

// Key's form for the count N in Language, by that catalogue's Plural-Forms rule; a text of
// one form reads the same for any count.
[[nodiscard]] constexpr std::string_view PluralText(TText Key, unsigned long N, TLanguage Language) noexcept {
    const std::size_t place = PluralPlace(Key);
    if (place == kPluralTextCount) return Text(Key, Language);
    return kPluralTable[static_cast<std::size_t>(Language)][place][PluralForm(Language, N)];
}
// The same in the language of this run.
[[nodiscard]] inline std::string_view PluralText(TText Key, unsigned long N) noexcept {
    return PluralText(Key, N, CurrentLanguage());
}
