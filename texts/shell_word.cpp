#include "shell_word.h"

#include <algorithm>
#include <cstdint>

namespace {

// The length of the UTF-8 sequence at the start of Text, or 0 when it is not one: overlong
// forms, surrogates and code points past U+10FFFF are not.
std::size_t SequenceLength(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
    return length;
}

// C0 and C1 controls and DEL: what a terminal may act on instead of showing.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// How many bytes of Text its first Characters characters take, a stray byte counting as one,
// so that a cut splits no sequence; Plain says whether they hold nothing to escape.
std::size_t KeptBytes(std::string_view text, std::size_t characters, bool& plain) {
    std::size_t kept = 0;
    plain = true;
    for (std::size_t counted = 0; kept < text.size() && counted < characters; ++counted) {
        char32_t point = 0;
        const std::size_t length = SequenceLength(text.substr(kept), point);
        if (length == 0 || IsControl(point)) plain = false;
        kept += length == 0 ? 1 : length;
    }
    return kept;
}

// Shown with control characters and bytes that are not UTF-8 escaped as $'…' escapes them;
// within those quotes a backslash and a quote are escaped too.
void AppendEscaped(std::string& out, std::string_view shown, bool quoted) {
    // The characters $'…' writes as a backslash and a letter, and those letters.
    constexpr std::string_view kNamed = "\n\t\r\x1b\\'", kLetters = "ntre\\'";
    for (std::size_t at = 0; at < shown.size();) {
        char32_t point = 0;
        const std::size_t length = SequenceLength(shown.substr(at), point);
        const std::size_t named = length == 1 ? kNamed.find(shown[at]) : std::string_view::npos;
        if (named != std::string_view::npos && (quoted || named < 4)) {
            out += '\\';
            out += kLetters[named];
        } else if (length == 0 || IsControl(point)) {
            for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i)
                AppendHex(out, static_cast<unsigned char>(shown[at + i]));
        } else {
            out.append(shown.substr(at, length));
        }
        at += std::max<std::size_t>(length, 1);
    }
}

}  // namespace

std::string ShellWord(std::string_view Text) {
    bool plain = true;
    const std::size_t kept = KeptBytes(Text, kShownCharacters, plain);
    const std::string_view shown = Text.substr(0, kept);
    std::string out;
    if (plain) {
        out += '\'';
        for (const char c : shown) {
            if (c == '\'')
                out += "'\\''";
            else
                out += c;
        }
        out += '\'';
    } else {
        out += "$'";
        AppendEscaped(out, shown, true);
        out += '\'';
    }
    if (kept < Text.size()) out += "…";
    return out;
}

std::string ShownText(std::string_view Text) {
    bool plain = true;
    const std::size_t kept = KeptBytes(Text, kShownTextCharacters, plain);
    std::string out;
    AppendEscaped(out, Text.substr(0, kept), false);
    if (kept < Text.size()) out += "…";
    return out;
}
