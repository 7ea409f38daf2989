#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <optional>
#include <sstream>

namespace {

constexpr const char* kVersion = "1.0.0.0";

struct TBadOption {
    std::string Message;
};

std::int32_t ParseInt32(const std::string& option, const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error == std::errc::invalid_argument || stop != end)
        throw TBadOption{option + " takes a whole number, not '" + text + "'"};
    if (error == std::errc::result_out_of_range || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw TBadOption{option + " takes a whole number from -2147483648 to 2147483647, not '" + text + "'"};
    return static_cast<std::int32_t>(value);
}

}  // namespace

TParseOutcome ParseOptions(int Argc, const char* const* Argv, TTableOptions& Options) {
    CLI::App app{"Prints what razg shows, for a whole range of overclocks at once: one row per percentage.",
                 "razg-table"};
    app.set_version_flag("--version", kVersion, "Print the version and exit");

    std::string board = "ultra", stock = "1800", cache = "512", format = "text";
    std::string percent, from = "0", to = "100", step = "1";
    app.add_option("--board", board, "Board kind: ultra (nForce3/4 [Ultra]) or 4x (nForce3/4-4x)")
        ->type_name("ultra|4x")
        ->capture_default_str();
    app.add_option("--stock", stock, "Stock processor clock, MHz")->type_name("MHZ")->capture_default_str();
    app.add_option("--cache", cache, "Processor cache size, KB")->type_name("KB")->capture_default_str();
    CLI::Option* one =
        app.add_option("--percent", percent, "One overclock, %, instead of a range")->type_name("P");
    CLI::Option* first = app.add_option("--from", from, "First overclock of the range, %")
                             ->type_name("P")
                             ->capture_default_str();
    CLI::Option* last =
        app.add_option("--to", to, "Last overclock of the range, %")->type_name("P")->capture_default_str();
    CLI::Option* by = app.add_option("--step", step, "Step of the range, % (negative to go down)")
                          ->type_name("N")
                          ->capture_default_str();
    one->excludes(first)->excludes(last)->excludes(by);
    app.add_option("--format", format, "Output: text (aligned table), csv or json")
        ->type_name("text|csv|json")
        ->capture_default_str();

    TParseOutcome outcome;
    try {
        app.parse(Argc, Argv);
    } catch (const CLI::ParseError& e) {
        outcome.Action = TParseOutcome::Exit;
        if (e.get_exit_code() == 0) {  // --help or --version
            std::ostringstream out, err;
            app.exit(e, out, err);
            outcome.Out = out.str();
            return outcome;
        }
        outcome.ExitCode = 2;
        outcome.Error = std::string(e.what()) + " (see --help)";
        return outcome;
    }

    try {
        TTableRequest& request = Options.Request;
        if (board == "ultra")
            request.Board = bkUltra;
        else if (board == "4x")
            request.Board = bkFourX;
        else
            throw TBadOption{"--board takes ultra or 4x, not '" + board + "'"};

        if (format == "text")
            Options.Format = TTableFormat::Text;
        else if (format == "csv")
            Options.Format = TTableFormat::Csv;
        else if (format == "json")
            Options.Format = TTableFormat::Json;
        else
            throw TBadOption{"--format takes text, csv or json, not '" + format + "'"};

        request.StockMHz = ParseInt32("--stock", stock);
        request.CacheKB = ParseInt32("--cache", cache);
        if (!percent.empty() || one->count() > 0) {
            request.From = request.To = ParseInt32("--percent", percent);
            request.Step = 1;
        } else {
            request.From = ParseInt32("--from", from);
            request.To = ParseInt32("--to", to);
            request.Step = ParseInt32("--step", step);
            if (request.Step == 0) throw TBadOption{"--step takes a whole number other than 0"};
            const std::int64_t rows = RowCount(request);
            if (rows == 0)
                throw TBadOption{"--step " + step + " never reaches --to " + to + " from --from " + from};
            if (rows > kMaxRows)
                throw TBadOption{"--from " + from + " --to " + to + " --step " + step + " gives " +
                                 std::to_string(rows) + " rows; at most " + std::to_string(kMaxRows) +
                                 " are made"};
        }
    } catch (const TBadOption& bad) {
        outcome.Action = TParseOutcome::Exit;
        outcome.ExitCode = 2;
        outcome.Error = bad.Message;
    }
    return outcome;
}
