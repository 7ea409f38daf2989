// The page's address as its browser tests open it: what it presets, and each line of what it
// says it ignored, in Russian and in English, the words taken from the catalogue.
#include "address.h"
#include "fill_text.h"
#include "language.h"
#include "shown_text.h"
#include "url_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Runs a test's body once in each language, and leaves the run's language as it found it.
class AddressTest : public ::testing::TestWithParam<TLanguage> {
protected:
    void SetUp() override {
        before_ = CurrentLanguage();
        SetLanguage(GetParam());
    }
    void TearDown() override { SetLanguage(before_); }

private:
    TLanguage before_{};
};

std::string Unknown(std::string_view Name) { return Fill(TText::PageNoticeUnknown, {{"name", Name}}); }
std::string Board(std::string_view Value) { return Fill(TText::PageNoticeBoard, {{"value", Value}}); }
std::string Number(std::string_view Name, std::string_view Value) {
    const TInputField* field = nullptr;
    for (const TInputField& candidate : kInputFields)
        if (candidate.Param == Name) field = &candidate;
    return Fill(TText::PageNoticeNumber, {{"name", Name},
                                          {"value", Value},
                                          {"min", std::to_string(field->Range.MinValue)},
                                          {"max", std::to_string(field->Range.MaxValue)},
                                          {"by", std::to_string(field->Range.Increment)}});
}
// Every code the build has, in its order: a new catalogue shows here by itself.
std::string Codes() {
    std::string codes;
    for (const std::string_view code : kLanguageCodes) codes.append(codes.empty() ? "" : ", ").append(code);
    return codes;
}
std::string Lang(std::string_view Value) {
    return Fill(TText::PageNoticeLang, {{"value", Value}, {"codes", Codes()}});
}
std::string Repeated(std::string_view Name, unsigned long Count, std::string_view Value) {
    return Fill(TText::PageNoticeRepeated, {{"name", Name},
                                            {"count", std::to_string(Count)},
                                            {"times", PluralText(TText::PageTimes, Count)},
                                            {"value", Value}});
}
std::string TooLong() { return Fill(TText::PageNoticeTooLong, {{"kb", "2"}}); }

// A name or value of the query as the browser decodes it, whole.
std::u32string Decoded(std::string_view Piece) {
    std::u32string codes(Piece.size(), U'?');  // a byte gives at most one code point
    codes.resize(FormDecoded(Piece, codes));
    return codes;
}

// The notice as the page shows it: its first line, then the lines of what was ignored.
std::string Notice(const std::vector<std::string>& Lines) {
    if (Lines.empty()) return {};
    std::string notice(Text(TText::PageNoticeHead));
    for (const std::string& line : Lines) notice += "\n" + line;
    return notice;
}

struct TAddressCase {
    std::string Search;
    TFormInputs Inputs;
    std::vector<std::string> Lines;
};

void ExpectReads(const TAddressCase& c) {
    SCOPED_TRACE(c.Search.substr(0, 80));
    const TAddressPresets presets = ReadAddress(c.Search);
    EXPECT_EQ(presets.Inputs.Board, c.Inputs.Board);
    EXPECT_EQ(presets.Inputs.Percent, c.Inputs.Percent);
    EXPECT_EQ(presets.Inputs.StockMHz, c.Inputs.StockMHz);
    EXPECT_EQ(presets.Inputs.CacheKB, c.Inputs.CacheKB);
    EXPECT_EQ(presets.Notice, Notice(c.Lines));
}

constexpr TFormInputs kDefaults = {bkUltra, 30, 1800, 512};

TEST_P(AddressTest, TheAddressPresetsTheInputsOnTheirGrid) {
    const TAddressCase cases[] = {
        {"?board=4x&percent=42&stock=2200&cache=1024", {bkFourX, 42, 2200, 1024}, {}},
        {"board=4x&percent=42&stock=2200&cache=1024", {bkFourX, 42, 2200, 1024}, {}},  // without '?'
        {"", kDefaults, {}},
        {"?", kDefaults, {}},
        // Names are exact; the board's words are not, and a name may come percent-encoded.
        {"?BOARD=4x&board=Ultra", kDefaults, {Unknown("BOARD")}},
        {"?%62oard=4X", {bkFourX, 30, 1800, 512}, {}},
        {"?percent=0&stock=2800&cache=512", {bkUltra, 0, 2800, 512}, {}},
        {"?percent=100", {bkUltra, 100, 1800, 512}, {}},
        {"?percent=007&stock=-0", {bkUltra, 7, 1800, 512}, {Number("stock", "-0")}},
        {"&&percent=42&&", {bkUltra, 42, 1800, 512}, {}},
    };
    for (const TAddressCase& c : cases) ExpectReads(c);
}

