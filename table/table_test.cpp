/*
 * These tests drive the option reader and the table writer as a caller would and compare what
 * comes out with fixed text or with the calculation itself. Option tests go through Parse, which
 * adds the program name, and then look at the filled options or at the single refusal line. Table
 * tests go through Render, which collects the output in a string, and take it apart again with
 * Lines, CsvFields or a JSON parser. The test of the number limits calls CalculateOverclock
 * directly and checks it against 64-bit arithmetic.
 */
#include "table.h"
#include "options.h"
#include "refusal_text.h"
#include "shell_word.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A string stream does no line end translation, so the tests see exactly the "\n" or "\r\n" that
// WriteTable wrote.
std::string Render(TTableFormat format, const TTableRequest& request,
                   const TColumnList& columns = AllColumns()) {
    std::ostringstream out;
    WriteTable(out, format, request, columns);
    return out.str();
}

// End is a terminator, not a separator: "a\nb\n" gives two lines, not a third empty one. Empty
// lines in between are kept, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text, std::string_view end = "\n") {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t stop = text.find(end, at);
        // When no further end is found, stop is npos, the length becomes huge, and substr cuts it
        // to what is left.
        lines.push_back(text.substr(at, stop - at));
        at = stop == std::string::npos ? text.size() : stop + end.size();
    }
    return lines;
}

// Counts the bytes that do not continue a UTF-8 character, that is, those not of the form
// 10xxxxxx. "ЦП" has four bytes and counts as 2. The text must be valid UTF-8 for the count to
// mean characters.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Splits one CSV record as RFC 4180 reads it.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one field, as a record without a comma still has one, even when it is empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote must be looked for before a single one; otherwise it would close and
        // reopen the field, and the quote it stands for would be lost.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            // The quotes around a field only switch the state and are not kept. Between them a
            // comma is plain text, so "Разгон, %" in quotes stays one field.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The list is taken by value, so putting the program name in front leaves the caller's case as it
// was. ParseOptions skips that first word, as it does with main's argv. The words are bare
// pointers, so their strings must live until the call returns.
TParseOutcome Parse(std::vector<const char*> args, TTableOptions& options) {
    args.insert(args.begin(), "razg-table");
    return ParseOptions(static_cast<int>(args.size()), args.data(), options);
}

// A command line that must run, and what it must come to.
struct TRunCase {
    // The members below default to what an empty command line gives, so a case spells out only
    // what its arguments change.
    std::vector<const char*> Args;
    TBoardKind Board = bkUltra;
    std::int32_t StockMHz = 1800;
    std::int32_t From = 0, To = 100, Step = 1;
    TTableFormat Format = TTableFormat::Text;
    TColumnList Columns = AllColumns();
};

// A command line that must be refused with exactly this line.
struct TRefusalCase {
    std::vector<const char*> Args;
    std::string Error;
};

// A command line that the option library refuses: its words are its own, so the line is only
// checked for what it must name.
struct TLibraryRefusalCase {
    std::vector<const char*> Args;
    std::vector<std::string> Named;
};

}  // namespace

// The figures are written out instead of taken from TTableRequest, so a changed default in the
// form shows up here.
TEST(RazgTableOptions, DefaultsAreTheWindowsDefaultsOverItsRange) {
    TTableOptions options;
    const TParseOutcome outcome = Parse({}, options);
    EXPECT_EQ(outcome.Action, TParseOutcome::Run);
    EXPECT_EQ(options.Request.Board, bkUltra);
    EXPECT_EQ(options.Request.StockMHz, 1800);
    EXPECT_EQ(options.Request.CacheKB, 512);
    // From 0 to 100 by 1 with both ends counted.
    EXPECT_EQ(RowCount(options.Request), 101);
    EXPECT_EQ(options.Format, TTableFormat::Text);
    EXPECT_EQ(options.Columns, AllColumns());
}

// Each value differs from its default, so an option that was ignored would be noticed. The
// negative numbers stand as words of their own after --to and --step, which shows that they are
// read as values and not as option names.
TEST(RazgTableOptions, ReadsEveryOption) {
    TTableOptions options;
    ASSERT_EQ(Parse({"--board", "4x", "--stock", "2200", "--cache", "1024", "--from", "150", "--to", "-50",
                     "--step", "-25", "--format", "json", "--columns", "rating,percent"},
                    options)
                  .Action,
              TParseOutcome::Run);
    EXPECT_EQ(options.Request.Board, bkFourX);
    EXPECT_EQ(options.Request.StockMHz, 2200);
    EXPECT_EQ(options.Request.CacheKB, 1024);
    // From 150 down to -50 is 200, eight steps of 25, so nine rows.
    EXPECT_EQ(RowCount(options.Request), 9);
    EXPECT_EQ(options.Format, TTableFormat::Json);
    // The order typed is kept, although percent comes first in kColumns.
    EXPECT_EQ(options.Columns, (TColumnList{ColumnOf(TResultField::Rating), TColumn::Percent}));
}

