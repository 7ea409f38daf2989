// The page's address, as any link may set it (front/address.h's ReadAddress): whatever it
// holds, the inputs it presets are on their fields' grids, the notice fits its room and shows
// no control character, line break or direction mark of the address's, in at most its lines,
// and the address the page writes back reads as the same inputs with nothing to say.
#include "address.h"
#include "fuzz_check.h"
#include "texts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool OnGrid(const TInputField& Field, int Value) {
    return Value >= Field.Range.MinValue && Value <= Field.Range.MaxValue &&
           (Value - Field.Range.MinValue) % Field.Range.Increment == 0;
}

// A character of the address that the notice must show, not obey: C0 and C1 controls but the
// lines' own breaks, U+2028 and U+2029, and the direction marks and isolates.
bool ObeyedCharacterIn(std::string_view Text) {
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < Text.size() && static_cast<unsigned char>(Text[i + 1]) < 0xa0) return true;
        if (c == 0xe2 && i + 2 < Text.size() && static_cast<unsigned char>(Text[i + 1]) == 0x80) {
            const auto d = static_cast<unsigned char>(Text[i + 2]);
            if (d == 0xa8 || d == 0xa9 || (d >= 0x8e && d <= 0x8f) || (d >= 0xaa && d <= 0xae)) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view search(reinterpret_cast<const char*>(Data), Size);
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
        SetLanguage(static_cast<TLanguage>(language));
        const TAddressPresets presets = ReadAddress(search);
        for (const TInputField& field : kInputFields)
            Require(OnGrid(field, presets.Inputs.*field.Input), "a preset is on its field's grid");
        Require(!presets.Notice.Cut(), "the notice fits its room");
        const std::string_view notice = presets.Notice.View();
        Require(!ObeyedCharacterIn(notice), "the notice shows the address's controls, never obeys them");
        std::size_t lines = notice.empty() ? 0 : 1;
        for (const char c : notice) lines += c == '\n' ? 1 : 0;
        Require(lines <= 1 + kNoticeLines + 1, "the notice has its head, five lines and how many more");

        const auto back = AddressOf(presets.Inputs, presets.Language);
        const TAddressPresets again = ReadAddress(back.View());
        Require(again.Notice.View().empty(), "the address the page writes has nothing to say");
        const auto same = [](const TFormInputs& a, const TFormInputs& b) {
            return a.Board == b.Board && a.Percent == b.Percent && a.StockMHz == b.StockMHz &&
                   a.CacheKB == b.CacheKB;
        };
        Require(same(again.Inputs, presets.Inputs) && again.Language == presets.Language,
                "the address the page writes gives its inputs back");
    }
    return 0;
}
