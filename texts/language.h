// Which language a run speaks: an explicit choice (--lang, ?lang=) wins; else the user's
// preferred languages decide in order, the first that razg has. With no preference at all
// (unset, or the C or POSIX locale) razg speaks Russian, as it always has; preferences that
// name only languages razg lacks give English, which more of those users read.
#pragma once

#include "texts.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every language the build has, in texts/LINGUAS' order: what is done once for each
// language takes its list from here, so that a new catalogue joins it by itself.
inline constexpr std::array<TLanguage, kLanguageCount> kLanguages = [] {
    std::array<TLanguage, kLanguageCount> languages{};
    for (std::size_t i = 0; i < kLanguageCount; ++i) languages[i] = static_cast<TLanguage>(i);
    return languages;
}();

// The language Code names: "ru", "en", or a locale or tag that starts with one ("en_GB.UTF-8",
// "ru-RU"), case aside; none for a language razg lacks.
[[nodiscard]] std::optional<TLanguage> LanguageNamed(std::string_view Code) noexcept;

// The language an explicit choice names (--lang, ?lang=): exactly one of the codes, case
// aside; none for any other word.
[[nodiscard]] std::optional<TLanguage> ChosenLanguage(std::string_view Word) noexcept;

// The language for Preferences, in the user's order (system.h's PreferredLanguages, which
// leaves out a C or POSIX locale): no preference at all gives Russian.
[[nodiscard]] TLanguage PreferredLanguage(std::span<const std::string> Preferences) noexcept;
// The same for a list that is not copied: the page's, which has no heap.
[[nodiscard]] TLanguage PreferredLanguage(std::span<const std::string_view> Preferences) noexcept;

// The codes --lang takes, for its help and its refusal: "ru, uk or en".
[[nodiscard]] std::string LanguageCodes();
