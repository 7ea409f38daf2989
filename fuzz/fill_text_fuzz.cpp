// A catalogue text's places filled (texts/fill_text.h): a translator's text is outside input
// too, and its braces may be unmatched, nested or empty. The input is the text, then values
// for the places {a}, {word} and {}, each ended by a NUL byte.
#include "fill_text.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> fields = FieldsOf(Data, Size);
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    const std::string& text = fields[0];

    // A place with no value stays as it is, so no value at all leaves the text as it was...
    Require(FillText(text, {}) == text, "a text without values stays as it is");
    // ...and each place filled with itself gives the text back.
    Require(FillText(text, {{"a", "{a}"}, {"word", "{word}"}, {"", "{}"}}) == text,
            "each place filled with its own name gives the text back");
    const std::string filled = FillText(text, {{"a", fields[1]}, {"word", fields[2]}, {"", fields[3]}});
    Require(filled.size() <= text.size() + (text.size() / 2 + 1) *
                                               (fields[1].size() + fields[2].size() + fields[3].size()),
            "each place is filled once");

    // The catalogue's own texts, with any values.
    const auto key = static_cast<TText>(Size % kTextCount);
    [[maybe_unused]] const std::string shown = Fill(key, {{"word", fields[1]}, {"option", fields[2]}});
    return 0;
}
