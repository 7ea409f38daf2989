#include "fill_text.h"

std::string Fill(TText Key, std::initializer_list<TFillValue> Places) { return FillText(Text(Key), Places); }

std::string FillText(std::string_view text, std::initializer_list<TFillValue> Places) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        filled.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const TFillValue* place = nullptr;
        for (const TFillValue& candidate : Places)
            if (candidate.Name == name) place = &candidate;
        if (place)
            filled.append(place->Value);
        else
            filled.append(text.substr(open, close - open + 1));
        at = close + 1;
    }
    if (at < text.size()) filled.append(text.substr(at));
    return filled;
}