TEST_P(AddressTest, WhatTheAddressGetsWrongIsIgnoredAndSaidOnceInItsOrder) {
    const TAddressCase cases[] = {
        {"?percent=150&stock=1900&cache=768&board=nforce",
         kDefaults,
         {Number("percent", "150"), Number("stock", "1900"), Number("cache", "768"), Board("nforce")}},
        {"?percent=3.5&stock=%3Cb%3E1800%3C%2Fb%3E&speed=9&cache=" + std::string(500, '9'),
         kDefaults,
         {Number("percent", "3.5"), Number("stock", "<b>1800</b>"), Unknown("speed"),
          Number("cache", std::string(40, '9') + "…")}},
        {"?percent=-1&percent=101&percent=+5&percent= 5&percent=5 ",
         kDefaults,
         {Number("percent", "-1"), Number("percent", "101"), Number("percent", " 5"), Number("percent", " 5"),
          Number("percent", "5 ")}},
        {"?percent=1e1&percent=12345678901&percent=0x1&percent=%D9%A3",
         kDefaults,
         {Number("percent", "1e1"), Number("percent", "12345678901"), Number("percent", "0x1"),
          Number("percent", "\u0663")}},
        {"?percent&board&=1&x", kDefaults, {Number("percent", ""), Board(""), Unknown(""), Unknown("x")}},
        // Names of every script object's prototype are no board and no parameter.
        {"?board=constructor&board=__proto__&__proto__=4x&toString=1",
         kDefaults,
         {Board("constructor"), Board("__proto__"), Unknown("__proto__"), Unknown("toString")}},
        {"??percent=42", kDefaults, {Unknown("?percent")}},
        {"?x+y=1&a=b=c", kDefaults, {Unknown("x y"), Unknown("a")}},
    };
    for (const TAddressCase& c : cases) ExpectReads(c);
}

TEST_P(AddressTest, WhatALinkSaysIsShownNeverObeyed) {
    const TAddressCase cases[] = {
        // A line break in a name stays inside the line that quotes it.
        {"?x%0A%0A%D0%9D%D0%B0%D0%BF%D1%80%D1%8F%D0%B6%D0%B5%D0%BD%D0%B8%D0%B5%201,9%20%D0%92%0A=1",
         kDefaults,
         {Unknown("x␊␊Напряжение 1,9 В␊")}},
        {"?percent=4%E2%80%A82%0D", kDefaults, {Number("percent", "4\uFFFD2␍")}},
        {"?board=%E2%80%AEx4", kDefaults, {Board("\uFFFDx4")}},
        {std::string("?").append(300, 'n').append("=1"), kDefaults, {Unknown(std::string(40, 'n') + "…")}},
        // Bytes that are no UTF-8, and a '%' that encodes nothing.
        {"?board=%FF%C3%28", kDefaults, {Board("\uFFFD\uFFFD(")}},
        {"?percent=%zz&percent=4%&percent=%4",
         kDefaults,
         {Number("percent", "%zz"), Number("percent", "4%"), Number("percent", "%4")}},
    };
    for (const TAddressCase& c : cases) ExpectReads(c);
}

TEST_P(AddressTest, ARepeatedParameterTakesItsLastValidValueAndSaysSoFirst) {
    const TAddressCase cases[] = {
        {"?percent=40&percent=abc&percent=41&percent=101",
         {bkUltra, 41, 1800, 512},
         {Repeated("percent", 4, "41"), Number("percent", "abc"), Number("percent", "101")}},
        {"?stock=2000&stock=2400", {bkUltra, 30, 2400, 512}, {Repeated("stock", 2, "2400")}},
        {"?board=4x&board=ULTRA&board=x&board=4x&board=y",
         {bkFourX, 30, 1800, 512},
         {Repeated("board", 5, "4x"), Board("x"), Board("y")}},
        {"?board=4x&board=ULTRA", kDefaults, {Repeated("board", 2, "ULTRA")}},
        // Nothing valid: nothing is said to be taken.
        {"?percent=abc&percent=200", kDefaults, {Number("percent", "abc"), Number("percent", "200")}},
        // The name that first appeared last says so first; unknown names are not counted.
        {"?stock=2000&x=1&percent=40&x=2&stock=2200&percent=41&cache=1024&cache=1024&cache=1024&cache=1024&"
         "cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&"
         "cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024&cache=1024",
         {bkUltra, 41, 2200, 1024},
         {Repeated("cache", 22, "1024"), Repeated("percent", 2, "41"), Repeated("stock", 2, "2200"),
          Unknown("x"), Unknown("x")}},
    };
    for (const TAddressCase& c : cases) ExpectReads(c);
}

