// The language rules (texts/language.h) over words from outside: a --lang word or ?lang=,
// and the session's LANGUAGE, LC_ALL, LC_MESSAGES and LANG as system.h's LocalePreferences
// reads them. The input is the word, then each variable's value, each ended by a NUL byte;
// a variable the input does not reach is unset.
#include "fuzz_check.h"
#include "language.h"
#include "system.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
std::vector<std::string> environment;  // the values given, in kVariables' order

const char* FromInput(const char* Name) {
    for (std::size_t i = 0; i < std::size(kVariables) && i < environment.size(); ++i)
        if (std::string_view(Name) == kVariables[i]) return environment[i].c_str();
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> fields = FieldsOf(Data, Size);
    const std::string& word = fields.front();

    // A choice is exactly a code; a preference names one by what stands before _, -, . or @.
    const std::optional<TLanguage> chosen = ChosenLanguage(word);
    const std::optional<TLanguage> named = LanguageNamed(word);
    if (chosen) {
        Require(word.size() == kLanguageCodes[static_cast<std::size_t>(*chosen)].size(),
                "a choice is a code");
        Require(named == chosen, "what a choice names, a preference names too");
    }
    if (named) {
        const std::string_view first = std::string_view(word).substr(0, word.find_first_of("_-.@"));
        Require(ChosenLanguage(first) == named, "a preference names the language of its leading code");
    }

    environment.assign(fields.begin() + 1, fields.end());
    const std::vector<std::string> preferences = LocalePreferences(&FromInput);
    for (const std::string& preference : preferences) Require(!preference.empty(), "no preference is empty");
    const TLanguage language = PreferredLanguage(preferences);
    std::optional<TLanguage> first;
    for (const std::string& preference : preferences)
        if ((first = LanguageNamed(preference))) break;
    if (preferences.empty())
        Require(language == TLanguage::Ru, "no preference at all speaks Russian");
    else
        Require(language == first.value_or(TLanguage::En), "the first preference razg has, else English");
    return 0;
}
