// ShellWord and ShownText (texts/shell_word.h) over any bytes: what they show is printable
// UTF-8 on one line, which no terminal acts on, and cut when long; and when ShellWord shows
// a word whole, a shell reads it back as the very bytes given.
#include "fuzz_check.h"
#include "shell_word.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The code point of the UTF-8 sequence at Text's start and its length; none when it is no
// sequence (the shown text must be valid UTF-8 throughout).
std::optional<std::pair<char32_t, std::size_t>> Decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead > 0xF4  ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || text.size() < length) return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return std::nullopt;
    return std::pair{point, length};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// What bash makes of Word, in the two forms ShellWord writes: 'a'\''b' and $'a\nb'.
std::optional<std::string> AsAShellReadsIt(std::string_view word) {
    std::string read;
    if (word.starts_with("$'")) {
        if (word.size() < 3 || !word.ends_with('\'')) return std::nullopt;
        const std::string_view body = word.substr(2, word.size() - 3);
        for (std::size_t at = 0; at < body.size(); ++at) {
            if (body[at] == '\'') return std::nullopt;  // would end the word early
            if (body[at] != '\\') {
                read += body[at];
                continue;
            }
            if (++at == body.size()) return std::nullopt;
            switch (body[at]) {
                case 'n':
                    read += '\n';
                    break;
                case 't':
                    read += '\t';
                    break;
                case 'r':
                    read += '\r';
                    break;
                case 'e':
                    read += '\x1b';
                    break;
                case '\\':
                    read += '\\';
                    break;
                case '\'':
                    read += '\'';
                    break;
                case 'x': {
                    if (at + 2 >= body.size()) return std::nullopt;
                    const int high = HexDigit(body[at + 1]), low = HexDigit(body[at + 2]);
                    if (high < 0 || low < 0) return std::nullopt;
                    read += static_cast<char>(high * 16 + low);
                    at += 2;
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        return read;
    }
    for (std::size_t at = 0; at < word.size();) {
        if (word.substr(at).starts_with("\\'")) {
            read += '\'';
            at += 2;
        } else if (word[at] == '\'') {
            const std::size_t close = word.find('\'', at + 1);
            if (close == std::string_view::npos) return std::nullopt;
            read.append(word.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            return std::nullopt;
        }
    }
    return read;
}

// Text's characters, after checking that it is UTF-8 that no terminal acts on.
std::size_t ShownCharacters(std::string_view shown) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < shown.size(); ++characters) {
        const auto sequence = Decode(shown.substr(at));
        Require(sequence.has_value(), "what is shown is UTF-8");
        const char32_t point = sequence->first;
        Require(point >= 0x20 && point != 0x7F && !(point >= 0x80 && point <= 0x9F),
                "what is shown holds no control character");
        at += sequence->second;
    }
    return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    // A message of another library's, which may quote the bytes as they came.
    // At most every character escaped: a C1 control, two bytes as \xHH each, is the longest.
    Require(ShownCharacters(ShownText(text)) <= 8 * kShownTextCharacters + 1, "a long message is cut");

    const std::string shown = ShellWord(text);
    const std::size_t characters = ShownCharacters(shown);
    constexpr std::string_view kCut = "…";
    const bool cut = shown.ends_with(kCut);
    // At most every shown character escaped as that, within $'…' and followed by the cut's mark.
    Require(characters <= 3 + 8 * kShownCharacters + 1, "a long word is cut");
    const std::string_view word = cut ? std::string_view(shown).substr(0, shown.size() - kCut.size()) : shown;
    const std::optional<std::string> read = AsAShellReadsIt(word);
    Require(read.has_value(), "what is shown is one shell word");
    if (cut)
        Require(text.starts_with(*read) && read->size() < text.size(), "a cut word shows the word's start");
    else
        Require(*read == text, "a word shown whole reads back as itself");
    return 0;
}
