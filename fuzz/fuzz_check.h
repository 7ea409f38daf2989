// What a fuzz target holds its code to, beyond not crashing: a property that fails stops the
// run as a crash would, saying which, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline void Require(bool Holds, const char* What) {
    if (Holds) return;
    std::fprintf(stderr, "property broken: %s\n", What);
    std::abort();
}

// The input as the fields of one case, split at each zero byte; the first is always there.
inline std::vector<std::string> FieldsOf(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < Size; ++i) {
        if (Data[i] == 0)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(Data[i]);
    }
    return fields;
}