TEST_P(AddressTest, TheLastLanguageRazgHasWinsAndAWrongOneIsSaid) {
    struct TCase {
        std::string_view Search;
        std::optional<TLanguage> Language;
        std::vector<std::string> Lines;
    };
    const TCase cases[] = {
        {"?lang=RU", TLanguage::Ru, {}},
        {"?lang=en", TLanguage::En, {}},
        {"?lang=uk", TLanguage::Uk, {}},
        {"?lang=qaa&percent=31", std::nullopt, {Lang("qaa")}},
        {"?lang=en&lang=qab", TLanguage::En, {Repeated("lang", 2, "en"), Lang("qab")}},
        {"?lang=en&lang=ru", TLanguage::Ru, {Repeated("lang", 2, "ru")}},
        {"?lang=%E2%80%AEen", std::nullopt, {Lang("\uFFFDen")}},
        {"?lang=en-US&lang=", std::nullopt, {Lang("en-US"), Lang("")}},
        {"?percent=42", std::nullopt, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Search);
        const TAddressPresets presets = ReadAddress(c.Search);
        EXPECT_EQ(presets.Language, c.Language);
        EXPECT_EQ(presets.Notice, Notice(c.Lines));
    }
}

TEST_P(AddressTest, AnAddressOver2KBIsIgnoredWhole) {
    // "?percent=42&lang=en" and as many empty pieces after it as make Size characters.
    const auto padded = [](std::size_t Size) {
        std::string search = "?percent=42&lang=en";
        search.resize(Size, '&');
        return search;
    };
    ASSERT_EQ(kAddressLimit, 2048u);
    const TAddressPresets taken = ReadAddress(padded(kAddressLimit));
    EXPECT_EQ(taken.Inputs.Percent, 42);
    EXPECT_EQ(taken.Language, TLanguage::En);
    EXPECT_EQ(taken.Notice, "");
    for (const std::size_t size : {kAddressLimit + 1, std::size_t{100 * 1024}}) {
        SCOPED_TRACE(size);
        const TAddressPresets refused = ReadAddress(padded(size));
        EXPECT_EQ(refused.Inputs.Percent, 30);
        EXPECT_EQ(refused.Language, std::nullopt);
        EXPECT_EQ(refused.Notice, Notice({TooLong()}));
    }
    std::string many = "?";
    for (int i = 0; i < 25000; ++i) many += "x=1&";
    EXPECT_EQ(ReadAddress(many).Notice, Notice({TooLong()}));
}

TEST_P(AddressTest, TheNoticeShowsFiveLinesThenHowManyMore) {
    std::string search = "?";
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
        const std::string name = std::string("p").append(std::to_string(i));
        search.append(name).append("=1&");
        if (i < 5) lines.push_back(Unknown(name));
    }
    lines.push_back(Fill(TText::PageNoticeMore, {{"count", "7"}}));
    EXPECT_EQ(ReadAddress(search).Notice, Notice(lines));
    // Five lines are shown whole.
    EXPECT_EQ(ReadAddress("?a=1&b=1&c=1&d=1&e=1").Notice,
              Notice({Unknown("a"), Unknown("b"), Unknown("c"), Unknown("d"), Unknown("e")}));
}

TEST_P(AddressTest, AnAddressOf2KBIsReadWholeHoweverManyParametersItHas) {
    // 1,024 parameters of one letter, 2,048 bytes with the '?' and the '&'s.
    std::string search = "?";
    std::vector<std::string> lines;
    for (int i = 0; i < 1024; ++i) {
        const std::string letter(1, static_cast<char>('a' + i % 26));
        search.append(i > 0 ? "&" : "").append(letter);
        if (i < 5) lines.push_back(Unknown(letter));
    }
    ASSERT_EQ(search.size(), kAddressLimit);
    lines.push_back(Fill(TText::PageNoticeMore, {{"count", "1019"}}));
    EXPECT_EQ(ReadAddress(search).Notice, Notice(lines));
    EXPECT_EQ(ReadAddress(search + "&").Notice, Notice({TooLong()}));
}

