// The windows' command line, read alike by razg and razg.exe before any window or display
// is opened: -h or --help, -v or --version, --lang CODE or --lang=CODE, and the toolkit's
// own options, which are left to the toolkit. A long name takes one dash as well (-lang),
// as Qt's own options do.
#pragma once

#include "texts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// How many words after Word the toolkit's option Word takes as its value; none when Word is
// no option of the toolkit's.
using TToolkitOption = std::optional<int> (*)(std::string_view Word);

struct TWindowArguments {
    bool Help = false;
    bool Version = false;
    std::optional<TLanguage> Language;  // the last --lang's
    // Why the command line is refused, one line with the word at fault quoted; empty when it
    // is not. The first fault is the one named, and it wins over --help and --version.
    std::string Refusal;
};

// Arguments: the program's, after its name, as system.h's CommandLineArguments gives them.
[[nodiscard]] TWindowArguments ReadWindowArguments(std::span<const std::string> Arguments,
                                                   TToolkitOption ToolkitOption = nullptr);
