/*
 * Keeps the run's language in one variable shared by the whole program and matches words against
 * kLanguageCodes. A locale tag is cut to its first part, then takes the same exact match as an
 * explicit choice; a preference list tries its entries that way in turn.
 */
#include "language.h"

#include <algorithm>

namespace {

TLanguage current = TLanguage{};

template <class TTag>
TLanguage FirstPreferred(std::span<const TTag> Preferences) noexcept {
    for (const TTag& preference : Preferences)
        if (const std::optional<TLanguage> language = LanguageNamed(preference)) return *language;
    return Preferences.empty() ? TLanguage::Ru : TLanguage::En;
}

}  // namespace

TLanguage CurrentLanguage() noexcept { return current; }
void SetLanguage(TLanguage Language) noexcept { current = Language; }

std::optional<TLanguage> ChosenLanguage(std::string_view Word) noexcept {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const std::string_view code = kLanguageCodes[i];
        // Sizes are compared first, so equal() cannot read past Word. Only Word's letters are
        // lowered: the codes themselves must be lower case.
        if (Word.size() == code.size() &&
            std::equal(code.begin(), code.end(), Word.begin(),
                       [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); }))
            return static_cast<TLanguage>(i);
    }
    return std::nullopt;
}

std::optional<TLanguage> LanguageNamed(std::string_view Code) noexcept {
    // With no separator find_first_of gives npos and the whole Code is kept, so "eng" matches
    // nothing while "en_GB" becomes "en".
    return ChosenLanguage(Code.substr(0, Code.find_first_of("_-.@")));
}

TLanguage PreferredLanguage(std::span<const std::string> Preferences) noexcept {
    return FirstPreferred(Preferences);
}
TLanguage PreferredLanguage(std::span<const std::string_view> Preferences) noexcept {
    return FirstPreferred(Preferences);
}

std::string LanguageCodes() {
    std::string codes;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        // The last code is joined by the current language's own words, so the result changes with
        // SetLanguage.
        if (i > 0) codes += i + 1 < kLanguageCount ? std::string_view(", ") : Text(TText::TableListLast);
        codes += kLanguageCodes[i];
    }
    return codes;
}
