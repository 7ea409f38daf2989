/*
 * The words of the command line become a checked table request here, or one line saying what is
 * wrong with them. ParseOptions declares the options, lets CLI11 split the arguments into the
 * plain strings of TWords, then has ReadWords turn those strings into numbers, columns and
 * choices. The readers throw TBadOption at the first word they cannot take, and ParseOptions turns
 * that, like the library's own errors, into an outcome with exit code 2. Nothing is printed here:
 * help, version and error text go back to the caller.
 */
#include "options.h"

#include "fill_text.h"
#include "language.h"
#include "refusal_text.h"
#include "shell_word.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Thrown by the readers below and caught in ParseOptions. It shares no base with CLI::ParseError,
// so the two handlers there cannot take each other's errors.
struct TBadOption {
    std::string Message;
};

// A word an option takes, what it stands for, and what it means to a reader of --help.
template <class T>
struct TChoice {
    // Must be lower case: ChoiceOf folds only what the user typed, so an upper-case letter here
    // would never match.
    std::string_view Word;
    T Value;
    TText Meaning;
};

// The order here is the order in --help and in the refusal, which reads "ultra or 4x".
constexpr TChoice<TBoardKind> kBoards[] = {
    {"ultra", bkUltra, TText::TableBoardUltra},
    {"4x", bkFourX, TText::TableBoardFourx},
};
constexpr TChoice<TTableFormat> kFormats[] = {
    {"text", TTableFormat::Text, TText::TableFormatText},
    {"csv", TTableFormat::Csv, TText::TableFormatCsv},
    {"json", TTableFormat::Json, TText::TableFormatJson},
};

// The words of a choice: "a, b or c".
template <class T, std::size_t N>
std::string WordList(const TChoice<T> (&choices)[N]) {
    // With three words, the second follows ", " and the third follows TableListLast's text: "text,
    // csv or json". With two, only the last separator appears.
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) list += i + 1 < N ? std::string_view(", ") : Text(TText::TableListLast);
        list += choices[i].Word;
    }
    return list;
}

// An option that takes one of Choices' words, Default's by default.
template <class T, std::size_t N>
void AddChoice(CLI::App& app, const std::string& name, std::string& word, TText what,
               const TChoice<T> (&choices)[N], T Default) {
    // One pass over the choices builds both the description and the "ultra|4x" form shown as the
    // type name, so the help cannot list words that ChoiceOf refuses.
    std::string description = std::string(Text(what)) + ":", typeName;
    for (const TChoice<T>& choice : choices) {
        // The loop variable is a reference into the array, so comparing addresses finds the first
        // entry without a counter.
        const bool first = &choice == &choices[0];
        description +=
            (first ? " " : ", ") + std::string(choice.Word) + " (" + std::string(Text(choice.Meaning)) + ")";
        typeName += (first ? "" : "|") + std::string(choice.Word);
        // The default's word must be in place before capture_default_str runs below, as that call
        // copies the variable's present value into the help. It also stands as the value when the
        // option is not given.
        if (choice.Value == Default) word = choice.Word;
    }
    app.add_option(name, word, description)->type_name(typeName)->capture_default_str();
}

// The value of Word, one of Choices' words in any case; no number stands in for a word.
template <class T, std::size_t N>
T ChoiceOf(const std::string& option, const std::string& word, const TChoice<T> (&choices)[N]) {
    // "4X" becomes "4x" here. The refusal below still quotes the word as it was typed.
    const std::string folded = CLI::ignore_case(word);
    for (const TChoice<T>& choice : choices)
        if (choice.Word == folded) return choice.Value;
    throw TBadOption{Fill(TText::TableErrorChoice,
                          {{"option", option}, {"choices", WordList(choices)}, {"word", ShellWord(word)}})};
}

// Reads the whole of the text as a decimal number within min and max, both included. Spaces around
// it and a leading plus sign are refused, since from_chars skips neither.
std::int32_t ParseNumber(const std::string& option, const std::string& text, std::int32_t min,
                         std::int32_t max) {
    // Wider than the result, so that 2147483648 is read as itself and then fails the range check.
    // A number too long even for 64 bits comes back as an error from from_chars.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // For "12.5" reading succeeds but stops at the point, so stop differs from end and the word is
    // refused instead of being taken as 12.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        throw TBadOption{Fill(TText::TableErrorNumber, {{"option", option},
                                                        {"min", std::to_string(min)},
                                                        {"max", std::to_string(max)},
                                                        {"word", ShellWord(text)}})};
    // Loses nothing: the value lies between two 32-bit bounds by now.
    return static_cast<std::int32_t>(value);
}

// Serves two readers: with "," it makes the default of --columns, which ParseColumns must be able
// to read back, and with ", " the list in a refusal. ParseColumns does not trim names, so the
// default must have no spaces.
std::string ColumnNames(std::string_view separator) {
    std::string names;
    for (const TColumnInfo& info : kColumns) {
        if (!names.empty()) names += separator;
        names += info.Name;
    }
    return names;
}

