// razg-table: the calculator's results over a range of overclocks, for terminals and scripts.
#include "fill_text.h"
#include "language.h"
#include "options.h"
#include "system.h"
#include "table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    // The arguments as UTF-8 on every system: a refusal quotes them as they were typed.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    std::vector<const char*> words = {argc > 0 ? argv[0] : "razg-table"};
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    TTableOptions options;
    const TParseOutcome outcome = ParseOptions(int(words.size()), words.data(), options);
    SetLanguage(options.Language.value_or(PreferredLanguage(PreferredLanguages())));
    // Text and the help end their lines as text files do here; CSV ends them with CRLF, as
    // RFC 4180 says, and JSON with LF, everywhere.
    PrepareStandardOutput(outcome.Action == TParseOutcome::Exit || options.Format == TTableFormat::Text);
    WriteCoutToTheConsole();
    if (!outcome.Error.empty()) {
        std::fprintf(stderr, "razg-table: %s\n", outcome.Error.c_str());
        return outcome.ExitCode;
    }
    // The failed write leaves its reason in errno, and writing stops right after it.
    errno = 0;
    if (outcome.Action == TParseOutcome::Exit)
        std::cout << outcome.Out;
    else
        WriteTable(std::cout, options.Format, options.Request, options.Columns);
    std::cout.flush();
    if (std::cout) return outcome.ExitCode;
    const int error = errno;
    // A reader that stopped early (head, a pager) is no failure worth a word.
    if (ReaderWentAway(error)) return 1;
    if (error != 0)
        std::fprintf(stderr, "razg-table: %s\n",
                     Fill(TText::TableErrorWriteBecause, {{"reason", std::strerror(error)}}).c_str());
    else
        std::fprintf(stderr, "razg-table: %s\n", std::string(Text(TText::TableErrorWrite)).c_str());
    return 1;
}