TEST(RazgTableOptions, RepeatsCaseAndTheEdgesOfTheRanges) {
    using enum TResultField;
    // The percentage is a column but no result field, so using enum does not bring it in and it
    // gets a name of its own.
    constexpr TColumn Percent = TColumn::Percent;
    // The longest falling range goes from one limit to the other in a single step: 10737318 + 100
    // = 10737418, so it has two rows and stays far below the limit on rows.
    const TRunCase cases[] = {
        // The last value counts, so a wrapper's defaults can be overridden.
        {.Args = {"--board", "4x", "--board", "ultra"}},
        {.Args = {"--stock", "2000", "--stock", "2200"}, .StockMHz = 2200},
        {.Args = {"--from", "1", "--to", "9", "--from", "3"}, .From = 3, .To = 9},
        {.Args = {"--format", "csv", "--format", "json"}, .Format = TTableFormat::Json},
        {.Args = {"--columns", "cpu_mhz", "--columns", "rating"}, .Columns = {ColumnOf(Rating)}},
        {.Args = {"--percent", "7", "--percent", "9"}, .From = 9, .To = 9},
        // Words in any case.
        {.Args = {"--board", "4X"}, .Board = bkFourX},
        {.Args = {"--board", "Ultra"}},
        {.Args = {"--format", "CSV"}, .Format = TTableFormat::Csv},
        {.Args = {"--format", "Json"}, .Format = TTableFormat::Json},
        {.Args = {"--columns", "CPU_MHz,Percent"}, .Columns = {ColumnOf(Cpu), Percent}},
        // The edges of the ranges, and the sensible under- and overclocks well inside them.
        {.Args = {"--percent", "-100"}, .From = -100, .To = -100},
        {.Args = {"--percent", "10737318"}, .From = 10737318, .To = 10737318},
        {.Args = {"--from", "-50", "--to", "500", "--step", "50"}, .From = -50, .To = 500, .Step = 50},
        {.Args = {"--stock", "0"}, .StockMHz = 0},
        {.Args = {"--stock", "298261"}, .StockMHz = 298261},
        {.Args = {"--from", "10737318", "--to", "-100", "--step", "-10737418"},
         .From = 10737318,
         .To = -100,
         .Step = -10737418},
        // A falling range of one row.
        {.Args = {"--from", "5", "--to", "5", "--step", "-1"}, .From = 5, .To = 5, .Step = -1},
        {.Args = {"--to", "99999"}, .To = 99999},  // exactly the most rows
    };
    for (const TRunCase& c : cases) {
        // The arguments joined into one line, so that a failure names the case it came from.
        std::string line;
        for (const char* arg : c.Args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        TTableOptions options;
        const TParseOutcome outcome = Parse(c.Args, options);
        // Stops the test on a refusal, since the options would then hold only defaults and the
        // comparisons below would tell nothing.
        ASSERT_EQ(outcome.Action, TParseOutcome::Run) << outcome.Error;
        EXPECT_EQ(options.Request.Board, c.Board);
        EXPECT_EQ(options.Request.StockMHz, c.StockMHz);
        EXPECT_EQ(options.Request.From, c.From);
        EXPECT_EQ(options.Request.To, c.To);
        EXPECT_EQ(options.Request.Step, c.Step);
        EXPECT_EQ(options.Format, c.Format);
        EXPECT_EQ(options.Columns, c.Columns);
    }
}

// The whole line is compared, so a change of wording, of a limit or of the column names has to be
// made here too.
TEST(RazgTableOptions, BadInputIsOneClearLineAndExitCodeTwo) {
    // Several cases sit one step outside a limit: 298262 for the stock clock, -101 and 10737319
    // for the percentage, 2147483648 for a 32-bit number. Row counts include both ends: from -100
    // to 10737318 there are 10737318 + 100 + 1 = 10737419 rows.
    const TRefusalCase cases[] = {
        {{"--stock", "abc"}, "--stock takes a whole number from 0 to 298261, not 'abc'"},
        {{"--cache", "12.5"}, "--cache takes a whole number from -2147483648 to 2147483647, not '12.5'"},
        {{"--percent", ""}, "--percent takes a whole number from -100 to 10737318, not ''"},
        {{"--cache", "2147483648"},
         "--cache takes a whole number from -2147483648 to 2147483647, not '2147483648'"},
        {{"--from", "-99999999999999999999"},
         "--from takes a whole number from -100 to 10737318, not '-99999999999999999999'"},
        // Results that would be negative or wrap at 32 bits.
        {{"--percent", "-101"}, "--percent takes a whole number from -100 to 10737318, not '-101'"},
        {{"--percent", "10737319"}, "--percent takes a whole number from -100 to 10737318, not '10737319'"},
        {{"--from", "10737318", "--to", "10737320"},
         "--to takes a whole number from -100 to 10737318, not '10737320'"},
        {{"--from", "-101", "--to", "0"}, "--from takes a whole number from -100 to 10737318, not '-101'"},
        {{"--stock", "-5"}, "--stock takes a whole number from 0 to 298261, not '-5'"},
        {{"--stock", "298262"}, "--stock takes a whole number from 0 to 298261, not '298262'"},
        {{"--stock", "2147483647", "--percent", "1"},
         "--stock takes a whole number from 0 to 298261, not '2147483647'"},
        {{"--step", "0"}, "--step takes a whole number other than 0"},
        {{"--step", "-2147483649"},
         "--step takes a whole number from -2147483648 to 2147483647, not '-2147483649'"},
        {{"--from", "10", "--to", "0"}, "--step 1 never reaches --to 0 from --from 10"},
        {{"--to", "100000"}, "--from 0 --to 100000 --step 1 gives 100001 rows; at most 100000 are made"},
        {{"--from", "-100", "--to", "10737318", "--step", "1"},
         "--from -100 --to 10737318 --step 1 gives 10737419 rows; at most 100000 are made"},
        {{"--columns", "percent,watts"},
         "--columns takes names from percent, fsb_mhz, mem_base_mhz, mem_mhz, timings, cpu_mhz, "
         "htt_multiplier, "
         "htt_mhz, voltage, cooling, rating, not 'watts'"},
        {{"--columns", "percent,,rating"},
         "--columns takes names from percent, fsb_mhz, mem_base_mhz, mem_mhz, timings, cpu_mhz, "
         "htt_multiplier, "
         "htt_mhz, voltage, cooling, rating, not ''"},
        {{"--columns", ""},
         "--columns takes names from percent, fsb_mhz, mem_base_mhz, mem_mhz, timings, cpu_mhz, "
         "htt_multiplier, "
         "htt_mhz, voltage, cooling, rating, not ''"},
        {{"--columns", "rating,Rating"}, "--columns names rating twice"},
        {{"--board", "nforce"}, "--board takes ultra or 4x, not 'nforce'"},
        {{"--board", "1"}, "--board takes ultra or 4x, not '1'"},  // no number stands in for a word
        {{"--format", "xml"}, "--format takes text, csv or json, not 'xml'"},
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--bogus=5"}, "unknown option '--bogus=5' (see --help)"},
        {{"30"}, "unexpected argument '30' (see --help)"},
        // What is echoed reads as one shell word.
        {{"--stock", "it's"}, "--stock takes a whole number from 0 to 298261, not 'it'\\''s'"},
        {{"--percent", "3\n0"}, "--percent takes a whole number from -100 to 10737318, not $'3\\n0'"},
        {{"--percent", "\x1b[2J"}, "--percent takes a whole number from -100 to 10737318, not $'\\e[2J'"},
        {{"--board", "4x\t"}, "--board takes ultra or 4x, not $'4x\\t'"},
        {{"--columns", "rating,\xff\xfe"},
         "--columns takes names from percent, fsb_mhz, mem_base_mhz, mem_mhz, timings, cpu_mhz, "
         "htt_multiplier, htt_mhz, voltage, cooling, rating, not $'\\xff\\xfe'"},
        {{"--stock", "частота"}, "--stock takes a whole number from 0 to 298261, not 'частота'"},
        {{"\x1b]0;title\x07"}, "unexpected argument $'\\e]0;title\\x07' (see --help)"},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.Error);
        // Fresh options for each case, so nothing read for one can carry over into the next.
        TTableOptions options;
        const TParseOutcome outcome = Parse(c.Args, options);
        EXPECT_EQ(outcome.Action, TParseOutcome::Exit);
        EXPECT_EQ(outcome.ExitCode, 2);
        EXPECT_EQ(outcome.Error, c.Error);
        // A refusal belongs on stderr alone; text here would end up in a table that a script
        // reads.
        EXPECT_TRUE(outcome.Out.empty());
    }

    // --percent is tried both before and after an option it excludes, as the order must not
    // matter. The last case is an option at the end of the line with its value missing.
    const TLibraryRefusalCase libraryCases[] = {
        {{"--percent", "5", "--to", "7"}, {"--percent", "--to"}},
        {{"--percent", "5", "--step", "2"}, {"--percent", "--step"}},
        {{"--from", "1", "--percent", "5"}, {"--percent", "--from"}},
        {{"--stock"}, {"--stock"}},
    };
    for (const TLibraryRefusalCase& c : libraryCases) {
        SCOPED_TRACE(c.Named.front() + " " + c.Named.back());
        TTableOptions options;
        const TParseOutcome outcome = Parse(c.Args, options);
        EXPECT_EQ(outcome.Action, TParseOutcome::Exit);
        EXPECT_EQ(outcome.ExitCode, 2);
        // The caller prints the error as one line after the program's name, so it must bring no
        // line break of its own.
        EXPECT_EQ(outcome.Error.find('\n'), std::string::npos) << outcome.Error;
        for (const std::string& named : c.Named)
            EXPECT_NE(outcome.Error.find(named), std::string::npos) << named;
        EXPECT_TRUE(outcome.Out.empty());
    }
}

