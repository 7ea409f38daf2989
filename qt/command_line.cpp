/*
 * Reads the command line and answers --help, --version and refusals without a QApplication.
 * ReadArguments hands QtOption to ReadWindowArguments, so that Qt's own options and their values
 * can be told from the program's. A result that ends the program carries an exit code; one without
 * it lets the start go on with the chosen language. Help and version go through Print, which turns
 * to a box when stdout does not reach the user.
 */
#include "command_line.h"

#include "application.h"
#include "fill_text.h"
#include "system.h"
#include "usage_text.h"
#include "window_arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;

// The options QGuiApplication, QApplication and the X11 platform take out of the arguments,
// with one dash or two, as Qt 6 documents them.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "qwindowicon",
                                                    "qwindowtitle",
                                                    "session",
                                                    "style",
                                                    "stylesheet",
                                                    "qmljsdebugger",
                                                    "display",
                                                    "geometry",
                                                    "title",
                                                    "icon",
                                                    "name",
                                                    "visual"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
// Those that take their value after "=" in the same word as well.
constexpr std::string_view kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

// Writes Text to stdout; a write that fails (a full disk, a closed stdout) is an error.
int Print(const std::string& program, const std::string& text) {
    if (!StandardOutputReachesTheUser()) {
        ShowTextInBox(program, text);
        return 0;
    }
    // Cleared so that an older error is not reported as the cause of this one.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // fwrite may only fill the buffer, so a full disk can first show at fflush.
    if (written && std::fflush(stdout) == 0) return 0;
    // EIO is reported when the failed call left errno at 0.
    const int error = errno ? errno : EIO;
    std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), std::string(Text(TText::CliCannotWrite)).c_str(),
                 std::strerror(error));
    return 1;
}

}  // namespace

std::optional<int> QtOption(std::string_view Word) {
    if (Word.size() < 2 || Word[0] != '-') return std::nullopt;
    // Both -style and --style give style; a bare -- gives an empty name, which is in no list.
    const std::string_view name = Word.substr(Word[1] == '-' ? 2 : 1);
    const auto among = [](std::string_view name, const auto& names) {
        return std::find(std::begin(names), std::end(names), name) != std::end(names);
    };
    if (among(name, kQtOptionsWithValue)) return 1;
    if (among(name, kQtFlags)) return 0;
    // -style=fusion is cut at the equals sign to style and takes 0 further words. -platform=xcb
    // matches nothing here, as platform is not among the names that take a value this way.
    if (const std::size_t equals = name.find('=');
        equals != std::string_view::npos && among(name.substr(0, equals), kQtOptionsWithEquals))
        return 0;
    return std::nullopt;
}

TArguments ReadArguments(int Argc, const char* const* Argv) {
    const std::vector<std::string> arguments = CommandLineArguments(Argc, Argv);
    const TWindowArguments read = ReadWindowArguments(arguments, QtOption);
    const std::string program = TApplication::ProgramName();
    // A refusal wins over help, and help over version, when several are set.
    if (!read.Refusal.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), read.Refusal.c_str(),
                     Fill(TText::CliTryHelp, {{"program", program}}).c_str());
        return {kUsageError, std::nullopt};
    }
    if (read.Help) return {Print(program, UsageText(program, Text(TText::HelpQtOptions))), std::nullopt};
    if (read.Version) return {Print(program, program + " " RAZG_VERSION "\n"), std::nullopt};
    return {std::nullopt, read.Language};
}
