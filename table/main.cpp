// razg-table: the calculator's results over a range of overclocks, for terminals and scripts.
#include "options.h"
#include "table.h"

#include <cstdio>
#include <iostream>

int main(int argc, char* argv[]) {
    TTableOptions options;
    const TParseOutcome outcome = ParseOptions(argc, argv, options);
    if (outcome.Action == TParseOutcome::Exit) {
        std::cout << outcome.Out;
        if (!outcome.Error.empty()) std::fprintf(stderr, "razg-table: %s\n", outcome.Error.c_str());
        return outcome.ExitCode;
    }
    std::ios::sync_with_stdio(false);
    WriteTable(std::cout, options.Format, options.Request);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