// --lang takes exactly one of the codes: a locale or tag that names a language razg has
// is a preference (LANG, a browser's list), not a choice, and an empty word is no code.
TEST(RazgTableOptions, LangTakesExactlyACode) {
    // The last case repeats the option, and the later code counts, as with the other options.
    const std::pair<std::vector<const char*>, TLanguage> taken[] = {
        {{"--lang", "ru"}, TLanguage::Ru},
        {{"--lang", "en"}, TLanguage::En},
        {{"--lang=EN"}, TLanguage::En},
        {{"--lang", "en", "--lang", "ru"}, TLanguage::Ru},
    };
    for (const auto& [args, language] : taken) {
        // The last word is the one that has to win, so it is enough to name the case.
        SCOPED_TRACE(args.back());
        TTableOptions options;
        const TParseOutcome outcome = Parse(args, options);
        ASSERT_EQ(outcome.Action, TParseOutcome::Run) << outcome.Error;
        EXPECT_EQ(options.Language, language);
    }
    // Near misses: locale names and tags, a beginning of a code, a language's full name, and a
    // code with a space in front, which is not trimmed away.
    for (const char* word : {"", "en_GB", "ru-RU", "ru_RU.UTF-8", "en@quot", "e", "english", " ru"}) {
        // Each word is tried alone and after a good "en". The second form shows that an earlier
        // good value does not rescue a bad one given later.
        for (const std::vector<const char*>& args :
             {std::vector<const char*>{"--lang", word},
              std::vector<const char*>{"--lang", "en", "--lang", word}}) {
            // Quoted as a shell word, so the empty word and the leading space can be seen in a
            // failure's message.
            SCOPED_TRACE(ShellWord(word));
            TTableOptions options;
            const TParseOutcome outcome = Parse(args, options);
            EXPECT_EQ(outcome.ExitCode, 2);
            EXPECT_EQ(outcome.Error, LanguageReason(word));
        }
        if (*word == '\0') continue;  // "--lang=" is the option library's: a value missing
        // Kept in a variable because Parse gets only a pointer into it, which has to stay valid
        // during the call.
        const std::string joined = std::string("--lang=") + word;
        TTableOptions options;
        EXPECT_EQ(Parse({joined.c_str()}, options).Error, LanguageReason(word));
    }
}

