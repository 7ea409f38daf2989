// razg-table's command line (table/options.h) as a shell hands it over: the input is the
// arguments, each ended by a NUL byte, as /proc/PID/cmdline lists them. Whatever they say,
// the outcome is a table to write, an answer to print, or one line of refusal with exit
// code 2 that no terminal acts on.
#include "fuzz_check.h"
#include "options.h"
#include "table.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Takes the table's text and keeps none of it: the rows are made, not read.
class TDiscard final : public std::streambuf {
protected:
    int_type overflow(int_type Byte) override { return traits_type::not_eof(Byte); }
};

// The most rows an input may ask to be made: more only slows the run, not reaches more code.
constexpr std::int64_t kRowsMade = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> arguments{"razg-table"};
    std::string word;
    for (std::size_t i = 0; i < Size; ++i) {
        if (Data[i] != 0) {
            word += static_cast<char>(Data[i]);
            continue;
        }
        arguments.push_back(word);
        word.clear();
    }
    if (!word.empty()) arguments.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    TTableOptions options;
    const TParseOutcome outcome = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    if (!outcome.Error.empty()) {
        Require(outcome.Action == TParseOutcome::Exit && outcome.ExitCode == 2, "a refusal exits with 2");
        for (const char c : outcome.Error)
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                    "a refusal holds no control character");
        Require(outcome.Error.find("\xc2\x9b") == std::string::npos, "a refusal holds no C1 control");
        Require(outcome.Error.size() < 1000, "a refusal is short, whatever the argument's length");
        return 0;
    }
    if (outcome.Action == TParseOutcome::Exit) {
        Require(outcome.ExitCode == 0 && !outcome.Out.empty(), "--help and --version answer with 0");
        return 0;
    }
    Require(options.Request.Step != 0, "a table's step is never 0");
    const std::int64_t rows = RowCount(options.Request);
    Require(rows > 0 && rows <= kMaxRows, "a table has rows, and no more than razg-table makes");
    if (rows <= kRowsMade) {
        TDiscard discard;
        std::ostream out(&discard);
        WriteTable(out, options.Format, options.Request, options.Columns);
    }
    return 0;
}
