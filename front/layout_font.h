// The font the window is laid out for: 11 px MS Sans Serif, which Arial's widths match within
// a pixel or two. Both windows take the first of these families that the system has; every
// one after the first has Arial's widths (the metric clones, then Arial itself).
#pragma once

#include <array>
#include <string_view>

inline constexpr int kLayoutFontPixels = 11;

inline constexpr std::array<std::string_view, 9> kLayoutFontFamilies = {
    "MS Sans Serif",  "Liberation Sans", "Arimo",     "Nimbus Sans", "Nimbus Sans L",
    "TeX Gyre Heros", "FreeSans",        "Helvetica", "Arial",
};
