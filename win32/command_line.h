// razg.exe's command line and message loop.
#pragma once

#include "texts.h"

#include <windows.h>

#include <optional>

// Answers --help and --version, takes the language --lang names, and refuses anything else
// (front/window_arguments.h, as the Qt window reads them), on the console the program was
// started from (or a redirection), else in a box. Returns the exit code when the program is
// to end here, none when the window is to open; Language is then --lang's choice, if any.
std::optional<int> AnswerCommandLine(std::optional<TLanguage>& Language);

// Runs the window's messages, with Tab and the arrow keys moving between its controls, until
// the window is closed; returns the exit code.
int RunMessageLoop(HWND Window);