// Whatever an option is given, its refusal is one line without a control character, and
// names the option.
TEST(RazgTableOptions, HostileArgumentsAreQuotedInOneLine) {
    // Far longer than the limit on an error's size checked below, so quoting it in full would fail
    // the test.
    const std::string longArgument(131071, '9');
    // The literal that ends in \x9b is closed before "31m" because a hex escape goes on for as
    // long as hex digits follow, and would swallow the 3 and the 1.
    const std::string hostile[] = {"3\n0",
                                   "\x1b[2J",
                                   "a\tb",
                                   "\xc3\x28",
                                   "\xe2\x80\xae",
                                   "\r",
                                   "\x7f",
                                   "\xc2\x9b"
                                   "31m",
                                   longArgument,
                                   std::string(50, '\n')};
    // None of the values below is good for any of these options, so every pair has to end in a
    // refusal. --lang has its own test above.
    for (const char* option : {"--board", "--stock", "--cache", "--percent", "--from", "--to", "--step",
                               "--columns", "--format"}) {
        for (const std::string& value : hostile) {
            SCOPED_TRACE(std::string(option) + " " + ShellWord(value));
            TTableOptions options;
            const TParseOutcome outcome = Parse({option, value.c_str()}, options);
            EXPECT_EQ(outcome.ExitCode, 2);
            EXPECT_NE(outcome.Error.find(option), std::string::npos) << outcome.Error;
            // The cast matters: where char is signed, the bytes of UTF-8 letters are negative and
            // would count as below 0x20.
            EXPECT_TRUE(std::none_of(outcome.Error.begin(), outcome.Error.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
            })) << outcome.Error;
            // This control character is two bytes in UTF-8, and neither is in the ranges tested
            // above, so it is looked for by itself.
            EXPECT_EQ(outcome.Error.find("\xc2\x9b"), std::string::npos) << "a C1 control got through";
            // Leaves room for the longest fixed text, the list of column names, but not for a long
            // argument quoted whole.
            EXPECT_LT(outcome.Error.size(), 400u);
        }
    }
    // The option library words its own refusals, and may quote the argument in them: a value
    // given to a flag, which it takes when it reads as a count (found by table_options_fuzz).
    for (const std::string& value : hostile) {
        SCOPED_TRACE(ShellWord(value));
        // The value is joined with "=" because a flag takes no separate word after it.
        const std::string flag = "--version=" + value;
        TTableOptions options;
        const TParseOutcome outcome = Parse({flag.c_str()}, options);
        // Either answer is allowed, as the library decides which values a flag can take. What
        // matters is that a value it takes leaves no trace in the output, and that one it refuses
        // is shown on one clean line.
        if (outcome.ExitCode == 0) {
            EXPECT_EQ(outcome.Out, RAZG_VERSION "\n");
            continue;
        }
        EXPECT_EQ(outcome.ExitCode, 2);
        EXPECT_TRUE(std::none_of(outcome.Error.begin(), outcome.Error.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        })) << outcome.Error;
        EXPECT_LT(outcome.Error.size(), 400u);
    }
}

