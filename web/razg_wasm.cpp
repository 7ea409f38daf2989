// The calculation, its texts and the spin field's rules for the offline page, so that the
// page's script keeps only the page itself. Each export that gives a text returns where it
// starts in this module's memory; razg_size then gives its length in bytes. The page decodes
// it as UTF-8.
#include "arrow_repeat.h"
#include "overclock.h"
#include "result_text.h"
#include "spin_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// The fields' stable names, in their order, one space between them: the page finds each
// field's place by its data-field.
constexpr std::size_t kNamesSize = [] {
    std::size_t size = kResultFields.size() - 1;
    for (const TResultFieldInfo& field : kResultFields) size += field.Name.size();
    return size;
}();
constexpr std::array<char, kNamesSize> kNames = [] {
    std::array<char, kNamesSize> names{};
    std::size_t at = 0;
    for (const TResultFieldInfo& field : kResultFields) {
        if (at > 0) names[at++] = ' ';
        for (const char c : field.Name) names[at++] = c;
    }
    return names;
}();

// The last refresh's texts: the page reads them right after asking. Room for every field's
// longest text with a line end each.
std::array<char, 1024> refreshed;
int lastSize = 0;

// The page's one held button: one pointer holds at most one.
TArrowRepeat held;

const char* Give(std::string_view text) {
    lastSize = static_cast<int>(text.size());
    return text.data();
}

}  // namespace

extern "C" {

[[clang::export_name("razg_names")]] const char* razg_names() {
    return Give(std::string_view(kNames.data(), kNames.size()));
}

// Every text of one calculation at once, a line each: "1" and the message when no memory
// setting fits (the percentage is unreal), else "0" and each field's text in razg_names'
// order, an empty line where the result has none.
[[clang::export_name("razg_refresh")]] const char* razg_refresh(int board, int percent, int stockMHz,
                                                                int cacheKB) {
    const TOverclockResult result =
        CalculateOverclock({board == 1 ? bkFourX : bkUltra, percent, stockMHz, cacheKB});
    char* at = refreshed.data();
    char* const end = at + refreshed.size();
    const auto put = [&](std::string_view text) {
        const std::size_t size = std::min(text.size(), static_cast<std::size_t>(end - at));
        at = static_cast<char*>(std::memcpy(at, text.data(), size)) + size;
    };
    const std::optional<TResultTexts> texts = ResultTexts(result);
    put(texts ? "0" : "1\n");
    if (!texts) put(UnrealMessage());
    for (std::size_t place = 0; texts && place < kResultFields.size(); ++place) {
        put("\n");
        // The field's value is its place (result_text.cpp holds kResultFields so), which keeps
        // the list itself out of the module.
        if (const auto text = (*texts)[static_cast<TResultField>(place)].Text()) put(*text);
    }
    return Give({refreshed.data(), static_cast<std::size_t>(at - refreshed.data())});
}

[[clang::export_name("razg_size")]] int razg_size() { return lastSize; }

// The spin field's value Value moved by Steps increments and held to Min..Max (Steps 0 only
// holds it there), and which of its buttons can move it on: 1 up, 2 down.
[[clang::export_name("razg_spin")]] int razg_spin(int min, int max, int increment, int value, int steps) {
    return StepSpin({min, max, increment}, value, steps);
}
[[clang::export_name("razg_arrows")]] int razg_arrows(int min, int max, int value) {
    const TArrowsEnabled arrows = ArrowsEnabled({min, max, 1}, value);
    return (arrows.Up ? 1 : 0) | (arrows.Down ? 2 : 0);
}

// The held button, fed the page's pointer and clock (milliseconds since it loaded). Elapse
// gives the step due by then, +1, -1 or 0; razg_due when to ask next, -1 once nothing is
// held. The click that ends a hold takes its own step, so letting go only cancels.
[[clang::export_name("razg_press")]] void razg_press(int direction, int nowMs) {
    held.Cancel();
    held.Press(direction, nowMs);
}
[[clang::export_name("razg_move")]] void razg_move(int onButton) { held.Move(onButton != 0); }
[[clang::export_name("razg_elapse")]] int razg_elapse(int nowMs) { return held.Elapse(nowMs); }
[[clang::export_name("razg_due")]] int razg_due() { return static_cast<int>(held.NextDueMs().value_or(-1)); }
[[clang::export_name("razg_cancel")]] void razg_cancel() { held.Cancel(); }

// The language of the texts from here on: its place in the page's list of codes, which is
// the catalogues' order.
[[clang::export_name("razg_language")]] void razg_language(int language) {
    if (language >= 0 && static_cast<std::size_t>(language) < kLanguageCount)
        SetLanguage(static_cast<TLanguage>(language));
}
}
