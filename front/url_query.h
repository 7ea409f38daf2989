// An address's query read as a browser's URLSearchParams reads it: the
// application/x-www-form-urlencoded parser, so that the page and its module agree on every
// name and value, whatever bytes the address holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TQueryParam {
    std::u32string Name;
    std::u32string Value;
};

// Query without its leading '?' (one is dropped when there): split at '&', empty pieces
// left out, the name before the first '=' and the value after it, '+' read as a space,
// %XX as the byte XX (any other '%' as itself), and the bytes read as UTF-8 with U+FFFD
// for each piece of a broken sequence, as the WHATWG decoder does.
[[nodiscard]] std::vector<TQueryParam> ParseQuery(std::string_view Query);

// Code points as UTF-8; a surrogate or a value past U+10FFFF as U+FFFD.
[[nodiscard]] std::string Utf8(std::u32string_view Text);
