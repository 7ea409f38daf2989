#include "language.h"
#include "system.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<std::string, std::string> environment;
const char* FromTable(const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
}

}  // namespace

TEST(Language, TheSessionsPreferencesDecideInGettextsOrder) {
    struct TCase {
        std::map<std::string, std::string> Environment;
        TLanguage Expected;
    };
    using enum TLanguage;
    const TCase cases[] = {
        // No preference at all: Russian, as razg has always spoken.
        {{}, Ru},
        {{{"LANG", "C.UTF-8"}}, Ru},
        {{{"LANG", "POSIX"}}, Ru},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, Ru},
        // The locale's language, when razg has it; English for any other.
        {{{"LANG", "ru_RU.UTF-8"}}, Ru},
        {{{"LANG", "en_US.UTF-8"}}, En},
        {{{"LANG", "uk_UA.UTF-8"}}, Uk},
        {{{"LANG", "uk_UA.UTF-8@euro"}}, Uk},
        {{{"LANG", "qaa_QM.UTF-8"}}, En},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, En},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Ru},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, En},
        // LANGUAGE's list first, in its order, the first language razg has.
        {{{"LANGUAGE", "qaa:ru:en"}, {"LANG", "qaa_QM.UTF-8"}}, Ru},
        {{{"LANGUAGE", "qaa:uk:ru"}, {"LANG", "ru_RU.UTF-8"}}, Uk},
        {{{"LANGUAGE", "en:uk"}, {"LANG", "uk_UA.UTF-8"}}, En},
        {{{"LANGUAGE", "en:ru"}, {"LANG", "ru_RU.UTF-8"}}, En},
        {{{"LANGUAGE", "::qaa:"}, {"LANG", "qaa_QM.UTF-8"}}, En},
        {{{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, Ru},
        // As in gettext, LANGUAGE is not read in the C locale.
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, Ru},
        {{{"LANGUAGE", "en"}}, Ru},
    };
    for (const TCase& c : cases) {
        environment = c.Environment;
        std::string trace;
        for (const auto& [name, value] : c.Environment) trace += name + "=" + value + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(PreferredLanguage(LocalePreferences(&FromTable)), c.Expected);
    }
}

TEST(Language, AnExplicitChoiceIsExactlyACode) {
    EXPECT_EQ(ChosenLanguage("ru"), TLanguage::Ru);
    EXPECT_EQ(ChosenLanguage("en"), TLanguage::En);
    EXPECT_EQ(ChosenLanguage("EN"), TLanguage::En);
    EXPECT_EQ(ChosenLanguage("uk"), TLanguage::Uk);
    for (const char* wrong : {"", "e", "qaa", "english", "en_GB", "uk-UA", "en ", " ru", "ru\n"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(ChosenLanguage(wrong), std::nullopt);
    }
}

// --help and the refusal of a wrong --lang list the languages the build has, in their order,
// so that a new catalogue shows there without a text to change.
TEST(Language, TheCodesAreEveryLanguageInItsOrder) {
    std::string expected(kLanguageCodes[0]);
    for (std::size_t i = 1; i < kLanguageCount; ++i)
        expected.append(i + 1 < kLanguageCount ? ", " : Text(TText::TableListLast)).append(kLanguageCodes[i]);
    EXPECT_EQ(LanguageCodes(), expected);
    EXPECT_TRUE(expected.starts_with("ru, ")) << "Russian first, the language razg was written in";
    for (const std::string_view code : {"uk", "en"}) EXPECT_TRUE(ChosenLanguage(code).has_value()) << code;
}

TEST(Language, APreferenceNamesALanguageByItsFirstPart) {
    EXPECT_EQ(LanguageNamed("en-GB"), TLanguage::En);
    EXPECT_EQ(LanguageNamed("ru_RU.KOI8-R"), TLanguage::Ru);
    EXPECT_EQ(LanguageNamed("en@quot"), TLanguage::En);
    EXPECT_EQ(LanguageNamed("eng"), std::nullopt);
    // A browser's list, as the page gets it: the first that razg has.
    const std::vector<std::string> browser = {"qaa-QM", "qaa", "ru-RU", "en"};
    EXPECT_EQ(PreferredLanguage(browser), TLanguage::Ru);
    const std::vector<std::string> ukrainian = {"uk", "en"};
    EXPECT_EQ(PreferredLanguage(ukrainian), TLanguage::Uk);
}

TEST(Language, EveryTextHasOneInEachLanguage) {
    for (std::size_t language = 0; language < kLanguageCount; ++language)
        for (std::size_t key = 0; key < kTextCount; ++key) {
            SCOPED_TRACE(std::string(kLanguageCodes[language]) + " " + std::to_string(key));
            EXPECT_FALSE(kTextTable[language][key].empty());
        }
    SetLanguage(TLanguage::En);
    EXPECT_EQ(Text(TText::HeaderCpu), Text(TText::HeaderCpu, TLanguage::En));
    SetLanguage(TLanguage::Ru);
    EXPECT_EQ(Text(TText::HeaderCpu), "ЦП");
}

// Ukrainian has none of the letters that only Russian writes: one of them in a Ukrainian text
// is a Russian word left untranslated.
TEST(Language, NoUkrainianTextHasALetterOnlyRussianWrites) {
    const std::size_t ukrainian = static_cast<std::size_t>(TLanguage::Uk);
    for (std::size_t key = 0; key < kTextCount; ++key) {
        const std::string_view text = kTextTable[ukrainian][key];
        SCOPED_TRACE(std::string(kTextKeys[key]) + ": " + std::string(text));
        for (const std::string_view letter : {"ы", "э", "ъ", "ё", "Ы", "Э", "Ъ", "Ё"})
            EXPECT_EQ(text.find(letter), std::string_view::npos) << letter;
    }
    for (std::size_t key = 0; key < kPluralTextCount; ++key)
        for (const std::string_view form : kPluralTable[ukrainian][key])
            for (const std::string_view letter : {"ы", "э", "ъ", "ё"})
                EXPECT_EQ(form.find(letter), std::string_view::npos);
}
