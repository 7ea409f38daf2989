// The calculation and its texts for the offline page. Each export that gives a text returns
// where it starts in this module's memory; razg_size then gives its length in bytes, or -1
// when there is none. The page decodes it as UTF-8.
#include "overclock.h"
#include "result_text.h"

#include <array>
#include <cstddef>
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

// The last result: the page reads it right after asking for it.
std::optional<TResultTexts> last;
int lastSize = -1;

const char* Give(std::optional<std::string_view> text) {
    lastSize = text ? static_cast<int>(text->size()) : -1;
    return text ? text->data() : nullptr;
}

}  // namespace

extern "C" {

[[clang::export_name("razg_names")]] const char* razg_names() {
    return Give(std::string_view(kNames.data(), kNames.size()));
}

// 1 when no memory setting fits (the percentage is unreal), else 0; the texts follow.
[[clang::export_name("razg_calculate")]] int razg_calculate(int board, int percent, int stockMHz,
                                                            int cacheKB) {
    const TOverclockResult result =
        CalculateOverclock({board == 1 ? bkFourX : bkUltra, percent, stockMHz, cacheKB});
    last = ResultTexts(result);
    return result.Unreal ? 1 : 0;
}

// The text of the last result's field at Place in razg_names; none for an unreal result.
[[clang::export_name("razg_text")]] const char* razg_text(int place) {
    if (!last || place < 0 || place >= static_cast<int>(kResultFields.size())) return Give(std::nullopt);
    // A field's value is its place in kResultFields (result_text.cpp holds them so), which
    // keeps the list's headers out of the module.
    return Give(FieldText(*last, static_cast<TResultField>(place)));
}

[[clang::export_name("razg_unreal_message")]] const char* razg_unreal_message() {
    return Give(kUnrealMessage);
}

[[clang::export_name("razg_size")]] int razg_size() { return lastSize; }
}
