/*
 * Checks the plural form a count takes, first as an index and then as the word itself, in Russian
 * and English. Calls name their language, save in the one test that sets the run's own and puts it
 * back.
 */
#include "texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(PluralText, EachLanguageCountsByItsOwnRule) {
    struct TCase {
        unsigned long N;
        std::size_t Ru, En;
    };
    // Each row is a count, its Russian form and its English form. Russian goes by the last digits:
    // 21 and 101 take form 0 as 1 does, and 22 takes form 1 as 2 does, but 11, 12, 14, 111 and 112
    // take form 2. ULONG_MAX ends in 5 whether long has 32 or 64 bits, so its row holds on both.
    const TCase cases[] = {
        {0, 2, 1},   {1, 0, 0},   {2, 1, 1},   {3, 1, 1},    {4, 1, 1},         {5, 2, 1},
        {11, 2, 1},  {12, 2, 1},  {14, 2, 1},  {21, 0, 1},   {22, 1, 1},        {25, 2, 1},
        {101, 0, 1}, {111, 2, 1}, {112, 2, 1}, {1001, 0, 1}, {ULONG_MAX, 2, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.N);
        EXPECT_EQ(PluralForm(TLanguage::Ru, c.N), c.Ru);
        EXPECT_EQ(PluralForm(TLanguage::En, c.N), c.En);
    }
}

TEST(PluralText, ACountTakesItsLanguagesForm) {
    // Russian's: "задан 2 раза", "задан 5 раз", "задан 21 раз".
    for (const auto& [n, form] : {std::pair<unsigned long, std::string_view>{2, "раза"},
                                  {4, "раза"},
                                  {5, "раз"},
                                  {11, "раз"},
                                  {12, "раз"},
                                  {21, "раз"},
                                  {22, "раза"},
                                  {111, "раз"}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PluralText(TText::PageTimes, n, TLanguage::Ru), form);
    }
    // English has a form for one and another for every other count.
    const std::string_view one = PluralText(TText::PageTimes, 1, TLanguage::En);
    const std::string_view other = PluralText(TText::PageTimes, 2, TLanguage::En);
    // Without this, a catalogue with the same word in both forms would let the loop below pass
    // while proving nothing.
    EXPECT_NE(one, other);
    for (const unsigned long n : {0UL, 3UL, 5UL, 12UL, 21UL, 22UL, 101UL})
        EXPECT_EQ(PluralText(TText::PageTimes, n, TLanguage::En), other) << n;
}

TEST(PluralText, FollowsTheLanguageOfTheRun) {
    const TLanguage before = CurrentLanguage();
    SetLanguage(TLanguage::En);
    const std::string_view english = PluralText(TText::PageTimes, 22);
    SetLanguage(TLanguage::Ru);
    const std::string_view russian = PluralText(TText::PageTimes, 22);
    // The language is put back before any check, as later tests in the same program would
    // otherwise run in Russian.
    SetLanguage(before);
    EXPECT_EQ(english, PluralText(TText::PageTimes, 22, TLanguage::En));
    EXPECT_EQ(russian, "раза");
}

// A text with no plural forms must come back as its plain Text, whatever the count.
TEST(PluralText, ATextOfOneFormReadsTheSameForAnyCount) {
    for (const unsigned long n : {0UL, 1UL, 2UL, 5UL}) {
        EXPECT_EQ(PluralText(TText::UnitMhz, n, TLanguage::Ru), Text(TText::UnitMhz, TLanguage::Ru));
        EXPECT_EQ(PluralText(TText::UnitMhz, n, TLanguage::En), Text(TText::UnitMhz, TLanguage::En));
    }
}

}  // namespace
