// Text in room of a fixed size: what fits is kept, what does not is cut, never inside a
// character, and nothing is written past the room.
#include "text_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(TextBuffer, WhatDoesNotFitIsCutBeforeTheCharacterItWouldSplit) {
    struct TCase {
        std::vector<std::string_view> Pieces;
        std::string_view Kept;
        bool Cut;
    };
    // The room is 8 bytes, and a full one is not yet cut: the empty piece after "abcdefgh" asks
    // for 0 bytes of the 0 left. Ж takes two bytes, so it ends exactly at 8 and only ж is dropped.
    const TCase cases[] = {
        {{"abc", "de"}, "abcde", false},
        {{"abcdefgh"}, "abcdefgh", false},  // exactly full
        {{"abcd", "efgh", ""}, "abcdefgh", false},
        {{"abcdefghi"}, "abcdefgh", true},
        {{"abcdef", "Жж"}, "abcdefЖ", true},
        {{"abcde", "\U0001F600"}, "abcde", true},
        {{"abcdefg", "€"}, "abcdefg", true},
        // Once cut it stays cut: no later piece fills the gap.
        {{"abcde", "\U0001F600", "x"}, "abcde", true},
    };
    // With "abcde" written 3 bytes are free; the four-byte emoji is tried at 3, where a
    // continuation byte stands, and backs up to 0, so nothing of it is kept.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kept);
        TFixedText<8> text;
        for (const std::string_view piece : c.Pieces) text.Append(piece);
        EXPECT_EQ(text.View(), c.Kept);
        EXPECT_EQ(text.Cut(), c.Cut);
    }
}

TEST(TextBuffer, CodePointsAreWrittenAsUtf8) {
    struct TCase {
        char32_t Code;
        std::string_view Utf8;
    };
    // Ж is U+0416: 0xC0 | 0x10 gives D0, 0x80 | 0x16 gives 96.
    for (const TCase& c : {TCase{U'a', "a"}, TCase{U'Ж', "\xD0\x96"}, TCase{U'€', "\xE2\x82\xAC"},
                           TCase{U'\U0001F600', "\xF0\x9F\x98\x80"}, TCase{0xD800, "\uFFFD"},
                           TCase{0xDFFF, "\uFFFD"}, TCase{0x110000, "\uFFFD"}}) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.Code));
        TFixedText<4> text;
        text.AppendUtf8(c.Code);
        EXPECT_EQ(text.View(), c.Utf8);
    }
    // One byte short of the emoji's four: AppendUtf8 writes through Append, so the sequence is
    // dropped whole.
    TFixedText<3> small;
    small.AppendUtf8(U'\U0001F600');
    EXPECT_EQ(small.View(), "");
    EXPECT_TRUE(small.Cut());
}

TEST(TextBuffer, NumbersAreWrittenInDecimal) {
    struct TCase {
        std::int64_t Value;
        std::string_view Text;
    };
    // The lowest value fills all 20 bytes of kDecimalBytes, sign included, and must not count as
    // cut.
    for (const TCase& c : {TCase{0, "0"}, TCase{7, "7"}, TCase{-7, "-7"}, TCase{1800, "1800"},
                           TCase{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                           TCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}}) {
        // The view points into a temporary, which lives until the comparison is done.
        EXPECT_EQ(DecimalText(c.Value).View(), c.Text);
        EXPECT_FALSE(DecimalText(c.Value).Cut());
    }
}

TEST(TextBuffer, ACopyHasRoomOfItsOwn) {
    TFixedText<8> first("abc");
    // The base holds a pointer to its room, so a copy must point at its own, or both appends would
    // write to the same bytes.
    TFixedText<8> second = first;
    second.Append("d");
    first.Append("x");
    EXPECT_EQ(first.View(), "abcx");
    EXPECT_EQ(second.View(), "abcd");
    // Assignment replaces "abcd" rather than adding to it.
    second = first;
    first.Clear();
    EXPECT_EQ(second.View(), "abcx");
    EXPECT_EQ(first.View(), "");
}

}  // namespace
