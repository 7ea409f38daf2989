// The spin field's text (front/spin_rules.h's ParseSpinText), as a paste, a script or a screen
// reader may set it, in the char, wchar_t and char16_t forms the windows read: a number only
// when it is one, exactly as the C++ library reads it, and the same in every form.
#include "fuzz_check.h"
#include "spin_rules.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What the text means by the library's reading: from_chars, which takes no '+', after an
// optional one.
std::optional<int> LibraryReading(std::string_view text) {
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<int> value = ParseSpinText(text);
    Require(value == LibraryReading(text), "the text reads as the library reads it");

    // The same bytes as the wide texts a window hands over: the same number.
    std::u16string units;
    std::wstring wide;
    for (const char c : text) {
        units += static_cast<char16_t>(static_cast<unsigned char>(c));
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    Require(ParseSpinText(std::u16string_view(units)) == value, "char16_t reads as char does");
    Require(ParseSpinText(std::wstring_view(wide)) == value, "wchar_t reads as char does");

    // Pairs of bytes as UTF-16 code units: only ASCII signs and digits make a number, never a
    // digit of another script (U+0660) nor a unit whose low byte is a digit's.
    std::u16string pairs;
    for (std::size_t i = 0; i + 1 < Size; i += 2)
        pairs += static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    if (ParseSpinText(std::u16string_view(pairs))) {
        std::string narrow;
        for (const char16_t unit : pairs) {
            Require(unit < 0x80, "a number is written in ASCII alone");
            narrow += static_cast<char>(unit);
        }
        Require(ParseSpinText(std::u16string_view(pairs)) == ParseSpinText(std::string_view(narrow)),
                "code units read as their bytes do");
    }
    return 0;
}