TEST_P(AddressTest, TheLongestNoticeIsShownWhole) {
    // Five lines of the longest kind in this language, each quoting forty characters of four
    // bytes, then as many one-letter parameters as the address has room for.
    std::string value;
    for (int i = 0; i < 41; ++i) value += "\U0001F600";
    const std::string quoted = value.substr(0, 40 * 4) + "…";
    struct TKind {
        std::string Param;
        std::string Line;
    };
    const TKind kinds[] = {
        {value + "=1", Unknown(quoted)},
        {"board=" + value, Board(quoted)},
        {"lang=" + value, Lang(quoted)},
        {"percent=" + value, Number("percent", quoted)},
        {"stock=" + value, Number("stock", quoted)},
        {"cache=" + value, Number("cache", quoted)},
    };
    const TKind& longest =
        *std::max_element(std::begin(kinds), std::end(kinds),
                          [](const TKind& a, const TKind& b) { return a.Line.size() < b.Line.size(); });
    std::string search = "?";
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        search.append(longest.Param).append("&");
        lines.push_back(longest.Line);
    }
    std::size_t more = 0;
    for (; search.size() + 2 <= kAddressLimit; ++more) search.append("x&");
    lines.push_back(Fill(TText::PageNoticeMore, {{"count", std::to_string(more)}}));
    const TAddressPresets presets = ReadAddress(search);
    EXPECT_EQ(presets.Notice, Notice(lines));
    EXPECT_FALSE(presets.Notice.Cut());
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, AddressTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<TLanguage>& info) {
                             return std::string(kLanguageCodes[static_cast<std::size_t>(info.param)]);
                         });

// The Russian notice as razg has always said it, word for word.
TEST(Address, TheRussianNoticeCountsInRussian) {
    const TLanguage before = CurrentLanguage();
    SetLanguage(TLanguage::Ru);
    const std::string notice(ReadAddress("?board=4x&board=ULTRA&board=x&board=4x&board=y&stock=1&stock=2000&"
                                         "stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&"
                                         "stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&"
                                         "stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&stock=2000&"
                                         "stock=2000&stock=2000")
                                 .Notice);
    SetLanguage(before);
    EXPECT_EQ(notice,
              "Не принято из адреса страницы:\n"
              "stock задан 22 раза: действует последнее верное значение, 2000\n"
              "board задан 5 раз: действует последнее верное значение, 4x\n"
              "board=x: ожидалось ultra или 4x\n"
              "board=y: ожидалось ultra или 4x\n"
              "stock=1: ожидалось число от 1800 до 2800 с шагом 200");
}

TEST(Address, TheAddressReadsTheInputsBack) {
    EXPECT_EQ(AddressOf(kDefaults, std::nullopt), "board=ultra&percent=30&stock=1800&cache=512");
    EXPECT_EQ(AddressOf({bkFourX, 43, 1800, 512}, TLanguage::En),
              "board=4x&percent=43&stock=1800&cache=512&lang=en");
    EXPECT_EQ(AddressOf({bkUltra, 0, 2800, 1024}, TLanguage::Ru),
              "board=ultra&percent=0&stock=2800&cache=1024&lang=ru");
    // What it writes, the address reads back as it was, with nothing to say.
    for (const TFormInputs inputs : {TFormInputs{bkFourX, 100, 2200, 1024}, kDefaults}) {
        const TAddressPresets read = ReadAddress(std::string("?").append(AddressOf(inputs, TLanguage::En)));
        EXPECT_EQ(read.Inputs.Board, inputs.Board);
        EXPECT_EQ(read.Inputs.Percent, inputs.Percent);
        EXPECT_EQ(read.Inputs.StockMHz, inputs.StockMHz);
        EXPECT_EQ(read.Inputs.CacheKB, inputs.CacheKB);
        EXPECT_EQ(read.Language, TLanguage::En);
        EXPECT_EQ(read.Notice, "");
    }
}

