// The program's command line: --help, --version and --lang, and Qt's own options
// (-platform, -style, -reverse, ...), which QApplication takes out of the arguments itself.
#pragma once

#include "texts.h"

#include <optional>

class QCoreApplication;

// Before the application object exists: answers --help and --version, which need no
// display. Returns the exit code when the program should end here.
std::optional<int> AnswerInformationOptions(int Argc, char** Argv);

// What the rest of the command line says, once the application object has taken its own
// options: the language --lang chose, or the exit code when the program should end here,
// after a line on stderr that refuses an unknown argument or a language razg lacks.
struct TArguments {
    std::optional<int> ExitCode;
    std::optional<TLanguage> Language;
};
TArguments ReadArguments(const QCoreApplication& App);
