/*
 * Gives the program one set of calls for what differs between Windows and POSIX: arguments,
 * standard output, termination signals and the user's languages. One of two platform blocks is
 * compiled; the shared end of the file turns locale variables into a language list for the POSIX
 * block. There a signal becomes readable data: TerminationSignalDescriptor installs the handler
 * and returns the socket to watch, and TakeTerminationSignal removes a byte once that socket is
 * readable, since its read would otherwise block.
 */
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#if defined(_WIN32)

#include "wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// 0 means that nothing has been saved. It is global because an atexit handler takes no arguments.
UINT consoleCodePage = 0;
void RestoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePage); }

}  // namespace

std::string ProgramNameOf(std::string_view Argv0) {
    // The colon covers a drive without a slash: "C:tool.exe" gives "tool".
    const size_t slash = Argv0.find_last_of("\\/:");
    std::string name(slash == std::string_view::npos ? Argv0 : Argv0.substr(slash + 1));
    if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::vector<std::string> CommandLineArguments(int, const char* const*) {
    int count = 0;
    // Read from the system as UTF-16, so the arguments do not pass through the ANSI code page that
    // main's would. The first word, the program itself, is skipped.
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!words) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8(words[i]));
    LocalFree(words);
    return arguments;
}

void PrepareStandardOutput(bool Text) {
    _setmode(_fileno(stdout), Text ? _O_TEXT : _O_BINARY);
    DWORD mode = 0;
    // What goes to stderr (a refusal quoting the argument) is UTF-8 too.
    if (GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) && consoleCodePage == 0) {
        // Saved only once, or a second call would take UTF-8 for the user's own setting. The code
        // page belongs to the console, which outlives the program, so it is put back at exit.
        consoleCodePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(RestoreConsoleCodePage);
    }
}

bool ReaderWentAway(int Error) { return Error == EPIPE || Error == EINVAL; }

bool StandardOutputReachesTheUser() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // Redirected to a file or a pipe: the text goes there, as on any system.
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return true;
    // Started from a console: write into it.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    // Attaching a console does not connect the C streams to it, so both are reopened on it.
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
}

void ShowTextInBox(std::string_view Title, std::string_view Text) {
    MessageBoxW(nullptr, Wide(Text).c_str(), Wide(Title).c_str(), MB_OK | MB_ICONINFORMATION);
}

int TerminationSignalDescriptor() { return -1; }
void TakeTerminationSignal(int) {}

std::vector<std::string> PreferredLanguages() {
    // The language of the user's menus and dialogs, by its ISO 639 code; XP has both calls.
    wchar_t code[9] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, code, 9) == 0) return {};
    return {Utf8(code)};
}

#else

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {

// The handler writes to the first end and the loop reads from the second; -1 means not created
// yet.
int signalSocket[2] = {-1, -1};

void ForwardSignal(int) {
    // A handler may only write to a descriptor; the loop picks the byte up safely.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

}  // namespace

std::string ProgramNameOf(std::string_view Argv0) {
    const size_t slash = Argv0.rfind('/');
    return std::string(slash == std::string_view::npos ? Argv0 : Argv0.substr(slash + 1));
}

std::vector<std::string> CommandLineArguments(int Argc, const char* const* Argv) {
    // Argc can be 0, and Argv + 1 would then lie past the end of the range.
    return Argc > 1 ? std::vector<std::string>(Argv + 1, Argv + Argc) : std::vector<std::string>();
}

void PrepareStandardOutput(bool) {}

bool ReaderWentAway(int Error) { return Error == EPIPE; }

bool StandardOutputReachesTheUser() { return true; }
void ShowTextInBox(std::string_view, std::string_view) {}

int TerminationSignalDescriptor() {
    // A repeated call gets the same descriptor. The pair is created before any handler is
    // installed, so the handler has a socket to write to.
    if (signalSocket[1] != -1) return signalSocket[1];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0) return -1;
    struct sigaction action = {};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    // System calls that support it resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the parent set to be ignored (nohup, a shell's background job) stays so.
        struct sigaction inherited = {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    return signalSocket[1];
}

void TakeTerminationSignal(int Descriptor) {
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(Descriptor, &byte, 1);
}

std::vector<std::string> PreferredLanguages() {
    return LocalePreferences([](const char* Name) -> const char* { return std::getenv(Name); });
}

#endif

namespace {
bool IsCLocale(std::string_view Locale) {
    // Drops encoding and modifier, so "C.UTF-8" counts as C. An empty name does too.
    const std::string_view name = Locale.substr(0, Locale.find_first_of(".@"));
    return name.empty() || name == "C" || name == "POSIX";
}
}  // namespace

std::vector<std::string> LocalePreferences(TGetEnv GetEnv) {
    std::string locale;
    // The first variable that is set and not empty decides, so an empty LC_ALL does not hide LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = GetEnv(name); value && *value) {
            locale = value;
            break;
        }
    std::vector<std::string> preferences;
    // In the C locale LANGUAGE is not even looked at.
    if (IsCLocale(locale)) return preferences;
    if (const char* list = GetEnv("LANGUAGE")) {
        const std::string_view all(list);
        // For "de::fr" the pieces end at 2, 3 and 6; the empty middle one is skipped, and at
        // becomes 7, past the size of 6, which ends the loop.
        for (std::size_t at = 0; at <= all.size();) {
            const std::size_t end = std::min(all.find(':', at), all.size());
            if (end > at) preferences.emplace_back(all.substr(at, end - at));
            at = end + 1;
        }
    }
    // Comes after the LANGUAGE entries as the last choice, with any encoding still attached.
    preferences.push_back(locale);
    return preferences;
}
