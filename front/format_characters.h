// Unicode's format characters, general category Cf, as of Unicode 17.0: invisible, yet they
// change how the text around them reads (U+202E turns it right to left, U+200B breaks a word
// where none shows). format_characters_test.py holds this table to Python's unicodedata.
#pragma once

#include <array>

struct TCodeRange {
    char32_t First;
    char32_t Last;
};

inline constexpr std::array<TCodeRange, 21> kFormatCharacters = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

[[nodiscard]] constexpr bool IsFormatCharacter(char32_t Code) noexcept {
    for (const TCodeRange& range : kFormatCharacters)
        if (Code >= range.First && Code <= range.Last) return true;
    return false;
}
