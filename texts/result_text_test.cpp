#include "result_text.h"
#include "fill_text.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>

TEST(ResultText, NumbersReadInTheirForms) {
    struct TCase {
        std::int32_t Value;
        std::string_view MHz, Rating;
    };
    // The extremes test the buffer: INT_MIN has 11 characters, and with the space and the six
    // bytes of "МГц" it takes 18 of the 24.
    for (const TCase c : {TCase{2340, "2340 МГц", "2340+"}, TCase{0, "0 МГц", "0+"},
                          TCase{-5, "-5 МГц", "-5+"}, TCase{INT_MIN, "-2147483648 МГц", "-2147483648+"},
                          TCase{INT_MAX, "2147483647 МГц", "2147483647+"}}) {
        SCOPED_TRACE(c.Value);
        TFieldText mhz, rating;
        mhz.SetNumber(c.Value, TextOf<TText::UnitMhz>(), true);
        rating.SetNumber(c.Value, TextOf<TText::UnitRating>());
        EXPECT_EQ(mhz.Text(), c.MHz);
        EXPECT_EQ(rating.Text(), c.Rating);
        EXPECT_EQ(mhz.Number(), c.Value);
    }
}

// The window's defaults, field by field, as the window shows them.
TEST(ResultText, EveryFieldHasItsOwnNameAndText) {
    // The figures can be checked by hand: 1800 raised by 30 percent is 2340, and 4 times 260 is
    // 1040.
    const auto texts = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 512}));
    ASSERT_TRUE(texts);
    struct TCase {
        TResultField Field;
        std::string_view Text;
        std::optional<std::int32_t> Number;
    };
    const TCase expected[] = {
        {TResultField::Fsb, "260 МГц", 260},
        {TResultField::MemBase, "166 МГц", 166},
        {TResultField::Mem, "215 МГц", 215},
        {TResultField::Timings, "3-3-3-8", std::nullopt},
        {TResultField::Cpu, "2340 МГц", 2340},
        {TResultField::HttMultiplier, "4", 4},
        {TResultField::Htt, "1040 МГц", 1040},
        {TResultField::Voltage, "Норма", std::nullopt},
        {TResultField::Cooling, "алюминиевый/боксовый кулер", std::nullopt},
        {TResultField::Rating, "3900+", 3900},
    };
    // As many cases as fields; with the check for unique names below, a field listed twice in
    // place of another is caught too.
    ASSERT_EQ(std::size(expected), kResultFields.size());
    std::set<std::string_view> names;
    for (const TCase& c : expected) {
        SCOPED_TRACE(InfoOf(c.Field).Name);
        EXPECT_EQ((*texts)[c.Field].Text(), c.Text);
        EXPECT_EQ((*texts)[c.Field].Number(), c.Number);
        // A field is a number exactly when it reads as one.
        EXPECT_EQ(InfoOf(c.Field).Number, c.Number.has_value());
        // InfoOf indexes by the enumerator's value, so this shows that the row found is the
        // field's own.
        EXPECT_EQ(InfoOf(c.Field).Field, c.Field);
        EXPECT_TRUE(names.insert(InfoOf(c.Field).Name).second) << "names must be unique";
    }
}

TEST(ResultText, WhatTheResultLacksTheTextsLackToo) {
    // No rating exists for a cache of 768 KB: none, not an empty text.
    const auto noRating = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 768}));
    ASSERT_TRUE(noRating);
    EXPECT_FALSE((*noRating)[TResultField::Rating]);
    EXPECT_EQ((*noRating)[TResultField::Rating].Text(), std::nullopt);
    // A missing rating must not take its neighbour along.
    EXPECT_TRUE((*noRating)[TResultField::Cooling]);

    // The advice is removed by hand from a result that otherwise has its figures, so its absence
    // is the one thing tested.
    TOverclockResult noCooling = CalculateOverclock({bkUltra, 30, 1800, 512});
    noCooling.CoolingAdvice.reset();
    EXPECT_FALSE((*ResultTexts(noCooling))[TResultField::Cooling]);

    // An unreal result has no figures to read, only the message.
    EXPECT_FALSE(ResultTexts(CalculateOverclock({bkUltra, 150, 1800, 512})));
    EXPECT_EQ(UnrealMessage(), "Unreal Overclock!!!");
}

TEST(ResultText, TheLongestAdviceIsKeptWhole) {
    // This advice is far longer than the 24 bytes a number is held in. It stays whole because
    // SetWords keeps a view and copies nothing.
    const auto texts = ResultTexts(CalculateOverclock({bkFourX, 100, 2800, 1024}));
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[TResultField::Cooling].Text(), "жидкий азот/кислород/водород/гелий ONLY");
    EXPECT_EQ((*texts)[TResultField::Voltage].Text(), "Повысить до 1,6-1,65В");
}

TEST(FillText, PlacesAreFilledByNameInTheTextsOrder) {
    // The values are given as from, to, step, but the text uses them as step, to, from: they are
    // matched by name, not position.
    EXPECT_EQ(Fill(TText::TableErrorNever, {{"from", "0"}, {"to", "5"}, {"step", "-1"}}),
              "--step -1 never reaches --to 5 from --from 0");
    // A place with no value stays as written; a value with braces is not read again.
    EXPECT_EQ(Fill(TText::TableErrorNever, {{"step", "{to}"}}),
              "--step {to} never reaches --to {to} from --from {from}");
    // A value whose name has no place in the text is ignored.
    EXPECT_EQ(Fill(TText::TableErrorStepZero, {{"step", "1"}}), Text(TText::TableErrorStepZero));
}

namespace {
// table.error.never's places in an order of their own, and one of them alone.
constexpr std::array<TFillPlace, 3> kNeverPlaces = {{{"to", 4}, {"step", 4}, {"from", 4}}};
constexpr std::array<TFillPlace, 1> kStepPlace = {{{"step", 4}}};
}  // namespace

// What must not allocate fills a text numbered when compiling: the same words as Fill.
TEST(FillText, ANumberedTextFillsAsItsNamedOneInEachLanguage) {
    const TLanguage before = CurrentLanguage();
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        SetLanguage(static_cast<TLanguage>(i));
        SCOPED_TRACE(kLanguageCodes[i]);
        struct TCase {
            std::string_view To, Step, From;
        };
        // A value is never read as a place again, braces or marks alike.
        for (const TCase c : {TCase{"5", "-1", "0"}, TCase{"{to}", "\x01", "\x02\x03"}, TCase{"", "", ""},
                              TCase{"9999", "9999", "9999"}}) {
            TFixedText<MostFilled<TText::TableErrorNever, kNeverPlaces>()> filled;
            FillInto(filled, NumberedText<TText::TableErrorNever, kNeverPlaces>(), {c.To, c.Step, c.From});
            EXPECT_EQ(filled.View(),
                      Fill(TText::TableErrorNever, {{"from", c.From}, {"to", c.To}, {"step", c.Step}}));
            EXPECT_FALSE(filled.Cut());
        }
        // A place the list lacks stays as written.
        TFixedText<MostFilled<TText::TableErrorNever, kStepPlace>()> step;
        FillInto(step, NumberedText<TText::TableErrorNever, kStepPlace>(), {"9999"});
        EXPECT_EQ(step.View(), Fill(TText::TableErrorNever, {{"step", "9999"}}));
        EXPECT_FALSE(step.Cut());
    }
    SetLanguage(before);
}
