// An address's query read as a browser's URLSearchParams reads it: the
// application/x-www-form-urlencoded parser, so that the page and its module agree on every
// name and value, whatever bytes the address holds. Nothing is copied: the parameters are
// pieces of the query, and each is decoded into room that its reader brings.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// A parameter as the query has it, still encoded.
struct TQueryParam {
    std::string_view Name;
    std::string_view Value;
};

// The parameters of Query, without its leading '?' (one is dropped when there), in order:
// split at '&', empty pieces left out, the name before the first '=' and the value after it.
class TQueryReader {
public:
    explicit TQueryReader(std::string_view Query) noexcept;
    // The next parameter; none after the last.
    [[nodiscard]] std::optional<TQueryParam> Next() noexcept;

private:
    std::string_view rest_;
};

// Piece's code points, as many as fit in Room, and how many they are: '+' read as a space,
// %XX as the byte XX (any other '%' as itself), and the bytes read as UTF-8 with U+FFFD for
// each piece of a broken sequence, as the WHATWG decoder does.
[[nodiscard]] std::size_t FormDecoded(std::string_view Piece, std::span<char32_t> Room) noexcept;
