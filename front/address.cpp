#include "address.h"

#include "url_query.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace address_detail;

constexpr auto kCodeList = [] {
    std::array<char, kCodeListBytes> list{};
    std::size_t at = 0;
    for (const std::string_view code : kLanguageCodes) {
        if (at > 0)
            for (const char c : kCodeSeparator) list[at++] = c;
        for (const char c : code) list[at++] = c;
    }
    return list;
}();

const TInputField& FieldAt(std::size_t Place) noexcept { return kInputFields[Place - 1]; }

// A name or value decoded as far as the page reads one: every name and value it takes is far
// shorter, and one code point past a quote's length says that the quote is cut.
struct TDecoded {
    std::array<char32_t, kShownLength + 1> Codes;
    std::size_t Size;

    explicit TDecoded(std::string_view Piece) noexcept : Size(FormDecoded(Piece, Codes)) {}
    [[nodiscard]] std::u32string_view View() const noexcept { return {Codes.data(), Size}; }
};

// Which of Words, all ASCII, Codes spell, the letters of Codes in either case when AnyCase;
// Words.size() when none. As their UTF-8 would compare, since no other code point is ASCII.
std::size_t Spelled(std::u32string_view Codes, std::span<const std::string_view> Words,
                    bool AnyCase) noexcept {
    std::size_t place = 0;
    for (; place < Words.size(); ++place) {
        const std::string_view word = Words[place];
        if (word.size() != Codes.size()) continue;
        std::size_t at = 0;
        for (; at < word.size(); ++at) {
            char32_t code = Codes[at];
            if (AnyCase && code >= 'A' && code <= 'Z') code += 'a' - 'A';
            if (code != static_cast<unsigned char>(word[at])) break;
        }
        if (at == word.size()) break;
    }
    return place;
}

// A minus and 1 to 10 decimal digits, within the range and on its steps; nothing else.
std::optional<int> OnGrid(const TSpinRange& Range, std::u32string_view Value) noexcept {
    const bool negative = !Value.empty() && Value.front() == '-';
    const std::u32string_view digits = Value.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t number = 0;
    for (const char32_t c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (negative) number = -number;
    if (number < Range.MinValue || number > Range.MaxValue || Range.Increment == 0 ||
        (number - Range.MinValue) % Range.Increment != 0)
        return std::nullopt;
    return static_cast<int>(number);
}

// What reading the parameters gives besides the presets: for each parameter the page knows,
// how often it was given and the last value it took, in the order each first appeared; and how
// many were ignored.
struct TReading {
    std::array<unsigned long, kParamCount> Count{};
    std::array<std::size_t, kParamCount> TakenSize{};  // none taken while 0: no value taken is empty
    std::array<std::array<char, kTakenBytes>, kParamCount> Taken;
    std::array<std::size_t, kParamCount> Order;
    std::size_t Seen = 0;
    std::size_t Ignored = 0;

    [[nodiscard]] bool Repeated(std::size_t Place) const noexcept {
        return Count[Place] > 1 && TakenSize[Place] > 0;
    }
};

// The line that says what of a parameter was not taken, after a line break: Place is the
// parameter's, kParamCount for a name the page does not know; Quoted is that name, or the value.
void WriteIgnored(TTextBuffer& Notice, std::size_t Place, std::u32string_view Quoted) noexcept {
    const TShownText shown = ShownText(Quoted);
    const bool field = Place > kBoardPlace && Place < kLangPlace;
    const TSpinRange& range = FieldAt(field ? Place : 1).Range;  // only a field's line says it
    std::string_view text = NumberedText<TText::PageNoticeNumber, kNumberPlaces>();
    if (Place == kParamCount) text = NumberedText<TText::PageNoticeUnknown, kUnknownPlaces>();
    if (Place == kLangPlace) text = NumberedText<TText::PageNoticeLang, kLangPlaces>();
    if (Place == kBoardPlace) text = NumberedText<TText::PageNoticeBoard, kBoardPlaces>();
    Notice.Append("\n");
    FillInto(Notice, text,
             {field ? kParams[Place] : std::string_view(shown),
              shown,
              DecimalText(range.MinValue),
              DecimalText(range.MaxValue),
              DecimalText(range.Increment),
              {kCodeList.data(), kCodeList.size()}});
}

// Reads every parameter of Search into Inputs, Language and Reading. Each one ignored is
// counted, and its line written to Notice while Room lasts: the notice's lines of what was
// ignored come after those of the repeated parameters, which only the whole address tells.
void ReadParams(std::string_view Search, TFormInputs& Inputs, std::optional<TLanguage>& Language,
                TReading& Reading, TTextBuffer* Notice, std::size_t Room) noexcept {
    TQueryReader query(Search);
    while (const std::optional<TQueryParam> param = query.Next()) {
        const TDecoded name(param->Name);
        const std::size_t place = Spelled(name.View(), kParams, false);
        const TDecoded value(place == kParamCount ? std::string_view() : param->Value);
        bool taken = false;
        if (place == kLangPlace) {
            const std::size_t language = Spelled(value.View(), kLanguageCodes, true);
            taken = language < kLanguageCount;
            if (taken) Language = static_cast<TLanguage>(language);
        } else if (place == kBoardPlace) {
            const std::size_t radio = Spelled(value.View(), kBoardWords, true);
            taken = radio < kBoardRadios.size();
            if (taken) Inputs.Board = kBoardRadios[radio].Board;
        } else if (place < kParamCount) {
            const std::optional<int> number = OnGrid(FieldAt(place).Range, value.View());
            taken = number.has_value();
            if (taken) Inputs.*FieldAt(place).Input = *number;
        }
        if (place < kParamCount && Reading.Count[place]++ == 0) Reading.Order[Reading.Seen++] = place;
        if (taken) {
            // The value as it was given, which is ASCII and at most kTakenBytes long.
            const std::size_t size = std::min(value.Size, kTakenBytes);
            for (std::size_t i = 0; i < size; ++i)
                Reading.Taken[place][i] = static_cast<char>(value.Codes[i]);
            Reading.TakenSize[place] = size;
        } else if (Reading.Ignored++ < Room) {
            WriteIgnored(*Notice, place, (place == kParamCount ? name : value).View());
        }
    }
}

// A line with one number, after a line break.
void WriteCountLine(TTextBuffer& Notice, std::string_view Numbered, std::size_t Count) noexcept {
    Notice.Append("\n");
    FillInto(Notice, Numbered, {DecimalText(static_cast<std::int64_t>(Count))});
}

}  // namespace

