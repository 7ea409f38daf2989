/*
 * Turns a board kind, percentage, stock clock and cache size into clocks, a link multiplier,
 * timings, advice and a rating. The clocks scale by k, the percentage plus 100, and divisions
 * truncate. The memory setting is chosen first, because finding none ends the calculation with the
 * other fields untouched.
 */
#include "overclock.h"

namespace {

using i32 = std::int32_t;
using u32 = std::uint32_t;

// Two's-complement wrap-around, so no input can reach signed overflow.
constexpr i32 Add(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b)); }
constexpr i32 Sub(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) - static_cast<u32>(b)); }
constexpr i32 Mul(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) * static_cast<u32>(b)); }

constexpr i32 kStockFsbMHz = 200;
constexpr i32 kMemCeilingMHz = 240;
// Highest first, since the search below stops at the first setting that fits.
constexpr i32 kMemSettingsMHz[] = {200, 166, 133, 100};

struct TBoardLink {
    i32 BaseMultiplier;
    i32 LimitMHz;
};

constexpr TBoardLink LinkOf(TBoardKind board) {
    return board == bkFourX ? TBoardLink{4, 850} : TBoardLink{5, 1050};
}

std::optional<TCoolingAdvice> CoolingFor(i32 fsb) {
    // Ranges are tried in order and a later match replaces an earlier one.
    std::optional<TCoolingAdvice> advice;
    if (fsb <= 270) advice = caAir;
    if (fsb >= 270 && fsb <= 310) advice = caCopper;
    if (fsb >= 311 && fsb <= 330) advice = caWater;
    if (fsb >= 331 && fsb <= 400) advice = caGas;
    return advice;
}

}  // namespace

TOverclockResult CalculateOverclock(const TOverclockInput& Input) noexcept {
    TOverclockResult r;
    const i32 k = Add(Input.Percent, 100);

    const i32 fsb = Mul(k, kStockFsbMHz) / 100;

    i32 memBase = 0;
    // At 30 percent k is 130: 200 would run at 260, over the ceiling, so 166 is taken and runs at
    // 215.
    for (const i32 setting : kMemSettingsMHz) {
        if (Mul(setting, k) / 100 <= kMemCeilingMHz) {
            memBase = setting;
            break;
        }
    }
    if (memBase == 0) {
        r.Unreal = true;
        return r;
    }

    r.FsbMHz = fsb;
    r.MemBaseMHz = memBase;
    r.CpuMHz = Mul(Input.StockMHz, k) / 100;
    r.MemMHz = Mul(memBase, k) / 100;

    // Ends by the time the multiplier reaches 0, whatever the reference clock.
    const TBoardLink link = LinkOf(Input.Board);
    // On bkUltra at 260 MHz, 5 * 260 = 1300 is over 1050, while 4 * 260 = 1040 fits.
    i32 multiplier = link.BaseMultiplier;
    while (Mul(multiplier, fsb) > link.LimitMHz) multiplier = Sub(multiplier, 1);
    r.HttMultiplier = multiplier;
    r.HttMHz = Mul(fsb, multiplier);

    if (r.MemMHz < 140)
        r.Timings = tmFast;
    else if (r.MemMHz < 185)
        r.Timings = tmMiddle;
    else
        r.Timings = tmSlow;

    r.VoltageAdvice = fsb <= 285 ? vaNormal : vaRaise;
    r.CoolingAdvice = CoolingFor(fsb);

    // 2340 MHz rates 2340 * 3000 / 1800 = 3900; a cache size other than these two leaves the
    // rating empty.
    if (Input.CacheKB == 512)
        r.Rating = Mul(r.CpuMHz, 3000) / 1800;
    else if (Input.CacheKB == 1024)
        r.Rating = Add(Mul(r.CpuMHz, 3000) / 1800, 200);

    return r;
}
