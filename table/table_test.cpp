#include "table.h"
#include "options.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Render(TTableFormat format, const TTableRequest& request) {
    std::ostringstream out;
    WriteTable(out, format, request);
    return out.str();
}

std::vector<std::string> Lines(const std::string& text, std::string_view end = "\n") {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t stop = text.find(end, at);
        lines.push_back(text.substr(at, stop - at));
        at = stop == std::string::npos ? text.size() : stop + end.size();
    }
    return lines;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Splits one CSV record as RFC 4180 reads it.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

struct TParseCase {
    std::vector<const char*> Args;
    int ExitCode;
    std::string Error;
};

TParseOutcome Parse(std::vector<const char*> args, TTableOptions& options) {
    args.insert(args.begin(), "razg-table");
    return ParseOptions(static_cast<int>(args.size()), args.data(), options);
}

}  // namespace

TEST(RazgTableOptions, DefaultsAreTheWindowsDefaultsOverItsRange) {
    TTableOptions options;
    const TParseOutcome outcome = Parse({}, options);
    EXPECT_EQ(outcome.Action, TParseOutcome::Run);
    EXPECT_EQ(options.Request.Board, bkUltra);
    EXPECT_EQ(options.Request.StockMHz, 1800);
    EXPECT_EQ(options.Request.CacheKB, 512);
    EXPECT_EQ(RowCount(options.Request), 101);
    EXPECT_EQ(options.Format, TTableFormat::Text);
}

TEST(RazgTableOptions, ReadsEveryOption) {
    TTableOptions options;
    ASSERT_EQ(Parse({"--board", "4x", "--stock", "2200", "--cache", "1024", "--from", "150", "--to", "-50",
                     "--step", "-25", "--format", "json"},
                    options)
                  .Action,
              TParseOutcome::Run);
    EXPECT_EQ(options.Request.Board, bkFourX);
    EXPECT_EQ(options.Request.StockMHz, 2200);
    EXPECT_EQ(options.Request.CacheKB, 1024);
    EXPECT_EQ(RowCount(options.Request), 9);
    EXPECT_EQ(options.Format, TTableFormat::Json);

    TTableOptions one;
    ASSERT_EQ(Parse({"--percent", "-2147483648"}, one).Action, TParseOutcome::Run);
    EXPECT_EQ(one.Request.From, INT32_MIN);
    EXPECT_EQ(RowCount(one.Request), 1);
}

TEST(RazgTableOptions, BadInputIsOneClearLineAndExitCodeTwo) {
    const TParseCase cases[] = {
        {{"--stock", "abc"}, 2, "--stock takes a whole number, not 'abc'"},
        {{"--cache", "12.5"}, 2, "--cache takes a whole number, not '12.5'"},
        {{"--percent", ""}, 2, "--percent takes a whole number, not ''"},
        {{"--stock", "2147483648"},
         2,
         "--stock takes a whole number from -2147483648 to 2147483647, not '2147483648'"},
        {{"--from", "-99999999999999999999"},
         2,
         "--from takes a whole number from -2147483648 to 2147483647, not '-99999999999999999999'"},
        {{"--board", "nforce"}, 2, "--board takes ultra or 4x, not 'nforce'"},
        {{"--format", "xml"}, 2, "--format takes text, csv or json, not 'xml'"},
        {{"--step", "0"}, 2, "--step takes a whole number other than 0"},
        {{"--from", "10", "--to", "0"}, 2, "--step 1 never reaches --to 0 from --from 10"},
        {{"--to", "100000"}, 2, "--from 0 --to 100000 --step 1 gives 100001 rows; at most 100000 are made"},
        {{"--from", "-2147483648", "--to", "2147483647", "--step", "1"},
         2,
         "--from -2147483648 --to 2147483647 --step 1 gives 4294967296 rows; at most 100000 are made"},
        {{"--percent", "5", "--to", "7"}, 2, "--percent excludes --to (see --help)"},
        {{"--bogus"}, 2, "The following argument was not expected: --bogus (see --help)"},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Error);
        TTableOptions options;
        const TParseOutcome outcome = Parse(c.Args, options);
        EXPECT_EQ(outcome.Action, TParseOutcome::Exit);
        EXPECT_EQ(outcome.ExitCode, c.ExitCode);
        EXPECT_EQ(outcome.Error, c.Error);
        EXPECT_TRUE(outcome.Out.empty());
    }
    TTableOptions options;
    EXPECT_EQ(Parse({"--to", "99999"}, options).Action, TParseOutcome::Run);  // exactly the most rows
}

