/*
 * Builds the help in two passes over kUsageOptions: the first measures the names, the second
 * writes each option padded to the widest.
 */
#include "usage_text.h"

#include "fill_text.h"
#include "language.h"

#include <algorithm>

std::string UsageNames(const TUsageOption& Option) {
    std::string names;
    if (!Option.Short.empty()) names.append("-").append(Option.Short).append(", ");
    names.append("--").append(Option.Long);
    if (!Option.Value.empty()) names.append(" <").append(Option.Value).append(">");
    return names;
}

std::string UsageText(std::string_view Program, std::string_view Note) {
    constexpr std::string_view kProgram = "{program}";
    std::string text(Text(TText::HelpUsage));
    // Only the first place is filled; a usage line without one stays as it is.
    if (const std::size_t at = text.find(kProgram); at != std::string::npos)
        text.replace(at, kProgram.size(), Program);
    text.append("\n").append(Text(TText::HelpSummary));
    if (!Note.empty()) text.append("\n").append(Note);
    text.append("\n\n").append(Text(TText::HelpOptions)).append("\n");
    // The widest names, such as "--lang <LANG>", take 13 bytes, so "-h, --help" with 10 gets 5
    // spaces and the descriptions line up. As width is the maximum, the subtraction below cannot
    // wrap.
    std::size_t width = 0;
    for (const TUsageOption& option : kUsageOptions) width = std::max(width, UsageNames(option).size());
    for (const TUsageOption& option : kUsageOptions) {
        const std::string names = UsageNames(option);
        text.append("  ").append(names);
        // The codes come from the build's languages, so that a new catalogue is offered here too.
        text.append(width - names.size() + 2, ' ')
            .append(Fill(option.Text, {{"codes", LanguageCodes()}}))
            .append("\n");
    }
    return text;
}
