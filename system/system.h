// What differs between Windows and the POSIX systems, and only that: the one place that asks
// which system the program is built for. No Qt here, so razg-table uses it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name a message starts with: Argv0 after its last folder separator, without ".exe".
std::string ProgramNameOf(std::string_view Argv0);

// The program's arguments after its name, as UTF-8 where the system hands over text: on
// Windows read again from the wide command line, since main's Argv holds them in the ANSI
// code page, which cannot hold every character; elsewhere Argv's bytes as they came.
std::vector<std::string> CommandLineArguments(int Argc, const char* const* Argv);

// Readies standard output for UTF-8, and for text (whose "\n" becomes the system's line
// end: "\r\n" on Windows) or for bytes written exactly as given. On Windows a console on
// stderr shows UTF-8 until the program ends.
void PrepareStandardOutput(bool Text);
// On Windows, std::cout into a console goes through WriteConsoleW from here on, so that every
// console shows its UTF-8 right, XP's too, whatever its code page. Elsewhere nothing to do.
void WriteCoutToTheConsole();

// Whether a failed write's Error means only that the reader went away (a pager quit,
// head had enough): a broken pipe, which Windows' C library reports as EINVAL.
bool ReaderWentAway(int Error);

// Where a program without a console of its own (a Windows GUI program) shows what the
// user asked for on the command line: false when it must go to a box, because neither a
// console nor a redirection is there to take it. Elsewhere always true.
bool StandardOutputReachesTheUser();
// The box for such text, as Windows programs show it. Does nothing elsewhere.
void ShowTextInBox(std::string_view Title, std::string_view Text);

// The termination signals (SIGTERM, SIGINT, SIGHUP) as something to watch: a descriptor
// that becomes readable when one arrives, or -1 where there is none to watch (Windows,
// whose close request reaches the window itself). A signal the parent set to be ignored
// stays ignored.
int TerminationSignalDescriptor();
// Takes the signal that made the descriptor readable.
void TakeTerminationSignal(int Descriptor);

// The user's preferred languages, most wanted first, as locale names or codes ("ru_RU.UTF-8",
// "en"); empty when the user states none. On Windows the user's UI language. Elsewhere
// gettext's order: LANGUAGE's colon-separated list, then the first set of LC_ALL,
// LC_MESSAGES and LANG; as in gettext, LANGUAGE counts only when that locale is not C or
// POSIX, and a C or POSIX locale is no preference.
std::vector<std::string> PreferredLanguages();
// The same from an environment: GetEnv is getenv, or a table in a test.
using TGetEnv = const char* (*)(const char* Name);
std::vector<std::string> LocalePreferences(TGetEnv GetEnv);
