/*
 * Checks CalculateOverclock against figures worked out by hand, mostly on both sides of each point
 * where a choice switches. Small tables of cases cover the memory setting, link multiplier,
 * voltage and cooling one at a time, and a sweep then compares every percentage from 0 to 100 with
 * bands written out separately from the calculation. The last tests go outside that range, to
 * unreal overclocks, wrapped arithmetic and large inputs that still fit.
 */
#include "overclock.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr TCoolingAdvice Air = caAir, Copper = caCopper, Water = caWater, Gas = caGas;
constexpr TVoltageAdvice Normal = vaNormal, Raise = vaRaise;

// The defaults are the inputs of the first test, so a test names only what it varies.
TOverclockResult Calc(int percent, TBoardKind board = bkUltra, int stock = 1800, int cache = 512) {
    return CalculateOverclock({board, percent, stock, cache});
}

std::string Describe(TBoardKind board, int percent) {
    return std::string(board == bkUltra ? "bkUltra" : "bkFourX") + " P=" + std::to_string(percent);
}

// At k = 130 the figures are 200 * 130 / 100 = 260, 166 * 130 / 100 = 215 after truncation, 1800 *
// 130 / 100 = 2340 and 2340 * 3000 / 1800 = 3900. Comparing whole structs also checks that Unreal
// stays false.
TEST(CalculateOverclock, WindowDefaultsGiveEveryResult) {
    TOverclockResult expected;
    expected.FsbMHz = 260;
    expected.MemBaseMHz = 166;
    expected.MemMHz = 215;
    expected.CpuMHz = 2340;
    expected.HttMultiplier = 4;
    expected.HttMHz = 1040;
    expected.Timings = tmSlow;
    expected.VoltageAdvice = Normal;
    expected.CoolingAdvice = Air;
    expected.Rating = 3900;
    EXPECT_EQ(Calc(30), expected);

    // The other board changes the link alone.
    expected.HttMultiplier = 3;
    // 4 * 260 = 1040 is over this board's limit of 850, so the multiplier drops to 3.
    expected.HttMHz = 780;
    EXPECT_EQ(Calc(30, bkFourX), expected);
}

// Both boards end on the same multiplier here: 3 * 400 = 1200 is over either limit and 2 * 400 =
// 800 is under both. The rating is 5600 * 3000 / 1800 = 9333, plus 200 for the 1024 cache.
TEST(CalculateOverclock, TopOfTheWindowRangeOnBothBoards) {
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        SCOPED_TRACE(Describe(board, 100));
        const TOverclockResult r = Calc(100, board, 2800, 1024);
        EXPECT_FALSE(r.Unreal);
        EXPECT_EQ(r.CpuMHz, 5600);
        EXPECT_EQ(r.FsbMHz, 400);
        EXPECT_EQ(r.MemBaseMHz, 100);
        EXPECT_EQ(r.MemMHz, 200);
        EXPECT_EQ(r.HttMultiplier, 2);
        EXPECT_EQ(r.HttMHz, 800);
        EXPECT_EQ(r.Timings, tmSlow);
        EXPECT_EQ(r.VoltageAdvice, Raise);
        EXPECT_EQ(r.CoolingAdvice, Gas);
        EXPECT_EQ(r.Rating, 9533);
    }
}

struct MemoryCase {
    int Percent;
    int Base;
    int Mem;
    TTimings Timings;
};

// Each change of setting is tested at the last percentage that fits and the first that does not:
// at 45 the 166 setting gives 240, at 46 it would give 242, so 133 takes over. The fast timings
// need a negative percentage, because from 0 to 140 the memory never runs below 182 MHz.
TEST(CalculateOverclock, MemorySettingAndTimingsAtTheirEdges) {
    const MemoryCase cases[] = {
        {0, 200, 200, tmSlow},     {20, 200, 240, tmSlow},    // the 240 ceiling is inclusive
        {21, 166, 200, tmSlow},    {45, 166, 240, tmSlow},    // 166 * 145 / 100 truncates to 240
        {46, 133, 194, tmSlow},    {81, 133, 240, tmSlow},    //
        {82, 100, 182, tmMiddle},  {84, 100, 184, tmMiddle},  //
        {85, 100, 185, tmSlow},    {140, 100, 240, tmSlow},   //
        {-50, 200, 100, tmFast},   {-31, 200, 138, tmFast},   //
        {-30, 200, 140, tmMiddle},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.Percent);
        const TOverclockResult r = Calc(c.Percent);
        EXPECT_EQ(r.MemBaseMHz, c.Base);
        EXPECT_EQ(r.MemMHz, c.Mem);
        EXPECT_EQ(r.Timings, c.Timings);
    }
}

struct LinkCase {
    TBoardKind Board;
    int Percent;
    int Multiplier;
    int HttMHz;
};

