// The command line of razg-table.
#pragma once

#include "table.h"

#include <string>

struct TTableOptions {
    TTableRequest Request;
    TTableFormat Format = TTableFormat::Text;
};

struct TParseOutcome {
    enum { Run, Exit } Action = Run;
    int ExitCode = 0;
    std::string Out;    // what goes to stdout: --help, --version
    std::string Error;  // one line for stderr when the command line is bad
};

inline constexpr std::int64_t kMaxRows = 100'000;

TParseOutcome ParseOptions(int Argc, const char* const* Argv, TTableOptions& Options);
