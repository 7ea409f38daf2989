// The program's command line: --help and --version, and Qt's own options (-platform,
// -style, -reverse, ...), which QApplication takes out of the arguments itself.
#pragma once

#include <optional>

class QCoreApplication;

// Before the application object exists: answers --help and --version, which need no
// display. Returns the exit code when the program should end here.
std::optional<int> AnswerInformationOptions(int Argc, char** Argv);

// Once the application object has taken its own options: refuses anything left over,
// with one line on stderr. Returns the exit code when the program should end here.
std::optional<int> RefuseUnknownArguments(const QCoreApplication& App);
