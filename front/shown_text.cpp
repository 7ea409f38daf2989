/*
 * Turns text from the address into a quote of bounded length, replacing hidden characters one for
 * one and marking the cut if any text was left over.
 */
#include "shown_text.h"

#include "format_characters.h"

namespace {

[[nodiscard]] constexpr bool IsHidden(char32_t Code) noexcept {
    return Code <= 0x1F || (Code >= 0x7F && Code <= 0x9F) || Code == 0x2028 || Code == 0x2029 ||
           IsFormatCharacter(Code);
}

}  // namespace

TShownText ShownText(std::u32string_view Text) noexcept {
    TShownText shown;
    // A line feed, 0x0A, becomes U+240A, while 0x7F becomes U+FFFD.
    for (const char32_t code : Text.substr(0, kShownLength))
        shown.AppendUtf8(IsHidden(code) ? (code < 0x20 ? 0x2400 + code : U'\uFFFD') : code);
    if (Text.size() > kShownLength) shown.Append(kShownCut);
    return shown;
}
