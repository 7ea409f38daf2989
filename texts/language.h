// Which language a run speaks: an explicit choice (--lang, ?lang=) wins; else the user's
// preferred languages decide in order, the first that razg has. With no preference at all
// (unset, or the C or POSIX locale) razg speaks Russian, as it always has; preferences that
// name only languages razg lacks give English, which more of those users read.
#pragma once

#include "texts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The language Code names: "ru", "en", or a locale or tag that starts with one ("en_GB.UTF-8",
// "ru-RU"), case aside; none for a language razg lacks.
[[nodiscard]] std::optional<TLanguage> LanguageNamed(std::string_view Code) noexcept;

// The language an explicit choice names (--lang, ?lang=): exactly one of the codes, case
// aside; none for any other word.
[[nodiscard]] std::optional<TLanguage> ChosenLanguage(std::string_view Word) noexcept;

// The language for Preferences, in the user's order.
[[nodiscard]] TLanguage PreferredLanguage(std::span<const std::string> Preferences) noexcept;

// The preferences of a Linux session, in gettext's order: LANGUAGE's colon-separated list,
// then the first set of LC_ALL, LC_MESSAGES and LANG. As in gettext, LANGUAGE counts only
// when that locale is not C or POSIX. GetEnv is getenv, or a table in a test.
using TGetEnv = const char* (*)(const char* Name);
[[nodiscard]] std::vector<std::string> LocalePreferences(TGetEnv GetEnv);

// The codes --lang takes, for its help and its refusal: "ru, en".
[[nodiscard]] std::string LanguageCodes();