// The limits above are where results stop being exact: at every combination of their edges
// (and the last percentage with figures) each result is what wide arithmetic gives, and none is negative.
TEST(RazgTableOptions, WithinTheLimitsEveryResultIsExact) {
    // At 140 % and 298261 MHz the clock is 298261 * 240 / 100 = 715826, and times 3000 that is
    // 2147478000, just under the 32-bit limit of 2147483647.
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        for (const std::int32_t percent : {kMinPercent, -50, 0, 140, 141, kMaxPercent}) {
            for (const std::int32_t stock : {kMinStockMHz, 1800, kMaxStockMHz}) {
                for (const std::int32_t cache : {512, 1024}) {
                    SCOPED_TRACE(std::to_string(percent) + " % " + std::to_string(stock) + " MHz");
                    const TOverclockResult r = CalculateOverclock({board, percent, stock, cache});
                    // In 64 bits, so that the expected values below cannot wrap where the
                    // calculation might.
                    const std::int64_t k = std::int64_t{percent} + 100;
                    // Holds for both boards and every stock clock here: 140 is the last percentage
                    // with figures and 141 the first without.
                    ASSERT_EQ(r.Unreal, percent > 140);
                    // An unreal result has no figures to compare, which is also why the rating is
                    // read only after this.
                    if (r.Unreal) continue;
                    // Division drops the fraction, and the rating starts from this whole number,
                    // so the order of the steps matters for the exact result.
                    const std::int64_t cpu = stock * k / 100;
                    EXPECT_EQ(r.FsbMHz, k * 200 / 100);
                    EXPECT_EQ(r.CpuMHz, cpu);
                    // At 1800 MHz and 0 % this is 3000 with 512 KB and 3200 with 1024 KB. Both
                    // sizes have a rating, so the pointer-like access is allowed.
                    EXPECT_EQ(*r.Rating, cpu * 3000 / 1800 + (cache == 1024 ? 200 : 0));
                    for (const std::int32_t value :
                         {r.FsbMHz, r.MemBaseMHz, r.MemMHz, r.CpuMHz, r.HttMultiplier, r.HttMHz, *r.Rating})
                        EXPECT_GE(value, 0);
                }
            }
        }
    }
    // One past the edges the calculation's 32-bit rule would show nonsense.
    EXPECT_LT(CalculateOverclock({bkUltra, kMaxPercent + 1, 1800, 512}).FsbMHz, 0);
    // One MHz more gives 298262 * 240 / 100 = 715828, and times 3000 that is 2147484000, past
    // 2147483647, so it wraps below zero. If this stops failing to fit, the limit in options.h can
    // be reconsidered.
    EXPECT_LT(*CalculateOverclock({bkUltra, 140, kMaxStockMHz + 1, 512}).Rating, 0);
}

