#include "result_text.h"
#include "fill_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

TEST(ResultText, NumbersReadInTheirForms) {
    struct TCase {
        std::int32_t Value;
        std::string_view MHz, Rating;
    };
    for (const TCase c : {TCase{2340, "2340 МГц", "2340+"}, TCase{0, "0 МГц", "0+"},
                          TCase{-5, "-5 МГц", "-5+"}, TCase{INT_MIN, "-2147483648 МГц", "-2147483648+"},
                          TCase{INT_MAX, "2147483647 МГц", "2147483647+"}}) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(InMHz(c.Value).View(), c.MHz);
        EXPECT_EQ(AsRating(c.Value).View(), c.Rating);
    }
}

TEST(ResultText, TheWindowsDefaultsReadAsTheWindowShowsThem) {
    const auto texts = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 512}));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->FsbMHz.View(), "260 МГц");
    EXPECT_EQ(texts->MemBaseMHz.View(), "166 МГц");
    EXPECT_EQ(texts->MemMHz.View(), "215 МГц");
    EXPECT_EQ(texts->Timings, "3-3-3-8");
    EXPECT_EQ(texts->CpuMHz.View(), "2340 МГц");
    EXPECT_EQ(texts->HttMultiplier.View(), "4");
    EXPECT_EQ(texts->HttMHz.View(), "1040 МГц");
    EXPECT_EQ(texts->VoltageAdvice, "Норма");
    EXPECT_EQ(texts->CoolingAdvice, "алюминиевый/боксовый кулер");
    ASSERT_TRUE(texts->Rating);
    EXPECT_EQ(texts->Rating->View(), "3900+");
}

TEST(ResultText, WhatTheResultLacksTheTextsLackToo) {
    // No rating exists for a cache of 768 KB.
    const auto noRating = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 768}));
    ASSERT_TRUE(noRating);
    EXPECT_FALSE(noRating->Rating);

    TOverclockResult noCooling = CalculateOverclock({bkUltra, 30, 1800, 512});
    noCooling.CoolingAdvice.reset();
    EXPECT_FALSE(ResultTexts(noCooling)->CoolingAdvice);

    // An unreal result has no figures to read, only the message.
    EXPECT_FALSE(ResultTexts(CalculateOverclock({bkUltra, 150, 1800, 512})));
    EXPECT_EQ(kUnrealMessage, "Unreal Overclock!!!");
}

TEST(ResultText, TheLongestAdviceIsKeptWhole) {
    const auto texts = ResultTexts(CalculateOverclock({bkFourX, 100, 2800, 1024}));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->CoolingAdvice, "жидкий азот/кислород/водород/гелий ONLY");
    EXPECT_EQ(texts->VoltageAdvice, "Повысить до 1,6-1,65В");
}

TEST(ResultText, EveryFieldHasItsOwnNameAndText) {
    const auto texts = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 512}));
    ASSERT_TRUE(texts);
    const std::pair<TResultField, std::string_view> expected[] = {
        {TResultField::Fsb, "260 МГц"},
        {TResultField::MemBase, "166 МГц"},
        {TResultField::Mem, "215 МГц"},
        {TResultField::Timings, "3-3-3-8"},
        {TResultField::Cpu, "2340 МГц"},
        {TResultField::HttMultiplier, "4"},
        {TResultField::Htt, "1040 МГц"},
        {TResultField::Voltage, "Норма"},
        {TResultField::Cooling, "алюминиевый/боксовый кулер"},
        {TResultField::Rating, "3900+"},
    };
    ASSERT_EQ(std::size(expected), kResultFields.size());
    std::set<std::string_view> names;
    for (const auto& [field, text] : expected) {
        SCOPED_TRACE(InfoOf(field).Name);
        EXPECT_EQ(FieldText(*texts, field), text);
        EXPECT_EQ(InfoOf(field).Field, field);
        EXPECT_TRUE(names.insert(InfoOf(field).Name).second) << "names must be unique";
    }
    // The missing rating of an odd cache reads as none, not as an empty text.
    const auto noRating = ResultTexts(CalculateOverclock({bkUltra, 30, 1800, 768}));
    EXPECT_FALSE(FieldText(*noRating, TResultField::Rating));
}

TEST(FillText, PlacesAreFilledByNameInTheTextsOrder) {
    EXPECT_EQ(Fill(TText::TableErrorNever, {{"from", "0"}, {"to", "5"}, {"step", "-1"}}),
              "--step -1 never reaches --to 5 from --from 0");
    // A place with no value stays as written; a value with braces is not read again.
    EXPECT_EQ(Fill(TText::TableErrorNever, {{"step", "{to}"}}),
              "--step {to} never reaches --to {to} from --from {from}");
    EXPECT_EQ(Fill(TText::TableErrorStepZero, {{"step", "1"}}), Text(TText::TableErrorStepZero));
}
