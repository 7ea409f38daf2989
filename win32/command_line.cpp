/*
 * Decides from the command line whether the program ends at once or opens its window, and later
 * pumps the window's messages. AnswerCommandLine first gathers what the words ask for, stopping at
 * the first refused one, and answers only afterwards: a refusal goes before help, and help before
 * the version. Its answers go out through Tell, which picks console or box and supplies the exit
 * code.
 */
#include "command_line.h"

#include "boxes.h"
#include "fill_text.h"
#include "language.h"
#include "system.h"
#include "usage_text.h"
#include "wide_text.h"

#include <shellapi.h>

#include <cstdio>
#include <string>

#ifndef RAZG_VERSION
#error RAZG_VERSION must name the version
#endif

namespace {

// Differs from the 1 that Tell returns when its text could not be written, so a caller can tell
// the two apart.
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
    // fputs may only fill the buffer; a full disk or closed pipe can show first at the flush, so
    // both results count.
    const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    if (written || error) return 0;
    std::fprintf(stderr, "razg: %s\n", std::string(Text(TText::CliCannotWrite)).c_str());
    return 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(const wchar_t* CommandLine, std::optional<TLanguage>& Language) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(CommandLine, &count);
    if (!words) return std::nullopt;
    bool help = false, version = false;
    std::optional<std::wstring> refused, language;
    // Word 0 is the program itself.
    for (int i = 1; i < count && !refused; ++i) {
        const std::wstring_view word = words[i];
        if (word == L"-h" || word == L"--help" || word == L"/?")
            help = true;
        else if (word == L"-v" || word == L"--version")
            version = true;
        else if (word == L"--lang")  // the last one counts
            language = i + 1 < count ? std::wstring(words[++i]) : std::wstring();
        else if (word.starts_with(L"--lang="))
            language = word.substr(7);
        else
            refused = std::wstring(word);
    }
    // One block holds the array and its strings; refused and language are copies and outlive it.
    LocalFree(words);

    const std::string program = Utf8(ProgramTitle());
    std::string reason;
    if (refused) {
        const bool option = !refused->empty() && refused->front() == L'-';
        reason =
            Fill(option ? TText::CliUnknownOption : TText::CliUnexpectedArgument, {{"word", Utf8(*refused)}});
    } else if (language) {
        const std::string word = Utf8(*language);
        Language = ChosenLanguage(word);
        // Built up, not added together: GCC 12 warns of a false overlap in the sum.
        std::string quoted(1, '\'');
        quoted.append(word).push_back('\'');
        if (!Language)
            reason = Fill(TText::TableErrorChoice,
                          {{"option", "--lang"}, {"choices", LanguageCodes()}, {"word", quoted}});
    }
    if (!reason.empty()) {
        const int told = Tell(
            program + ": " + reason + "\n" + Fill(TText::CliTryHelp, {{"program", program}}) + "\n", true);
        return told == 0 ? kUsageError : told;
    }
    if (help) return Tell(UsageText("razg"), false);
    if (version) return Tell(program + " " RAZG_VERSION "\n", false);
    return std::nullopt;
}

int RunMessageLoop(HWND Window) {
    MSG message;
    for (;;) {
        // BOOL has three outcomes here: 0 for WM_QUIT, -1 for a failure, anything else for a
        // message.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return int(message.wParam);
        if (got == -1) return 1;
        // The window is gone before WM_QUIT arrives, so IsWindow is asked for each message.
        if (Window && IsWindow(Window) && IsDialogMessageW(Window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