// The browser's URLSearchParams, byte for byte.
TEST(UrlQuery, TheQueryIsReadAsTheBrowserReadsIt) {
    struct TCase {
        std::string_view Query;
        std::vector<std::pair<std::u32string, std::u32string>> Params;
    };
    const TCase cases[] = {
        {"?a=1&b=2", {{U"a", U"1"}, {U"b", U"2"}}},
        {"a=1", {{U"a", U"1"}}},
        {"??a=1", {{U"?a", U"1"}}},
        {"&&a=1&&&b&", {{U"a", U"1"}, {U"b", U""}}},
        {"=1&a=&a==", {{U"", U"1"}, {U"a", U""}, {U"a", U"="}}},
        {"a=b=c", {{U"a", U"b=c"}}},
        {"x+y=1+2&%2B=%2b", {{U"x y", U"1 2"}, {U"+", U"+"}}},
        {"a=%zz&b=%&c=%4&d=%%41&e=%4g",
         {{U"a", U"%zz"}, {U"b", U"%"}, {U"c", U"%4"}, {U"d", U"%A"}, {U"e", U"%4g"}}},
        {"a=%C3%A9%D0%96&b=%F0%9F%98%80", {{U"a", U"éЖ"}, {U"b", U"\U0001F600"}}},
        {"a=%26%3D%23", {{U"a", U"&=#"}}},
        // Broken UTF-8: a U+FFFD for each piece of a sequence that cannot go on.
        {"a=%FF%C3%28", {{U"a", U"\uFFFD\uFFFD("}}},
        {"a=%C0%AF", {{U"a", U"\uFFFD\uFFFD"}}},
        {"a=%ED%A0%80", {{U"a", U"\uFFFD\uFFFD\uFFFD"}}},
        {"a=%F4%90%80%80", {{U"a", U"\uFFFD\uFFFD\uFFFD\uFFFD"}}},
        {"a=%E2%82", {{U"a", U"\uFFFD"}}},
        {"a=%E2%82x", {{U"a", U"\uFFFDx"}}},
        {"a=%F0%9F%98", {{U"a", U"\uFFFD"}}},
        // A byte order mark is a character like any other here.
        {"a=%EF%BB%BFx", {{U"a", U"\uFEFFx"}}},
        // Bytes that came unencoded are UTF-8 too.
        {"a=\xD0\x96\xFF", {{U"a", U"Ж\uFFFD"}}},
        {"", {}},
        {"?", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Query);
        std::vector<std::pair<std::u32string, std::u32string>> read;
        TQueryReader query(c.Query);
        while (const std::optional<TQueryParam> param = query.Next())
            read.emplace_back(Decoded(param->Name), Decoded(param->Value));
        EXPECT_EQ(read, c.Params);
    }
}

// The reader decodes no more than its room takes, and never a piece of a character.
TEST(UrlQuery, DecodingStopsWhereTheRoomEnds) {
    struct TCase {
        std::string_view Piece;
        std::size_t Room;
        std::u32string Codes;
    };
    const TCase cases[] = {
        {"abc", 2, U"ab"},
        {"abc", 3, U"abc"},
        {"%F0%9F%98%80%F0%9F%98%80%F0%9F%98%80", 2, U"\U0001F600\U0001F600"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1, U"\U0001F600"},
        // A sequence cut short by the room is not read as broken: it is not read at all.
        {"a%E2%82", 1, U"a"},
        {"a%E2%82", 2, U"a\uFFFD"},
        {"x", 0, U""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Piece);
        std::u32string room(c.Room, U'?');
        room.resize(FormDecoded(c.Piece, room));
        EXPECT_EQ(room, c.Codes);
    }
}

TEST(ShownText, WhatCouldChangeTheLineIsReplacedAndALongTextCut) {
    struct TCase {
        std::u32string Text;
        std::string Shown;
    };
    const TCase cases[] = {
        {U"board", "board"},
        {U"Напряжение 1,9 В", "Напряжение 1,9 В"},
        // Controls below U+0020 as their pictures; line breaks too.
        {U"\x00\x01\t\n\r\x1B\x1F"s, "␀␁␉␊␍␛␟"},
        // Any other control, separator or format character as U+FFFD.
        {U"\x7F\x85\x9F", "\uFFFD\uFFFD\uFFFD"},
        {U"a\u2028b\u2029c", "a\uFFFDb\uFFFDc"},
        {U"\u202Ex4\u202C", "\uFFFDx4\uFFFD"},
        {U"\u200B\u200E\u2066\uFEFF\u00AD\u061C", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {U"\U000E0041\U0001D173\U00013439", "\uFFFD\uFFFD\uFFFD"},
        // Spaces and marks that change no line stay.
        {U" \u00A0\u3000e\u0301", " \u00A0\u3000e\u0301"},
        // Cut after 40 code points, whatever their size in bytes.
        {std::u32string(40, U'n'), std::string(40, 'n')},
        {std::u32string(41, U'n'), std::string(40, 'n') + "…"},
        {std::u32string(300, U'Ж'),
         [] {
             std::string cut;
             for (int i = 0; i < 40; ++i) cut += "Ж";
             return cut + "…";
         }()},
        {std::u32string(39, U'n') + U"\n\n", std::string(39, 'n') + "␊…"},
        // Forty characters of four bytes and the cut: the most a quote takes.
        {std::u32string(41, U'\U0001F600'),
         [] {
             std::string cut;
             for (int i = 0; i < 40; ++i) cut += "\U0001F600";
             return cut + "…";
         }()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        const TShownText shown = ShownText(c.Text);
        EXPECT_EQ(shown, c.Shown);
        EXPECT_FALSE(shown.Cut());
    }
}

}  // namespace