// Every option and its default appear in --help, in whatever layout the option library chooses.
TEST(RazgTableOptions, HelpListsEveryOptionWithItsDefaultAndVersionIsTheProgramsVersion) {
    TTableOptions options;
    const TParseOutcome help = Parse({"--help"}, options);
    EXPECT_EQ(help.Action, TParseOutcome::Exit);
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Error.empty());
    const std::vector<std::string> lines = Lines(help.Out);
    // An option's entry: from the line that starts with its names to the line that starts the next.
    const std::regex names(R"(^\s*(-[-\w]+(,\s*-[-\w]+)*))");
    // Gives the option names a help line starts with, such as "-h" and "--help" from one line, or
    // nothing for a line that only continues a description. That difference is what entryOf uses
    // to find where an entry ends.
    const auto namesOn = [&](const std::string& line) {
        std::smatch match;
        std::vector<std::string> found;
        if (!std::regex_search(line, match, names)) return found;
        std::stringstream list(match[1].str());
        // Skipping white space before each name matters because the library may pad after the
        // comma. At the end of the list the read fails and the loop stops.
        for (std::string name; std::getline(list >> std::ws, name, ',');) found.push_back(name);
        return found;
    };
    // Joins an option's line with its continuation lines, since a default or a long description
    // may be wrapped. Names are compared whole, and an option that is not found gives an empty
    // entry.
    const auto entryOf = [&](const std::string& option) {
        std::string entry;
        for (std::size_t i = 0; i < lines.size() && entry.empty(); ++i) {
            const std::vector<std::string> found = namesOn(lines[i]);
            if (std::find(found.begin(), found.end(), option) == found.end()) continue;
            entry = lines[i];
            for (std::size_t j = i + 1; j < lines.size() && namesOn(lines[j]).empty(); ++j)
                entry += "\n" + lines[j];
        }
        return entry;
    };
    // The words each entry must contain. Searching within the entry, not the whole help, keeps a
    // default such as 100 from being found under some other option.
    const std::pair<std::string, std::vector<std::string>> shown[] = {
        {"-h", {}},
        {"--help", {}},
        {"--version", {}},
        {"--board", {"ultra", "4x", "ultra"}},
        {"--stock", {"1800"}},
        {"--cache", {"512"}},
        {"--percent", {}},
        {"--from", {"0"}},
        {"--to", {"100"}},
        {"--step", {"1"}},
        {"--columns",
         {"percent,fsb_mhz,mem_base_mhz,mem_mhz,timings,cpu_mhz,htt_multiplier,htt_mhz,voltage,"
          "cooling,rating"}},
        {"--format", {"text", "csv", "json"}},
    };
    for (const auto& [option, words] : shown) {
        const std::string entry = entryOf(option);
        EXPECT_FALSE(entry.empty()) << option << " is missing from:\n" << help.Out;
        for (const std::string& word : words)
            EXPECT_NE(entry.find(word), std::string::npos) << option << ": " << word;
    }

    const TParseOutcome version = Parse({"--version"}, options);
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, RAZG_VERSION "\n");
}

