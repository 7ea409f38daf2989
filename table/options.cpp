#include "options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

struct TBadOption {
    std::string Message;
};

// A word an option takes, what it stands for, and what it means to a reader of --help.
template <class T>
struct TChoice {
    std::string_view Word;
    T Value;
    std::string_view Meaning;
};

constexpr TChoice<TBoardKind> kBoards[] = {
    {"ultra", bkUltra, "nForce3/4 [Ultra]"},
    {"4x", bkFourX, "nForce3/4-4x"},
};
constexpr TChoice<TTableFormat> kFormats[] = {
    {"text", TTableFormat::Text, "an aligned table"},
    {"csv", TTableFormat::Csv, "comma-separated values"},
    {"json", TTableFormat::Json, "an array of objects"},
};

// An option that takes one of Choices' words in any case, the first by default; afterwards Word
// holds the word as Choices spells it. IsMember rather than a transformer to the value itself:
// its refusal lists just the words, and no internal number is taken in place of a word.
template <class T, std::size_t N>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, std::string& word, const std::string& what,
                       const TChoice<T> (&choices)[N]) {
    std::vector<std::string> words;
    std::string description = what + ":", typeName;
    for (const TChoice<T>& choice : choices) {
        description += (words.empty() ? " " : ", ") + std::string(choice.Word) + " (" +
                       std::string(choice.Meaning) + ")";
        typeName += (words.empty() ? "" : "|") + std::string(choice.Word);
        words.emplace_back(choice.Word);
    }
    word = words.front();
    return app.add_option(name, word, description)
        ->type_name(typeName)
        ->transform(CLI::IsMember(words, CLI::ignore_case).description(""))
        ->capture_default_str();
}

template <class T, std::size_t N>
T ValueOf(const std::string& word, const TChoice<T> (&choices)[N]) {
    return std::find_if(std::begin(choices), std::end(choices), [&](const auto& c) { return c.Word == word; })
        ->Value;
}

std::int32_t ParseNumber(const std::string& option, const std::string& text, std::int32_t min,
                         std::int32_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        throw TBadOption{option + " takes a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'"};
    return static_cast<std::int32_t>(value);
}

std::string ColumnNames(std::string_view separator) {
    std::string names;
    for (const TColumnInfo& info : kColumns) {
        if (!names.empty()) names += separator;
        names += info.Name;
    }
    return names;
}

TColumnList ParseColumns(const std::string& list) {
    TColumnList columns;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t stop = std::min(list.find(',', at), list.size());
        const std::string name = CLI::ignore_case(list.substr(at, stop - at));
        const auto info = std::find_if(kColumns.begin(), kColumns.end(),
                                       [&](const TColumnInfo& c) { return c.Name == name; });
        if (info == kColumns.end())
            throw TBadOption{"--columns takes names from " + ColumnNames(", ") + ", not '" +
                             list.substr(at, stop - at) + "'"};
        if (std::find(columns.begin(), columns.end(), info->Column) != columns.end())
            throw TBadOption{"--columns names " + name + " twice"};
        columns.push_back(info->Column);
        at = stop + 1;
    }
    return columns;
}

std::string RangeText(std::int32_t min, std::int32_t max) {
    return " (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

}  // namespace

TParseOutcome ParseOptions(int Argc, const char* const* Argv, TTableOptions& Options) {
    CLI::App app{"Prints what razg shows, for a whole range of overclocks at once: one row per percentage.",
                 "razg-table"};
    app.set_version_flag("--version", RAZG_VERSION, "Print the version and exit");
    // A wrapper script's defaults can be overridden by repeating the option.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    const std::string percentRange = RangeText(kMinPercent, kMaxPercent);
    std::string board, format, stock = "1800", cache = "512";
    std::string percent, from = "0", to = "100", step = "1", columns = ColumnNames(",");
    AddChoice(app, "--board", board, "Board kind", kBoards);
    app.add_option("--stock", stock, "Stock processor clock, MHz" + RangeText(kMinStockMHz, kMaxStockMHz))
        ->type_name("MHZ")
        ->capture_default_str();
    app.add_option("--cache", cache, "Processor cache size, KB; 512 and 1024 have a rating")
        ->type_name("KB")
        ->capture_default_str();
    CLI::Option* one =
        app.add_option("--percent", percent, "One overclock, %, instead of a range" + percentRange)
            ->type_name("P");
    CLI::Option* first = app.add_option("--from", from, "First overclock of the range, %" + percentRange)
                             ->type_name("P")
                             ->capture_default_str();
    CLI::Option* last = app.add_option("--to", to, "Last overclock of the range, %" + percentRange)
                            ->type_name("P")
                            ->capture_default_str();
    CLI::Option* by = app.add_option("--step", step, "Step of the range, % (negative to go down)")
                          ->type_name("N")
                          ->capture_default_str();
    one->excludes(first)->excludes(last)->excludes(by);
    app.add_option("--columns", columns, "Columns to show, in this order, separated by commas")
        ->type_name("LIST")
        ->capture_default_str();
    AddChoice(app, "--format", format, "Output", kFormats);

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
        request.Board = ValueOf(board, kBoards);
        Options.Format = ValueOf(format, kFormats);
        Options.Columns = ParseColumns(columns);
        request.StockMHz = ParseNumber("--stock", stock, kMinStockMHz, kMaxStockMHz);
        request.CacheKB = ParseNumber("--cache", cache, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
        if (one->count() > 0) {
            request.From = request.To = ParseNumber("--percent", percent, kMinPercent, kMaxPercent);
            request.Step = 1;
        } else {
            request.From = ParseNumber("--from", from, kMinPercent, kMaxPercent);
            request.To = ParseNumber("--to", to, kMinPercent, kMaxPercent);
            request.Step = ParseNumber("--step", step, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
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
