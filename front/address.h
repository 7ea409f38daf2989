// The page's address: the inputs and the language it presets, what of it the page ignores
// and says so, and the address that the inputs on screen give back. The rules are the
// window's grid; the words are the catalogue's.
#pragma once

#include "form_fields.h"
#include "texts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A longer address is no setting of this page: it is ignored whole instead of read.
inline constexpr std::size_t kAddressLimit = 2048;
// The notice's lines past its first, before it only says how many more there are.
inline constexpr std::size_t kNoticeLines = 5;

// The form's four inputs: the board and the three fields, as the calculation takes them.
using TFormInputs = TOverclockInput;

struct TAddressPresets {
    // Each parameter's last valid value; the form's default where the address has none.
    TFormInputs Inputs = DefaultInputs();
    // The last valid lang=; none when the address names no language razg has.
    std::optional<TLanguage> Language;
    // What the address asked for and did not get, in the language of the run, its lines
    // joined by '\n'; empty when it got everything.
    std::string Notice;
};

// Search is the address's query (location.search), with or without its leading '?', read as
// the browser's URLSearchParams reads it (url_query.h): board=ultra|4x, percent, stock and
// cache on their fields' grids, lang= one of kLanguageCodes (case aside in the words). Every
// other parameter, and every value off the grid, is a line of the notice, in the address's
// order, after one line for each parameter given more than once that took a value. Over
// kAddressLimit the address is ignored whole, and said to be in one line.
[[nodiscard]] TAddressPresets ReadAddress(std::string_view Search);

// The query, without '?', that gives Inputs back: board=ultra&percent=30&stock=1800&cache=512,
// and &lang= where a language was asked for.
[[nodiscard]] std::string AddressOf(const TFormInputs& Inputs, std::optional<TLanguage> Chosen);