TEST(RazgTableOptions, HelpListsEveryOptionWithItsDefaultAndVersionIsTheProgramsVersion) {
    TTableOptions options;
    const TParseOutcome help = Parse({"--help"}, options);
    EXPECT_EQ(help.Action, TParseOutcome::Exit);
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* shown :
         {"--board ultra|4x=ultra", "--stock MHZ=1800", "--cache KB=512", "--percent P", "--from P=0",
          "--to P=100", "--step N=1", "--format text|csv|json=text", "--version"})
        EXPECT_NE(help.Out.find(shown), std::string::npos) << shown;
    const TParseOutcome version = Parse({"--version"}, options);
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "1.0.0.0\n");
}

TEST(RazgTable, JsonReadsBackAsTheCalculationsResults) {
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        for (const int cache : {512, 768, 1024}) {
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
                    EXPECT_EQ(row.size(), 3u);
                    continue;
                }
                EXPECT_EQ(row.at("fsb_mhz").get<int>(), r.FsbMHz);
                EXPECT_EQ(row.at("mem_base_mhz").get<int>(), r.MemBaseMHz);
                EXPECT_EQ(row.at("mem_mhz").get<int>(), r.MemMHz);
                EXPECT_EQ(row.at("timings").get<std::string>(), r.Timings);
                EXPECT_EQ(row.at("cpu_mhz").get<int>(), r.CpuMHz);
                EXPECT_EQ(row.at("htt_multiplier").get<int>(), r.HttMultiplier);
                EXPECT_EQ(row.at("htt_mhz").get<int>(), r.HttMHz);
                EXPECT_EQ(row.at("voltage").get<std::string>(), r.VoltageAdvice);
                if (r.CoolingAdvice) {
                    EXPECT_EQ(row.at("cooling").get<std::string>(), *r.CoolingAdvice);
                } else {
                    EXPECT_TRUE(row.at("cooling").is_null());
                }
                if (r.Rating) {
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
    for (std::size_t i = 1; i < lines.size(); ++i) widest = std::max(widest, CodePoints(lines[i]));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("ONLY") != std::string::npos) {
            EXPECT_EQ(CodePoints(lines[i]), widest) << lines[i];
        }
        EXPECT_EQ(lines[i].back(), '+');  // nothing trails the rating
    }
    EXPECT_EQ(lines[0].rfind("Рейтинг") + std::string("Рейтинг").size(), lines[0].size());
    const std::size_t ratingEnds = CodePoints(lines[0]);
    EXPECT_EQ(CodePoints(lines[31]), ratingEnds);  // "3900+" right under "Рейтинг"
}

TEST(RazgTable, CsvQuotesAsRfc4180AndKeepsEveryRecordWhole) {
    const std::string csv = Render(TTableFormat::Csv, {bkUltra, 1800, 768, 40, 145, 5});
    EXPECT_NE(csv.find("\"Повысить до 1,6-1,65В\""), std::string::npos);
    EXPECT_NE(csv.find("\"Разгон, %\""), std::string::npos);
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
    const std::vector<std::string> records = Lines(csv, "\r\n");
    ASSERT_EQ(records.size(), 23u);  // the header and 22 rows
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].find('\n'), std::string::npos);
        EXPECT_EQ(CsvFields(records[i]).size(), 11u) << records[i];
    }
    const std::vector<std::string> at60 = CsvFields(records[5]);
    EXPECT_EQ(at60[0], "60");
    EXPECT_EQ(at60[8], "Повысить до 1,6-1,65В");
    EXPECT_EQ(at60[10], "");  // 768 KB has no rating
    const std::vector<std::string> at145 = CsvFields(records[22]);
    EXPECT_EQ(at145[0], "145");
    EXPECT_EQ(at145[1], "Unreal Overclock!!!");
    EXPECT_EQ(at145[2], "");
}

TEST(RazgTable, AnEmptyRangeIsAnEmptyJsonArray) {
    EXPECT_EQ(RowCount({bkUltra, 1800, 512, 5, 0, 1}), 0);
    EXPECT_EQ(Render(TTableFormat::Json, {bkUltra, 1800, 512, 5, 0, 1}), "[]\n");
}