// Each row is checked against a fresh calculation for the percentage it names, so the writer can
// neither mix up rows nor change a value unnoticed.
TEST(RazgTable, JsonReadsBackAsTheCalculationsResults) {
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        for (const int cache : {512, 768, 1024}) {
            // From -40 by 3 the rows hit 140 exactly and then go on to 143, 146 and 149, so both
            // kinds of row occur. The last one stays below 150, which is not on the grid.
            const TTableRequest request{board, 2600, cache, -40, 150, 3};
            const nlohmann::json rows = nlohmann::json::parse(Render(TTableFormat::Json, request));
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(RowCount(request)));
            for (const nlohmann::json& row : rows) {
                const int percent = row.at("percent").get<int>();
                SCOPED_TRACE(percent);
                const TOverclockResult r = CalculateOverclock({board, percent, 2600, cache});
                ASSERT_EQ(row.at("unreal").get<bool>(), r.Unreal);
                if (r.Unreal) {
                    EXPECT_EQ(row.at("message"), "Unreal Overclock!!!");
                    // Only percent, unreal and message: the other columns are left out of an
                    // unreal row, not written as null.
                    EXPECT_EQ(row.size(), 3u);
                    continue;
                }
                // Reading as int throws if the value is a string, so this also checks that figures
                // are written as numbers, without the unit the text table shows.
                EXPECT_EQ(row.at("fsb_mhz").get<int>(), r.FsbMHz);
                EXPECT_EQ(row.at("mem_base_mhz").get<int>(), r.MemBaseMHz);
                EXPECT_EQ(row.at("mem_mhz").get<int>(), r.MemMHz);
                EXPECT_EQ(row.at("timings").get<std::string>(), TimingsText(r.Timings));
                EXPECT_EQ(row.at("cpu_mhz").get<int>(), r.CpuMHz);
                EXPECT_EQ(row.at("htt_multiplier").get<int>(), r.HttMultiplier);
                EXPECT_EQ(row.at("htt_mhz").get<int>(), r.HttMHz);
                EXPECT_EQ(row.at("voltage").get<std::string>(), VoltageText(r.VoltageAdvice));
                // A missing value has to be present as null. The at call throws when the key is
                // absent, so a reader can rely on every column being there.
                if (r.CoolingAdvice) {
                    EXPECT_EQ(row.at("cooling").get<std::string>(), CoolingText(*r.CoolingAdvice));
                } else {
                    EXPECT_TRUE(row.at("cooling").is_null());
                }
                if (r.Rating) {
                    // 768 KB is among the sizes so that the branch without a rating is taken as
                    // well.
                    EXPECT_EQ(row.at("rating").get<int>(), *r.Rating);
                } else {
                    EXPECT_TRUE(row.at("rating").is_null());
                }
            }
        }
    }
}

TEST(RazgTable, TextColumnsLineUpByCharactersNotBytes) {
    const std::string text = Render(TTableFormat::Text, {bkUltra, 1800, 1024, 0, 100, 1});
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 102u);  // the header and 101 rows
    // Every column ends where the header's does: each full row is as wide as the widest.
    std::size_t widest = 0;
    // The header is left out, so that the rows are measured only against each other.
    for (std::size_t i = 1; i < lines.size(); ++i) widest = std::max(widest, CodePoints(lines[i]));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("ONLY") != std::string::npos) {
            EXPECT_EQ(CodePoints(lines[i]), widest) << lines[i];
        }
        EXPECT_EQ(lines[i].back(), '+');  // nothing trails the rating
    }
    // Position and length are both in bytes here, so they can be added; the sum equals the size
    // only when nothing follows the last caption.
    EXPECT_EQ(lines[0].rfind("Рейтинг") + std::string("Рейтинг").size(), lines[0].size());
    // Header and row are compared in characters: the Cyrillic letters take two bytes each, so the
    // byte sizes would differ even when the ends line up.
    const std::size_t ratingEnds = CodePoints(lines[0]);
    EXPECT_EQ(CodePoints(lines[31]), ratingEnds);  // "3900+" right under "Рейтинг"
}

TEST(RazgTable, CsvQuotesAsRfc4180AndKeepsEveryRecordWhole) {
    const std::string csv = Render(TTableFormat::Csv, {bkUltra, 1800, 768, 40, 145, 5});
    // The decimal comma in the voltage text is what makes the quotes necessary, and the comma in
    // the percentage's caption does the same below.
    EXPECT_NE(csv.find("\"Повысить до 1,6-1,65В\""), std::string::npos);
    EXPECT_NE(csv.find("\"Разгон, %\""), std::string::npos);
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
    const std::vector<std::string> records = Lines(csv, "\r\n");
    // From 40 to 145 is 105, or 21 steps of 5, so 22 rows.
    ASSERT_EQ(records.size(), 23u);  // the header and 22 rows
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The text was split at "\r\n", so a bare "\n" inside a record would still be found here.
        EXPECT_EQ(records[i].find('\n'), std::string::npos);
        // The percentage and ten result fields. An unreal row has to keep its empty cells, or its
        // records would be shorter than the header.
        EXPECT_EQ(CsvFields(records[i]).size(), 11u) << records[i];
    }
    // Record i holds 40 + 5 * (i - 1) percent: the fifth is 60 and the twenty-second is 145.
    const std::vector<std::string> at60 = CsvFields(records[5]);
    EXPECT_EQ(at60[0], "60");
    EXPECT_EQ(at60[8], "Повысить до 1,6-1,65В");
    EXPECT_EQ(at60[10], "");  // 768 KB has no rating
    const std::vector<std::string> at145 = CsvFields(records[22]);
    EXPECT_EQ(at145[0], "145");
    // The message stands in the first column after the percentage, and the cells after it stay
    // empty.
    EXPECT_EQ(at145[1], "Unreal Overclock!!!");
    EXPECT_EQ(at145[2], "");
}

