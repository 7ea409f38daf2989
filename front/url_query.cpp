#include "url_query.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(c | 0x20);  // 'A' to 'F' as 'a' to 'f', and no other character
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Where C first is in Text from From on, else Text's size: a plain loop, since
// string_view::find calls memchr, which the page's module would take along.
std::size_t Position(std::string_view Text, char C, std::size_t From = 0) noexcept {
    while (From < Text.size() && Text[From] != C) ++From;
    return From;
}

}  // namespace

TQueryReader::TQueryReader(std::string_view Query) noexcept : rest_(Query) {
    if (!rest_.empty() && rest_.front() == '?') rest_.remove_prefix(1);
}

std::optional<TQueryParam> TQueryReader::Next() noexcept {
    while (!rest_.empty()) {
        const std::size_t end = Position(rest_, '&');
        const std::string_view piece = rest_.substr(0, end);
        rest_.remove_prefix(end == rest_.size() ? end : end + 1);
        if (piece.empty()) continue;
        const std::size_t equals = Position(piece, '=');
        return TQueryParam{piece.substr(0, equals),
                           equals == piece.size() ? std::string_view() : piece.substr(equals + 1)};
    }
    return std::nullopt;
}

// The WHATWG UTF-8 decoder over the bytes that the form's encoding gives: a byte that cannot
// continue the sequence ends it with one U+FFFD and is read again on its own.
std::size_t FormDecoded(std::string_view Piece, std::span<char32_t> Room) noexcept {
    std::size_t size = 0;
    char32_t code = 0;
    unsigned needed = 0;                  // continuation bytes still to come
    unsigned lower = 0x80, upper = 0xBF;  // the next one's range
    for (std::size_t at = 0; at < Piece.size() && size < Room.size();) {
        // The byte at `at`, and how many characters of the piece give it.
        unsigned byte = static_cast<unsigned char>(Piece[at]);
        std::size_t width = 1;
        int high = -1, low = -1;
        if (byte == '+') {
            byte = ' ';
        } else if (byte == '%' && at + 2 < Piece.size() && (high = HexDigit(Piece[at + 1])) >= 0 &&
                   (low = HexDigit(Piece[at + 2])) >= 0) {
            byte = static_cast<unsigned>(high * 16 + low);
            width = 3;
        }
        if (needed > 0 && (byte < lower || byte > upper)) {
            needed = 0;
            Room[size++] = kReplacement;
            continue;  // the same byte again, as the start of what follows
        }
        at += width;
        if (needed > 0) {
            code = (code << 6) | (byte & 0x3F);
            lower = 0x80;
            upper = 0xBF;
            if (--needed == 0) Room[size++] = code;
        } else if (byte <= 0x7F) {
            Room[size++] = byte;
        } else if (byte >= 0xC2 && byte <= 0xF4) {
            needed = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
            code = byte & (0x3Fu >> needed);
            lower = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
            upper = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            Room[size++] = kReplacement;
        }
    }
    if (needed > 0 && size < Room.size()) Room[size++] = kReplacement;
    return size;
}