// Keeps the order typed, with letter case ignored. A name that is unknown, empty or repeated is
// refused.
TColumnList ParseColumns(const std::string& list) {
    TColumnList columns;
    // The loop also runs with at equal to the size, so that an empty list or a trailing comma
    // yields an empty name, which is then refused. For "rating," the second pass starts at 7, the
    // size; after the last name at is one past the size and the loop ends.
    for (std::size_t at = 0; at <= list.size();) {
        // Without a further comma find gives npos, and min brings it back to the end of the list.
        const std::size_t stop = std::min(list.find(',', at), list.size());
        const std::string name = CLI::ignore_case(list.substr(at, stop - at));
        const auto info = std::find_if(kColumns.begin(), kColumns.end(),
                                       [&](const TColumnInfo& c) { return c.Name == name; });
        if (info == kColumns.end())
            throw TBadOption{
                Fill(TText::TableErrorColumns,
                     {{"names", ColumnNames(", ")}, {"word", ShellWord(list.substr(at, stop - at))}})};
        // Compared as columns after folding, so "rating,Rating" counts as a repeat.
        if (std::find(columns.begin(), columns.end(), info->Column) != columns.end())
            throw TBadOption{Fill(TText::TableErrorColumnTwice, {{"name", name}})};
        columns.push_back(info->Column);
        at = stop + 1;
    }
    return columns;
}

// Starts with a space because it is appended straight to an option's description.
std::string RangeText(std::int32_t min, std::int32_t max) {
    return " " + Fill(TText::TableRange, {{"min", std::to_string(min)}, {"max", std::to_string(max)}});
}

// What the command line said, word for word, before any of it is read; unsaid, the request's
// defaults.
struct TWords {
    // Board and Format start empty and get their default words from AddChoice; the other defaults
    // come from TTableRequest, so they are stated in one place.
    std::string Board, Format, Stock = std::to_string(TTableRequest{}.StockMHz),
                               Cache = std::to_string(TTableRequest{}.CacheKB);
    std::string Percent, From = std::to_string(TTableRequest{}.From), To = std::to_string(TTableRequest{}.To),
                         Step = std::to_string(TTableRequest{}.Step), Columns = ColumnNames(","), Language;
    // Set by the final callback from the option's count, not from its text, so --percent with an
    // empty word is still seen and refused as a number.
    bool OnePercent = false;
    bool LanguageGiven = false;      // an empty --lang is a wrong one, not none
    std::vector<std::string> Extra;  // arguments no option took
};

// The options and their help. Every word stays text here, so that what is wrong with one is
// said in ReadWords, with the word quoted.
void DeclareOptions(CLI::App& app, TWords& words) {
    app.set_version_flag("--version", RAZG_VERSION, std::string(Text(TText::TableOptionVersion)));
    // A wrapper script's defaults can be overridden by repeating the option.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Keeps unknown arguments instead of letting the library throw, so ReadWords can refuse them
    // in its own words.
    app.allow_extras();

    // An option copies the option defaults at the moment it is added, so the policy set above has
    // to come before the options below.
    const std::string percentRange = RangeText(kMinPercent, kMaxPercent);
    AddChoice(app, "--board", words.Board, TText::TableOptionBoard, kBoards, TTableRequest{}.Board);
    app.add_option("--stock", words.Stock,
                   std::string(Text(TText::TableOptionStock)) + RangeText(kMinStockMHz, kMaxStockMHz))
        ->type_name("MHZ")
        ->capture_default_str();
    app.add_option("--cache", words.Cache, std::string(Text(TText::TableOptionCache)))
        ->type_name("KB")
        ->capture_default_str();
    CLI::Option* one = app.add_option("--percent", words.Percent,
                                      std::string(Text(TText::TableOptionPercent)) + percentRange)
                           ->type_name("P");
    CLI::Option* first =
        app.add_option("--from", words.From, std::string(Text(TText::TableOptionFrom)) + percentRange)
            ->type_name("P")
            ->capture_default_str();
    CLI::Option* last =
        app.add_option("--to", words.To, std::string(Text(TText::TableOptionTo)) + percentRange)
            ->type_name("P")
            ->capture_default_str();
    CLI::Option* by = app.add_option("--step", words.Step, std::string(Text(TText::TableOptionStep)))
                          ->type_name("N")
                          ->capture_default_str();
    // The library refuses --percent beside any of these three, whichever comes first. Only options
    // given on the command line count, so the defaults of --from, --to and --step do not clash
    // with it.
    one->excludes(first)->excludes(last)->excludes(by);
    app.add_option("--columns", words.Columns, std::string(Text(TText::TableOptionColumns)))
        ->type_name("LIST")
        ->capture_default_str();
    AddChoice(app, "--format", words.Format, TText::TableOptionFormat, kFormats, TTableOptions{}.Format);
    CLI::Option* lang = app.add_option("--lang", words.Language,
                                       std::string(Text(TText::TableOptionLang)) + ": " + LanguageCodes())
                            ->type_name("LANG");
    // Runs once the arguments are parsed, when the counts are final. It holds references to app
    // and words, so both must outlive the parse.
    app.final_callback([&app, &words, one, lang] {
        words.OnePercent = one->count() > 0;
        words.LanguageGiven = lang->count() > 0;
        words.Extra = app.remaining();
    });
}

