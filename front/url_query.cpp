#include "url_query.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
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
    const auto put = [&](char32_t Code) { Room[size++] = Code; };
    char32_t code = 0;
    int needed = 0, seen = 0;
    unsigned lower = 0x80, upper = 0xBF;
    for (std::size_t at = 0; at < Piece.size() && size < Room.size();) {
        // The byte at `at`, and how many characters of the piece give it.
        unsigned byte = static_cast<unsigned char>(Piece[at]);
        std::size_t width = 1;
        if (byte == '+') {
            byte = ' ';
        } else if (byte == '%' && at + 2 < Piece.size() && HexDigit(Piece[at + 1]) >= 0 &&
                   HexDigit(Piece[at + 2]) >= 0) {
            byte = static_cast<unsigned>(HexDigit(Piece[at + 1]) * 16 + HexDigit(Piece[at + 2]));
            width = 3;
        }
        if (needed == 0) {
            at += width;
            if (byte <= 0x7F) {
                put(static_cast<char32_t>(byte));
            } else if (byte >= 0xC2 && byte <= 0xDF) {
                needed = 1;
                code = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                if (byte == 0xE0) lower = 0xA0;
                if (byte == 0xED) upper = 0x9F;
                needed = 2;
                code = byte & 0xF;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                if (byte == 0xF0) lower = 0x90;
                if (byte == 0xF4) upper = 0x8F;
                needed = 3;
                code = byte & 0x7;
            } else {
                put(kReplacement);
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            code = 0;
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            put(kReplacement);
            continue;  // the same byte again, as the start of what follows
        }
        at += width;
        lower = 0x80;
        upper = 0xBF;
        code = (code << 6) | (byte & 0x3F);
        if (++seen == needed) {
            put(code);
            code = 0;
            needed = seen = 0;
        }
    }
    if (needed != 0 && size < Room.size()) put(kReplacement);
    return size;
}
