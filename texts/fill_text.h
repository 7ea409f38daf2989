// A catalogue text with its places filled: "{option} takes {choices}" with option and
// choices. A translation may put the places in any order; a place with no value stays as it is.
#pragma once

#include "texts.h"

#include <initializer_list>
#include <string>
#include <string_view>

struct TFillValue {
    std::string_view Name;  // without the braces
    std::string_view Value;
};

[[nodiscard]] std::string Fill(TText Key, std::initializer_list<TFillValue> Places);
// The same over any Text: a translator's catalogue is outside input too, and its braces may
// be unmatched, nested or empty.
[[nodiscard]] std::string FillText(std::string_view Text, std::initializer_list<TFillValue> Places);