// The pairs sit on either side of each drop. On bkFourX, 41 percent gives 3 * 282 = 846, which
// fits, and 42 percent gives 3 * 284 = 852, which does not, so the multiplier becomes 2.
TEST(CalculateOverclock, LinkMultiplierAtTheBoardLimits) {
    const LinkCase cases[] = {
        {bkUltra, 0, 5, 1000},  {bkUltra, 5, 5, 1050},   // 5 * 210 = 1050 is accepted
        {bkUltra, 6, 4, 848},   {bkUltra, 31, 4, 1048},  // the limit stays 1050 once H is 4
        {bkUltra, 32, 3, 792},  {bkUltra, 75, 3, 1050},  //
        {bkUltra, 76, 2, 704},  {bkUltra, 140, 2, 960},  //
        {bkFourX, 0, 4, 800},   {bkFourX, 6, 4, 848},    //
        {bkFourX, 7, 3, 642},   {bkFourX, 41, 3, 846},   //
        {bkFourX, 42, 2, 568},  {bkFourX, 112, 2, 848},  //
        {bkFourX, 113, 1, 426}, {bkFourX, 140, 1, 480},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(Describe(c.Board, c.Percent));
        const TOverclockResult r = Calc(c.Percent, c.Board);
        EXPECT_EQ(r.HttMultiplier, c.Multiplier);
        EXPECT_EQ(r.HttMHz, c.HttMHz);
    }
}

struct AdviceCase {
    int Percent;
    int Fsb;
    TVoltageAdvice Voltage;
    std::optional<TCoolingAdvice> Cooling;
};

// With whole percentages in this table the reference clock is 200 + 2 * percent and so even: the
// cases step over the voltage limit of 285 from 284 to 286, and from one cooling range to the next
// from 310 to 312. Above 400 there is no cooling advice at all.
TEST(CalculateOverclock, VoltageAndCoolingAtTheirEdges) {
    const AdviceCase cases[] = {
        {34, 268, Normal, Air},    {35, 270, Normal, Copper},  // 270 is in two ranges; the later wins
        {42, 284, Normal, Copper}, {43, 286, Raise, Copper},   //
        {55, 310, Raise, Copper},  {56, 312, Raise, Water},    //
        {65, 330, Raise, Water},   {66, 332, Raise, Gas},      //
        {100, 400, Raise, Gas},    {101, 402, Raise, std::nullopt},
    };
    for (const AdviceCase& c : cases) {
        SCOPED_TRACE(c.Percent);
        const TOverclockResult r = Calc(c.Percent);
        EXPECT_EQ(r.FsbMHz, c.Fsb);
        EXPECT_EQ(r.VoltageAdvice, c.Voltage);
        EXPECT_EQ(r.CoolingAdvice, c.Cooling);
    }
}

TEST(CalculateOverclock, RatingFollowsTheCacheSize) {
    EXPECT_EQ(Calc(0, bkUltra, 1800, 512).Rating, 3000);
    EXPECT_EQ(Calc(0, bkUltra, 1800, 1024).Rating, 3200);
    EXPECT_EQ(Calc(31, bkUltra, 1800, 512).Rating, 3930);
    EXPECT_EQ(Calc(30, bkUltra, 2200, 512).Rating, 4766);  // 2860 * 3000 / 1800 truncates
    // The cache size must match 512 or 1024 exactly; neighbours and multiples get no rating.
    for (const int cache : {0, 511, 513, 768, 1023, 2048, -512}) {
        SCOPED_TRACE(cache);
        const TOverclockResult r = Calc(30, bkUltra, 1800, cache);
        EXPECT_FALSE(r.Rating.has_value());
        EXPECT_EQ(r.CpuMHz, 2340);  // the rest is still computed
    }
}

// The figures a user sees over the window's whole percentage range, by band.
int ExpectedBase(int p) { return p <= 20 ? 200 : p <= 45 ? 166 : p <= 81 ? 133 : 100; }
// Only these three percentages qualify, where the 100 setting runs at 182 to 184 MHz, below the
// 185 at which slow begins.
TTimings ExpectedTimings(int p) { return p >= 82 && p <= 84 ? tmMiddle : tmSlow; }
TVoltageAdvice ExpectedVoltage(int p) { return p <= 42 ? Normal : Raise; }
std::optional<TCoolingAdvice> ExpectedCooling(int p) {
    return p <= 34 ? Air : p <= 55 ? Copper : p <= 65 ? Water : Gas;
}
// The bkFourX bands reach past 100 because the sweep's second part asks for percentages up to 140.
int ExpectedMultiplier(TBoardKind board, int p) {
    if (board == bkUltra) return p <= 5 ? 5 : p <= 31 ? 4 : p <= 75 ? 3 : 2;
    return p <= 6 ? 4 : p <= 41 ? 3 : p <= 112 ? 2 : 1;
}

