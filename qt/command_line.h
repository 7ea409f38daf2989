// The program's command line, read before the application object exists, so that no display
// is needed to answer it: --help, --version and --lang as razg.exe reads them
// (front/window_arguments.h), and Qt's own options (-platform, -style, -reverse, ...), which
// stay in the arguments for QApplication to take.
#pragma once

#include "texts.h"

#include <optional>
#include <string_view>

// How many words after Word Qt's own option Word takes; none when Word is no option of Qt's.
std::optional<int> QtOption(std::string_view Word);

// What the command line says: the language --lang chose, or the exit code when the program
// ends here, after the help or the version on stdout, or a refusal on stderr (exit code 2).
struct TArguments {
    std::optional<int> ExitCode;
    std::optional<TLanguage> Language;
};
TArguments ReadArguments(int Argc, const char* const* Argv);
