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
        {{{"LANG", "de_DE.UTF-8"}}, En},
        {{{"LANG", "uk_UA.UTF-8@euro"}}, En},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, En},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Ru},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, En},
        // LANGUAGE's list first, in its order, the first language razg has.
        {{{"LANGUAGE", "de:ru:en"}, {"LANG", "de_DE.UTF-8"}}, Ru},
        {{{"LANGUAGE", "en:ru"}, {"LANG", "ru_RU.UTF-8"}}, En},
        {{{"LANGUAGE", "::fr:"}, {"LANG", "fr_FR.UTF-8"}}, En},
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
    for (const char* wrong : {"", "e", "de", "english", "en_GB", "en ", " ru", "ru\n"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(ChosenLanguage(wrong), std::nullopt);
    }
    EXPECT_EQ(LanguageCodes(), "ru or en");
}

TEST(Language, APreferenceNamesALanguageByItsFirstPart) {
    EXPECT_EQ(LanguageNamed("en-GB"), TLanguage::En);
    EXPECT_EQ(LanguageNamed("ru_RU.KOI8-R"), TLanguage::Ru);
    EXPECT_EQ(LanguageNamed("en@quot"), TLanguage::En);
    EXPECT_EQ(LanguageNamed("eng"), std::nullopt);
    // A browser's list, as the page gets it: the first that razg has.
    const std::vector<std::string> browser = {"de-DE", "de", "ru-RU", "en"};
    EXPECT_EQ(PreferredLanguage(browser), TLanguage::Ru);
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
