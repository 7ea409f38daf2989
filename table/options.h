// The command line of razg-table.
#pragma once

#include "table.h"

#include <cstdint>
#include <optional>
#include <string>

struct TTableOptions {
    TTableRequest Request;
    TTableFormat Format = TTableFormat::Text;
    TColumnList Columns = AllColumns();
    std::optional<TLanguage> Language;  // --lang; else the user's
};

struct TParseOutcome {
    enum { Run, Exit } Action = Run;
    int ExitCode = 0;
    std::string Out;    // what goes to stdout: --help, --version
    std::string Error;  // one line for stderr when the command line is bad
};

inline constexpr std::int64_t kMaxRows = 100'000;

// The numbers the command line takes: within them every result is exact, none is negative
// and no step of the calculation leaves 32 bits (K = percent + 100).
// Percent: from K = 0; the FSB, K * 200, reaches 32 bits past K = 10737418. Past 140 % no
// memory setting fits, so those rows only say so.
inline constexpr std::int32_t kMinPercent = -100;
inline constexpr std::int32_t kMaxPercent = 10'737'318;
// Stock clock: the rating, CPU * 3000 with CPU = stock * K / 100, reaches 32 bits past this at
// K = 240, the highest a row with figures has.
inline constexpr std::int32_t kMinStockMHz = 0;
inline constexpr std::int32_t kMaxStockMHz = 298'261;

TParseOutcome ParseOptions(int Argc, const char* const* Argv, TTableOptions& Options);
