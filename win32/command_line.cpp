/*
 * Decides from the arguments whether the program ends at once, and runs the message loop when it
 * does not. AnswerCommandLine sends its answers through Tell, which picks the streams or a box and
 * yields the exit code. RunMessageLoop ends on WM_QUIT with the code posted there.
 */
#include "command_line.h"

#include "boxes.h"
#include "fill_text.h"
#include "system.h"
#include "usage_text.h"
#include "wide_text.h"
#include "window_arguments.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef RAZG_VERSION
#error RAZG_VERSION must name the version
#endif

namespace {

constexpr int kUsageError = 2;

// Text for the user: to the console or redirection when there is one, else into a box.
int Tell(const std::string& text, bool error) {
    if (!StandardOutputReachesTheUser()) {
        if (error)
            TBoxes::Current().ShowError(nullptr, Wide(text));
        else
            ShowTextInBox(Utf8(ProgramTitle()), text);
        return 0;
    }
    PrepareStandardOutput(true);
    std::FILE* stream = error ? stderr : stdout;
    const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    // A failed write to stderr has nowhere left to be reported; a failed one to stdout is told on
    // stderr and gives 1.
    if (written || error) return 0;
    std::fprintf(stderr, "razg: %s\n", std::string(Text(TText::CliCannotWrite)).c_str());
    return 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(std::optional<TLanguage>& Language) {
    const std::vector<std::string> arguments = CommandLineArguments(0, nullptr);
    const TWindowArguments read = ReadWindowArguments(arguments);
    const std::string program = Utf8(ProgramTitle());
    if (!read.Refusal.empty()) {
        const int told = Tell(
            program + ": " + read.Refusal + "\n" + Fill(TText::CliTryHelp, {{"program", program}}) + "\n",
            true);
        return told == 0 ? kUsageError : told;
    }
    if (read.Help) return Tell(UsageText("razg"), false);
    if (read.Version) return Tell(program + " " RAZG_VERSION "\n", false);
    Language = read.Language;
    return std::nullopt;
}

int RunMessageLoop(HWND Window) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return int(message.wParam);
        // On failure GetMessageW gives -1, which a plain test for nonzero would take for a
        // message.
        if (got == -1) return 1;
        // A message the dialog handling has used must not be dispatched again.
        if (Window && IsWindow(Window) && IsDialogMessageW(Window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
