// A name or value taken from the page's address, as the page may quote it in a line of its
// notice: a line break or a direction mark in a link must neither start a line of its own
// nor turn the line around, and a long one must not push the rest off the screen.
#pragma once

#include "text_buffer.h"

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kShownLength = 40;  // code points, before the "…"
inline constexpr std::string_view kShownCut = "…";
// The longest quote: kShownLength code points of four bytes each (what a replaced one
// becomes takes three), then the cut's mark.
inline constexpr std::size_t kShownBytes = kShownLength * 4 + kShownCut.size();
using TShownText = TFixedText<kShownBytes>;

// Text as UTF-8 with every control character, line and paragraph separator and format
// character (Unicode's Cc, Zl, Zp and Cf) replaced: one below U+0020 by its control picture
// (U+2400 on), any other by U+FFFD; cut after kShownLength code points with "…".
[[nodiscard]] TShownText ShownText(std::u32string_view Text) noexcept;