// Reads in a fixed order and stops at the first bad word, so with several mistakes the earliest
// check here decides which one is reported.
TTableOptions ReadWords(const TWords& words) {
    if (!words.Extra.empty()) {
        const std::string& extra = words.Extra.front();
        // A lone "-" is treated as an argument, not as an option.
        const bool option = extra.size() > 1 && extra[0] == '-';
        const std::string reason = option ? UnknownOptionReason(extra) : UnexpectedArgumentReason(extra);
        throw TBadOption{Fill(TText::TableErrorSeeHelp, {{"error", reason}})};
    }
    TTableOptions options;
    TTableRequest& request = options.Request;
    request.Board = ChoiceOf("--board", words.Board, kBoards);
    options.Format = ChoiceOf("--format", words.Format, kFormats);
    options.Columns = ParseColumns(words.Columns);
    // Left out, --lang leaves Language unset, and the caller picks the user's preferred one.
    if (words.LanguageGiven) {
        options.Language = ChosenLanguage(words.Language);
        if (!options.Language) throw TBadOption{LanguageReason(words.Language)};
    }
    request.StockMHz = ParseNumber("--stock", words.Stock, kMinStockMHz, kMaxStockMHz);
    // Any 32-bit value passes, as the calculation has an answer for odd sizes too: 768 merely gets
    // no rating.
    request.CacheKB = ParseNumber("--cache", words.Cache, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    if (words.OnePercent) {
        // Equal ends and a step of 1 make exactly one row, so the range checks further down are
        // not needed and the words of --from, --to and --step are not read.
        request.From = request.To = ParseNumber("--percent", words.Percent, kMinPercent, kMaxPercent);
        request.Step = 1;
        return options;
    }
    request.From = ParseNumber("--from", words.From, kMinPercent, kMaxPercent);
    request.To = ParseNumber("--to", words.To, kMinPercent, kMaxPercent);
    request.Step = ParseNumber("--step", words.Step, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
    // Has to come before RowCount, because a request's step must never be 0.
    if (request.Step == 0) throw TBadOption{std::string(Text(TText::TableErrorStepZero))};
    // The numbers are read by now: they are shown as numbers, which need no quoting.
    const std::string from = std::to_string(request.From), to = std::to_string(request.To),
                      step = std::to_string(request.Step);
    // Counts both ends: 0 to 99999 by 1 is 100000 rows and just passes, while 10 to 0 by 1 leads
    // away and gives 0.
    const std::int64_t rows = RowCount(request);
    if (rows == 0)
        throw TBadOption{Fill(TText::TableErrorNever, {{"step", step}, {"to", to}, {"from", from}})};
    if (rows > kMaxRows)
        throw TBadOption{Fill(TText::TableErrorRows, {{"from", from},
                                                      {"to", to},
                                                      {"step", step},
                                                      {"rows", std::to_string(rows)},
                                                      {"max", std::to_string(kMaxRows)}})};
    return options;
}

}  // namespace

// Options is assigned only when every word was good; after --help or a refusal it keeps what the
// caller put there.
TParseOutcome ParseOptions(int Argc, const char* const* Argv, TTableOptions& Options) {
    CLI::App app{std::string(Text(TText::TableSummary)), "razg-table"};
    // The options are bound to these strings by reference, so words has to live until parsing and
    // reading are done.
    TWords words;
    DeclareOptions(app, words);

    TParseOutcome outcome;
    try {
        app.parse(Argc, Argv);
        Options = ReadWords(words);
    } catch (const CLI::ParseError& e) {
        outcome.Action = TParseOutcome::Exit;
        // CLI11 reports --help and --version by throwing as well, with exit code 0 to tell them
        // from errors.
        if (e.get_exit_code() == 0) {  // --help or --version
            std::ostringstream out, err;
            // Writes into the strings instead of the standard streams, since the caller still has
            // to ready standard output for its text.
            app.exit(e, out, err);
            outcome.Out = out.str();
            return outcome;
        }
        // One code for every bad command line, in place of the library's own code for each kind of
        // error.
        outcome.ExitCode = 2;
        // The library's own words may quote an argument as it came (--version=VALUE).
        outcome.Error = Fill(TText::TableErrorSeeHelp, {{"error", ShownText(e.what())}});
    } catch (const TBadOption& bad) {
        outcome.Action = TParseOutcome::Exit;
        outcome.ExitCode = 2;
        outcome.Error = bad.Message;
    }
    return outcome;
}
