/*
 * Tracks one held arrow, where a direction other than 0 means held. Press sets the first due time,
 * Elapse moves it on, and Release and Cancel both clear the state.
 */
#include "arrow_repeat.h"

void TArrowRepeat::Press(int Direction, std::int64_t NowMs) noexcept {
    if (direction_ != 0 || Direction == 0) return;
    direction_ = Direction > 0 ? 1 : -1;
    onArrow_ = true;
    dueMs_ = NowMs + RepeatDelayMs;
}

void TArrowRepeat::Move(bool OnArrow) noexcept {
    if (direction_ != 0) onArrow_ = OnArrow;
}

int TArrowRepeat::Release(bool OnArrow) noexcept {
    // Taken before Cancel, which clears the direction.
    const int step = OnArrow ? direction_ : 0;
    Cancel();
    return step;
}

int TArrowRepeat::Elapse(std::int64_t NowMs) noexcept {
    if (direction_ == 0 || NowMs < dueMs_) return 0;
    // A late timer does not make up for lost steps: a stalled window must not jump.
    dueMs_ = NowMs + RepeatIntervalMs;
    // Off the arrow the schedule has still moved on; only the step is withheld.
    return onArrow_ ? direction_ : 0;
}

void TArrowRepeat::Cancel() noexcept {
    direction_ = 0;
    onArrow_ = false;
}

std::optional<std::int64_t> TArrowRepeat::NextDueMs() const noexcept {
    if (direction_ == 0) return std::nullopt;
    return dueMs_;
}
