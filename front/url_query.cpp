#include "url_query.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The WHATWG UTF-8 decoder: a byte that cannot continue the sequence ends it with one
// U+FFFD and is read again on its own.
std::u32string Utf8Decoded(std::string_view Bytes) {
    std::u32string text;
    char32_t code = 0;
    int needed = 0, seen = 0;
    unsigned lower = 0x80, upper = 0xBF;
    for (std::size_t at = 0; at < Bytes.size();) {
        const unsigned byte = static_cast<unsigned char>(Bytes[at]);
        if (needed == 0) {
            ++at;
            if (byte <= 0x7F) {
                text += static_cast<char32_t>(byte);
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
                text += kReplacement;
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            code = 0;
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            text += kReplacement;
            continue;  // the same byte again, as the start of what follows
        }
        ++at;
        lower = 0x80;
        upper = 0xBF;
        code = (code << 6) | (byte & 0x3F);
        if (++seen == needed) {
            text += code;
            code = 0;
            needed = seen = 0;
        }
    }
    if (needed != 0) text += kReplacement;
    return text;
}

std::u32string FormDecoded(std::string_view Piece) {
    std::string bytes;
    bytes.reserve(Piece.size());
    for (std::size_t at = 0; at < Piece.size(); ++at) {
        const char c = Piece[at];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && at + 2 < Piece.size() && HexDigit(Piece[at + 1]) >= 0 &&
                   HexDigit(Piece[at + 2]) >= 0) {
            bytes += static_cast<char>(HexDigit(Piece[at + 1]) * 16 + HexDigit(Piece[at + 2]));
            at += 2;
        } else {
            bytes += c;
        }
    }
    return Utf8Decoded(bytes);
}

}  // namespace

std::vector<TQueryParam> ParseQuery(std::string_view Query) {
    if (!Query.empty() && Query.front() == '?') Query.remove_prefix(1);
    std::vector<TQueryParam> params;
    while (!Query.empty()) {
        const std::size_t end = Query.find('&');
        const std::string_view piece = Query.substr(0, end);
        Query.remove_prefix(end == std::string_view::npos ? Query.size() : end + 1);
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        params.push_back({FormDecoded(piece.substr(0, equals)), equals == std::string_view::npos
                                                                    ? std::u32string()
                                                                    : FormDecoded(piece.substr(equals + 1))});
    }
    return params;
}

std::string Utf8(std::u32string_view Text) {
    std::string bytes;
    bytes.reserve(Text.size());
    for (char32_t code : Text) {
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}
