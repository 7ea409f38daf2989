/*
 * Fills a text's places by two routes: by name into a new string, through ForEachPiece, or by mark
 * byte straight into the caller's buffer, with no names to look up.
 */
#include "fill_text.h"

std::string Fill(TText Key, std::initializer_list<TFillValue> Places) { return FillText(Text(Key), Places); }

std::string FillText(std::string_view text, std::initializer_list<TFillValue> Places) {
    std::string filled;
    filled.reserve(text.size());
    ForEachPiece(
        text, Places, [&](std::string_view Piece) { filled.append(Piece); },
        [&](const TFillValue& Place) { filled.append(Place.Value); });
    return filled;
}

void FillInto(TTextBuffer& Out, std::string_view Numbered,
              std::initializer_list<std::string_view> Values) noexcept {
    const char* piece = Numbered.data();
    for (const char& c : Numbered) {
        // The subtraction is unsigned: a zero byte wraps to a huge place and is skipped like any
        // letter. With two values, only bytes 1 and 2 pass.
        const std::size_t place = std::size_t{static_cast<unsigned char>(c)} - kPlaceMark;
        if (place >= Values.size()) continue;
        Out.Append({piece, static_cast<std::size_t>(&c - piece)});
        Out.Append(Values.begin()[place]);
        piece = &c + 1;
    }
    Out.Append({piece, static_cast<std::size_t>(Numbered.data() + Numbered.size() - piece)});
}