TAddressPresets ReadAddress(std::string_view Search) noexcept {
    TAddressPresets presets;
    TNoticeText& notice = presets.Notice;
    const bool tooLong = Search.size() > kAddressLimit;
    TReading reading;
    if (!tooLong) ReadParams(Search, presets.Inputs, presets.Language, reading, nullptr, 0);
    std::size_t lines = tooLong ? 1 : reading.Ignored;
    for (std::size_t place = 0; place < kParamCount; ++place) lines += reading.Repeated(place) ? 1 : 0;
    if (lines == 0) return presets;
    notice.Append(NumberedText<TText::PageNoticeHead, kHeadPlaces>());
    if (tooLong) {
        WriteCountLine(notice, NumberedText<TText::PageNoticeTooLong, kTooLongPlaces>(),
                       kAddressLimit / 1024);
        return presets;
    }
    // Each parameter given more than once that took a value says so first, the last to appear
    // first; then what was ignored, as the address has it; at most kNoticeLines in all.
    std::size_t shown = 0;
    for (std::size_t i = reading.Seen; i-- > 0 && shown < kNoticeLines;) {
        const std::size_t place = reading.Order[i];
        if (!reading.Repeated(place)) continue;
        notice.Append("\n");
        FillInto(notice, NumberedText<TText::PageNoticeRepeated, kRepeatedPlaces>(),
                 {kParams[place],
                  DecimalText(static_cast<std::int64_t>(reading.Count[place])),
                  PluralText(TText::PageTimes, reading.Count[place]),
                  {reading.Taken[place].data(), reading.TakenSize[place]}});
        ++shown;
    }
    TFormInputs inputs;
    std::optional<TLanguage> language;
    TReading again;
    ReadParams(Search, inputs, language, again, &notice, kNoticeLines - shown);
    if (lines > kNoticeLines)
        WriteCountLine(notice, NumberedText<TText::PageNoticeMore, kMorePlaces>(), lines - kNoticeLines);
    return presets;
}

TQueryText AddressOf(const TFormInputs& Inputs, std::optional<TLanguage> Chosen) noexcept {
    TQueryText address;
    for (std::size_t place = 0; place < kParamCount; ++place) {
        if (place == kLangPlace && !Chosen) break;
        if (place > 0) address.Append("&");
        address.Append(kParams[place]);
        address.Append("=");
        if (place == kBoardPlace) {
            std::size_t radio = 0;
            while (radio + 1 < kBoardRadios.size() && kBoardRadios[radio].Board != Inputs.Board) ++radio;
            address.Append(kBoardWords[radio]);
        } else if (place == kLangPlace) {
            address.Append(kLanguageCodes[static_cast<std::size_t>(*Chosen)]);
        } else {
            address.AppendDecimal(Inputs.*FieldAt(place).Input);
        }
    }
    return address;
}
