// What --help says, in both windows: the summary and razg's own options, written once. The
// Qt window hands them to Qt's parser, which adds Qt's own options; the Windows window
// prints UsageText. UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct TUsageOption {
    std::string_view Short;
    std::string_view Long;
    std::string_view Text;
};

inline constexpr std::string_view kUsageSummary =
    "Overclocking calculator for nForce3/4 boards: pick the board, the overclock in percent, the "
    "processor's stock clock and cache, and read off the settings to make.";

inline constexpr std::array<TUsageOption, 2> kUsageOptions = {{
    {"h", "help", "Show this help and exit."},
    {"v", "version", "Show the version and exit."},
}};

// The whole help, laid out as Qt's parser lays out its own: usage line, summary, options.
[[nodiscard]] std::string UsageText(std::string_view Program);
