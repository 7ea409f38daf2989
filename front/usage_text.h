// What --help says, in both windows: the summary and razg's own options, once. The Qt
// window hands them to Qt's parser, which adds Qt's own options; the Windows window prints
// UsageText. The words are the catalogue's. UTF-8.
#pragma once

#include "texts.h"

#include <array>
#include <string>
#include <string_view>

struct TUsageOption {
    std::string_view Short;
    std::string_view Long;
    TText Text;
};

inline constexpr std::array<TUsageOption, 2> kUsageOptions = {{
    {"h", "help", TText::HelpOptionHelp},
    {"v", "version", TText::HelpOptionVersion},
}};

// The whole help, laid out as Qt's parser lays out its own: usage line, summary, options.
[[nodiscard]] std::string UsageText(std::string_view Program);
