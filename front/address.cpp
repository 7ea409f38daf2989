#include "address.h"

#include "fill_text.h"
#include "language.h"
#include "shown_text.h"
#include "url_query.h"

#include <cstdint>
#include <vector>

namespace {

bool SameWord(std::string_view Word, std::string_view Lower) noexcept {
    if (Word.size() != Lower.size()) return false;
    for (std::size_t i = 0; i < Word.size(); ++i) {
        const char c = Word[i] >= 'A' && Word[i] <= 'Z' ? static_cast<char>(Word[i] - 'A' + 'a') : Word[i];
        if (c != Lower[i]) return false;
    }
    return true;
}

const TInputField* FieldNamed(std::string_view Param) noexcept {
    for (const TInputField& field : kInputFields)
        if (field.Param == Param) return &field;
    return nullptr;
}

const TBoardRadio* RadioNamed(std::string_view Word) noexcept {
    for (const TBoardRadio& radio : kBoardRadios)
        if (SameWord(Word, radio.Param)) return &radio;
    return nullptr;
}

// A minus and 1 to 10 decimal digits, within the range and on its steps; nothing else.
std::optional<int> OnGrid(const TSpinRange& Range, std::string_view Value) noexcept {
    const bool negative = !Value.empty() && Value.front() == '-';
    const std::string_view digits = Value.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (negative) number = -number;
    if (number < Range.MinValue || number > Range.MaxValue || Range.Increment == 0 ||
        (number - Range.MinValue) % Range.Increment != 0)
        return std::nullopt;
    return static_cast<int>(number);
}

std::string LanguageList() {
    std::string codes;
    for (const std::string_view code : kLanguageCodes) {
        if (!codes.empty()) codes += ", ";
        codes += code;
    }
    return codes;
}

std::string NoticeOf(const std::vector<std::string>& Lines) {
    if (Lines.empty()) return {};
    std::string notice(Text(TText::PageNoticeHead));
    for (std::size_t i = 0; i < Lines.size() && i < kNoticeLines; ++i) notice.append("\n").append(Lines[i]);
    if (Lines.size() > kNoticeLines)
        notice.append("\n").append(
            Fill(TText::PageNoticeMore, {{"count", std::to_string(Lines.size() - kNoticeLines)}}));
    return notice;
}

// A parameter that the page knows, with how often it was given and the last value it took.
struct TKnownParam {
    std::string_view Name;
    unsigned long Count = 0;
    std::optional<std::string> Taken;
};

TKnownParam& Known(std::vector<TKnownParam>& Seen, std::string_view Name) {
    for (TKnownParam& known : Seen)
        if (known.Name == Name) return known;
    TKnownParam& known = Seen.emplace_back();
    known.Name = Name;
    return known;
}

}  // namespace

TAddressPresets ReadAddress(std::string_view Search) {
    TAddressPresets presets;
    std::vector<std::string> ignored;
    if (Search.size() > kAddressLimit) {
        ignored.push_back(Fill(TText::PageNoticeTooLong, {{"kb", std::to_string(kAddressLimit / 1024)}}));
        presets.Notice = NoticeOf(ignored);
        return presets;
    }
    std::vector<TKnownParam> seen;  // in the order each first appears
    for (const TQueryParam& param : ParseQuery(Search)) {
        const std::string name = Utf8(param.Name);
        const TInputField* field = FieldNamed(name);
        const bool board = name == "board", lang = name == "lang";
        if (!field && !board && !lang) {
            ignored.push_back(Fill(TText::PageNoticeUnknown, {{"name", ShownText(param.Name)}}));
            continue;
        }
        TKnownParam& known = Known(seen, field ? field->Param : board ? std::string_view("board") : "lang");
        ++known.Count;
        const std::string value = Utf8(param.Value);
        if (lang) {
            if (const std::optional<TLanguage> language = ChosenLanguage(value)) {
                presets.Language = language;
                known.Taken = value;
            } else {
                ignored.push_back(Fill(TText::PageNoticeLang,
                                       {{"value", ShownText(param.Value)}, {"codes", LanguageList()}}));
            }
        } else if (board) {
            if (const TBoardRadio* radio = RadioNamed(value)) {
                presets.Inputs.Board = radio->Board;
                known.Taken = value;
            } else {
                ignored.push_back(Fill(TText::PageNoticeBoard, {{"value", ShownText(param.Value)}}));
            }
        } else if (const std::optional<int> number = OnGrid(field->Range, value)) {
            presets.Inputs.*field->Input = *number;
            known.Taken = value;
        } else {
            ignored.push_back(
                Fill(TText::PageNoticeNumber, {{"name", field->Param},
                                               {"value", ShownText(param.Value)},
                                               {"min", std::to_string(field->Range.MinValue)},
                                               {"max", std::to_string(field->Range.MaxValue)},
                                               {"by", std::to_string(field->Range.Increment)}}));
        }
    }
    // Each before the lines of what was ignored, the last to appear first.
    for (const TKnownParam& known : seen) {
        if (known.Count < 2 || !known.Taken) continue;
        const std::string count = std::to_string(known.Count);
        ignored.insert(ignored.begin(),
                       Fill(TText::PageNoticeRepeated, {{"name", known.Name},
                                                        {"count", count},
                                                        {"times", PluralText(TText::PageTimes, known.Count)},
                                                        {"value", *known.Taken}}));
    }
    presets.Notice = NoticeOf(ignored);
    return presets;
}

std::string AddressOf(const TFormInputs& Inputs, std::optional<TLanguage> Chosen) {
    std::string address = "board=";
    std::string_view board = kBoardRadios.front().Param;
    for (const TBoardRadio& radio : kBoardRadios)
        if (radio.Board == Inputs.Board) board = radio.Param;
    address += board;
    for (const TInputField& field : kInputFields)
        address.append("&").append(field.Param).append("=").append(std::to_string(Inputs.*field.Input));
    if (Chosen) address.append("&lang=").append(kLanguageCodes[static_cast<std::size_t>(*Chosen)]);
    return address;
}
