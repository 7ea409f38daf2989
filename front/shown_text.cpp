#include "shown_text.h"

#include "format_characters.h"
#include "url_query.h"

namespace {

[[nodiscard]] constexpr bool IsHidden(char32_t Code) noexcept {
    return Code <= 0x1F || (Code >= 0x7F && Code <= 0x9F) || Code == 0x2028 || Code == 0x2029 ||
           IsFormatCharacter(Code);
}

}  // namespace

std::string ShownText(std::u32string_view Text) {
    std::u32string shown(Text.substr(0, kShownLength));
    for (char32_t& code : shown)
        if (IsHidden(code)) code = code < 0x20 ? 0x2400 + code : U'\uFFFD';
    if (Text.size() > kShownLength) shown += U'…';
    return Utf8(shown);
}
