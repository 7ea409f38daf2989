// What --help says, in both windows: the summary and razg's own options, once. The Qt
// window hands them to Qt's parser, which adds Qt's own options; the Windows window prints
// UsageText. The words are the catalogue's. UTF-8.
#pragma once

#include "texts.h"

#include <array>
#include <string>
#include <string_view>

struct TUsageOption {
    std::string_view Short;  // none when empty
    std::string_view Long;
    std::string_view Value;  // the name of the value it takes; none when empty
    TText Text;
};

inline constexpr std::array<TUsageOption, 3> kUsageOptions = {{
    {"h", "help", "", TText::HelpOptionHelp},
    {"v", "version", "", TText::HelpOptionVersion},
    {"", "lang", "LANG", TText::HelpOptionLang},
}};

// An option's names as the help shows them: "-h, --help", "--lang <LANG>".
[[nodiscard]] std::string UsageNames(const TUsageOption& Option);

// The whole help, laid out as Qt's parser lays out its own: usage line, summary, options.
// A Note, when given, follows the summary on a line of its own (the Qt window's word on
// Qt's options).
[[nodiscard]] std::string UsageText(std::string_view Program, std::string_view Note = {});
