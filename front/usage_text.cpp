#include "usage_text.h"

#include <algorithm>

std::string UsageText(std::string_view Program) {
    std::string text = "Usage: ";
    text.append(Program).append(" [options]\n").append(kUsageSummary).append("\n\nOptions:\n");
    std::size_t width = 0;
    for (const TUsageOption& option : kUsageOptions) width = std::max(width, option.Long.size());
    for (const TUsageOption& option : kUsageOptions) {
        text.append("  -").append(option.Short).append(", --").append(option.Long);
        text.append(width - option.Long.size() + 2, ' ').append(option.Text).append("\n");
    }
    return text;
}