// The command line refuses a range that leads away from its end, but WriteTable can be called
// without it and must still give JSON that parses.
TEST(RazgTable, AnEmptyRangeIsAnEmptyJsonArray) {
    EXPECT_EQ(RowCount({bkUltra, 1800, 512, 5, 0, 1}), 0);
    EXPECT_EQ(Render(TTableFormat::Json, {bkUltra, 1800, 512, 5, 0, 1}), "[]\n");
}

TEST(RazgTable, ColumnsAreChosenAndOrderedInEveryFormat) {
    using enum TResultField;
    constexpr TColumn Percent = TColumn::Percent;
    // 139 and 140 % have figures, 141 and 142 % are unreal.
    const TTableRequest request{bkUltra, 1800, 512, 139, 142, 1};
    // The percentage stands in the middle to show that the message goes by the chosen order: it
    // lands in the processor's column, the first one that is not the percentage.
    const TColumnList columns = {ColumnOf(Cpu), Percent, ColumnOf(Rating)};

    // At 139 % the clock is 1800 * 239 / 100 = 4302, and the rating is 4302 * 3000 / 1800 = 7170.
    // The unreal records end in a comma, which is their empty rating cell.
    EXPECT_EQ(
        Lines(Render(TTableFormat::Csv, request, columns), "\r\n"),
        (std::vector<std::string>{"ЦП,\"Разгон, %\",Рейтинг", "4302 МГц,139,7170+", "4320 МГц,140,7200+",
                                  "Unreal Overclock!!!,141,", "Unreal Overclock!!!,142,"}));

    // The message stands in the processor's column and widens it, as the percentage follows.
    EXPECT_EQ(Lines(Render(TTableFormat::Text, request, columns)),
              (std::vector<std::string>{"                 ЦП  Разгон, %  Рейтинг",
                                        "           4302 МГц        139    7170+",
                                        "           4320 МГц        140    7200+",
                                        "Unreal Overclock!!!        141", "Unreal Overclock!!!        142"}));

    // The ordered kind of JSON value keeps the keys as they were written; the plain one would sort
    // them, and the dumps below could not show the order of the columns.
    const nlohmann::ordered_json rows =
        nlohmann::ordered_json::parse(Render(TTableFormat::Json, request, columns));
    // The rows are 139, 140, 141 and 142 %, so index 0 has figures and index 2 is the first unreal
    // one.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].dump(), R"({"unreal":false,"cpu_mhz":4302,"percent":139,"rating":7170})");
    EXPECT_EQ(rows[2].dump(), R"({"unreal":true,"message":"Unreal Overclock!!!","percent":141})");

    // With the percentage alone, JSON still tells the unreal rows; text and CSV have no room for it.
    const TColumnList percentOnly = {Percent};
    // With no column to stand in front of, "unreal" and the message come after the percentage.
    EXPECT_EQ(nlohmann::ordered_json::parse(Render(TTableFormat::Json, request, percentOnly))[2].dump(),
              R"({"percent":141,"unreal":true,"message":"Unreal Overclock!!!"})");
    // The column is as wide as its caption, nine characters, so the three-digit numbers get six
    // spaces in front.
    EXPECT_EQ(Render(TTableFormat::Text, request, percentOnly),
              "Разгон, %\n      139\n      140\n      141\n      142\n");
}

TEST(RazgTable, ANarrowChoiceOfColumnsFitsEightyColumns) {
    using enum TResultField;
    constexpr TColumn Percent = TColumn::Percent;
    // Leaves out the two columns of long words, voltage and cooling, as well as the memory's base
    // clock and the HTT clock.
    const TColumnList narrow = {Percent,       ColumnOf(Fsb),           ColumnOf(Mem),   ColumnOf(Timings),
                                ColumnOf(Cpu), ColumnOf(HttMultiplier), ColumnOf(Rating)};
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        // The highest stock clock gives the longest clocks and ratings the command line allows, so
        // the widths are tested at their worst.
        for (const std::int32_t stock : {1800, kMaxStockMHz}) {
            const std::string text =
                Render(TTableFormat::Text, {board, stock, 1024, kMinPercent, 200, 1}, narrow);
            // The range from -100 to 200 includes the four-character "-100" and the rows past 140
            // %, whose message widens the column it stands in.
            for (const std::string& line : Lines(text)) EXPECT_LE(CodePoints(line), 80u) << line;
        }
    }
}