TEST(CalculateOverclock, WholeWindowRangeByBand) {
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        for (int p = 0; p <= 100; ++p) {
            SCOPED_TRACE(Describe(board, p));
            const TOverclockResult r = Calc(p, board);
            // An unreal result has no figures worth comparing, so the test stops at the first one.
            ASSERT_FALSE(r.Unreal);
            EXPECT_EQ(r.FsbMHz, 200 + 2 * p);
            EXPECT_EQ(r.MemBaseMHz, ExpectedBase(p));
            EXPECT_LE(r.MemMHz, 240);
            EXPECT_EQ(r.Timings, ExpectedTimings(p));
            EXPECT_EQ(r.VoltageAdvice, ExpectedVoltage(p));
            EXPECT_EQ(r.CoolingAdvice, ExpectedCooling(p));
            EXPECT_EQ(r.HttMultiplier, ExpectedMultiplier(board, p));
            EXPECT_EQ(r.HttMHz, r.FsbMHz * r.HttMultiplier);
            EXPECT_TRUE(r.Rating.has_value());
        }
    }
    // The multiplier bands go on past the window's range up to the last fitting setting.
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        // 140 is the last percentage that fits: the lowest setting then runs at 100 * 240 / 100 =
        // 240, exactly the ceiling.
        for (int p = 101; p <= 140; ++p) {
            SCOPED_TRACE(Describe(board, p));
            EXPECT_EQ(Calc(p, board).MemBaseMHz, 100);
            EXPECT_EQ(Calc(p, board).HttMultiplier, ExpectedMultiplier(board, p));
        }
    }
}

// At 141 even the 100 setting would run at 241. The comparison with a fresh struct shows that no
// clock, advice or rating was filled in before the calculation gave up.
TEST(CalculateOverclock, UnrealLeavesEveryOtherFieldEmpty) {
    TOverclockResult unreal;
    unreal.Unreal = true;
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        SCOPED_TRACE(board);
        EXPECT_EQ(Calc(141, board, 2800, 1024), unreal);
        EXPECT_EQ(Calc(500, board), unreal);
        EXPECT_FALSE(Calc(140, board).Unreal);
    }
}

TEST(CalculateOverclock, IsDefinedForEveryInt32Input) {
    // Run under the sanitizer build too: no overflow report, no endless loop.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 100, INT_MAX};
    for (const TBoardKind board : {bkUltra, bkFourX}) {
        for (const int p : extremes) {
            for (const int s : extremes) {
                for (const int c : {INT_MIN, 512, 1024, INT_MAX}) {
                    SCOPED_TRACE(Describe(board, p) + " S=" + std::to_string(s) + " C=" + std::to_string(c));
                    const TOverclockResult r = CalculateOverclock({board, p, s, c});
                    if (r.Unreal) continue;
                    // The multiplier starts at the board's base and only counts down, and at 0 the
                    // product is 0, which is under either limit. A negative reference clock fits
                    // at once: INT_MAX - 100 percent wraps to -2 MHz and keeps the base
                    // multiplier.
                    EXPECT_GE(r.HttMultiplier, 0);
                    EXPECT_LE(r.HttMultiplier, board == bkUltra ? 5 : 4);
                    EXPECT_TRUE(r.Timings == tmFast || r.Timings == tmMiddle || r.Timings == tmSlow);
                    EXPECT_TRUE(r.VoltageAdvice == vaNormal || r.VoltageAdvice == vaRaise);
                }
            }
        }
    }
    // Wrapped, not saturated: INT32_MAX percent wraps to a target of INT32_MIN + 99.
    const TOverclockResult wrapped = Calc(INT_MAX);
    EXPECT_FALSE(wrapped.Unreal);
    // 200 times INT_MIN is a multiple of 2^32 and vanishes, leaving 200 * 99 = 19800 and a clock
    // of 198 MHz.
    EXPECT_EQ(wrapped.FsbMHz, static_cast<int>(static_cast<unsigned>(INT_MIN + 99) * 200u) / 100);
}

TEST(CalculateOverclock, LargeInputsThatFitStayExact) {
    // Near the top of the 32-bit range the wrap-around arithmetic must not change a thing.
    EXPECT_EQ(Calc(140, bkFourX, 8'900'000, 768).CpuMHz, 21'360'000);  // 8'900'000 * 240 fits
    // The CPU clock is 298'000 * 240 / 100 = 715'200; its rating is 1'192'000 before the 200 for
    // the cache.
    const TOverclockResult r = Calc(140, bkUltra, 298'000, 1024);
    EXPECT_EQ(r.CpuMHz, 715'200);
    EXPECT_EQ(r.Rating, 1'192'200);  // 715'200 * 3000 = 2'145'600'000 still fits
}

}  // namespace
