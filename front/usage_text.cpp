#include "usage_text.h"

#include <algorithm>

std::string UsageText(std::string_view Program) {
    constexpr std::string_view kProgram = "{program}";
    std::string text(Text(TText::HelpUsage));
    if (const std::size_t at = text.find(kProgram); at != std::string::npos)
        text.replace(at, kProgram.size(), Program);
    text.append("\n")
        .append(Text(TText::HelpSummary))
        .append("\n\n")
        .append(Text(TText::HelpOptions))
        .append("\n");
    std::size_t width = 0;
    for (const TUsageOption& option : kUsageOptions) width = std::max(width, option.Long.size());
    for (const TUsageOption& option : kUsageOptions) {
        text.append("  -").append(option.Short).append(", --").append(option.Long);
        text.append(width - option.Long.size() + 2, ' ').append(Text(option.Text)).append("\n");
    }
    return text;
}
