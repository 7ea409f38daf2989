// A held arrow of the spin field: it steps once when released over it, and while held it
// steps after RepeatDelayMs and then every RepeatIntervalMs, as long as the pointer stays
// on it. The front end feeds it presses, moves, releases and the clock, and times its own
// timer by NextDueMs.
#pragma once

#include <cstdint>
#include <optional>

class TArrowRepeat {
public:
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

    // Direction: +1 for the up arrow, -1 for the down arrow. A second press while one is
    // held is ignored.
    void Press(int Direction, std::int64_t NowMs) noexcept;
    // The pointer moved on or off the pressed arrow.
    void Move(bool OnArrow) noexcept;
    // The button came up: the step to take now (the direction, or 0 off the arrow).
    [[nodiscard]] int Release(bool OnArrow) noexcept;
    // The timer fired: the step due by NowMs (0 when none, or when the pointer is off the
    // arrow). At most one step per call; the next is due a full interval later.
    [[nodiscard]] int Elapse(std::int64_t NowMs) noexcept;
    // Focus lost, field disabled, capture taken away: nothing more happens.
    void Cancel() noexcept;

    [[nodiscard]] bool Held() const noexcept { return direction_ != 0; }
    [[nodiscard]] int Direction() const noexcept { return direction_; }
    // Whether the pressed arrow shows as pushed in.
    [[nodiscard]] bool Sunken() const noexcept { return direction_ != 0 && onArrow_; }
    // When Elapse should be called next; none while nothing is held.
    [[nodiscard]] std::optional<std::int64_t> NextDueMs() const noexcept;

private:
    int direction_ = 0;
    bool onArrow_ = false;
    std::int64_t dueMs_ = 0;
};
