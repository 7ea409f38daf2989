// What a fuzz target holds its code to, beyond not crashing: a property that fails stops the
// run as a crash would, saying which, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Require(bool Holds, const char* What) {
    if (Holds) return;
    std::fprintf(stderr, "property broken: %s\n", What);
    std::abort();
}
