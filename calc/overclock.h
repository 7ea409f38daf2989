// The overclock calculation: from the board kind, the wanted overclock, the stock clock
// and the cache size to every setting and figure the window shows. Pure integer work, and
// no words: the timings and the advice are values, which texts/ puts into words.
#pragma once

#include <cstdint>
#include <optional>

enum TBoardKind { bkUltra, bkFourX };

// The memory timings: fast below 140 MHz, middle below 185 MHz, slow from there on.
enum TTimings { tmFast, tmMiddle, tmSlow };
// The processor's voltage: as it is, or raised.
enum TVoltageAdvice { vaNormal, vaRaise };
// The cooling the reference clock asks for, from a boxed cooler to liquid gas.
enum TCoolingAdvice { caAir, caCopper, caWater, caGas };

struct TOverclockInput {
    TBoardKind Board = bkUltra;
    std::int32_t Percent = 0;   // wanted overclock, % of stock
    std::int32_t StockMHz = 0;  // stock processor clock
    std::int32_t CacheKB = 0;   // processor cache size
};

struct TOverclockResult {
    // Set when no memory clock setting keeps the memory within its ceiling;
    // every other field is then left value-initialised.
    bool Unreal = false;
    std::int32_t FsbMHz = 0;
    std::int32_t MemBaseMHz = 0;
    std::int32_t MemMHz = 0;
    std::int32_t CpuMHz = 0;
    std::int32_t HttMultiplier = 0;  // may fall below what a board's BIOS offers
    std::int32_t HttMHz = 0;
    TTimings Timings = tmFast;
    TVoltageAdvice VoltageAdvice = vaNormal;
    std::optional<TCoolingAdvice> CoolingAdvice;
    std::optional<std::int32_t> Rating;

    bool operator==(const TOverclockResult&) const = default;
};

// Defined for every input: arithmetic wraps at 32 bits as on a 32-bit integer unit,
// so out-of-range inputs give a wrapped but well-defined result instead of undefined
// behaviour. Every input whose intermediates fit in 32 bits gets the exact result.
[[nodiscard]] TOverclockResult CalculateOverclock(const TOverclockInput& Input) noexcept;
