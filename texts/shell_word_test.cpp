#include "shell_word.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(ShellWord, QuotesAsAShellReadsItBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"it's", "'it'\\''s'"},
        {"частота", "'частота'"},
        {"a b;rm", "'a b;rm'"},
        {"3\n0", "$'3\\n0'"},
        {"\x1b[2J", "$'\\e[2J'"},
        {"\t\r\\'", "$'\\t\\r\\\\\\''"},
        {"\xff", "$'\\xff'"},
        {"\xc0\xaf", "$'\\xc0\\xaf'"},           // an overlong '/'
        {"\xed\xa0\x80", "$'\\xed\\xa0\\x80'"},  // a surrogate
        {"\xc2\x85", "$'\\xc2\\x85'"},           // NEL, a C1 control
        {"я\x01", "$'я\\x01'"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(ShellWord(text), quoted);
}

TEST(ShellWord, CutsLongTextByCharactersWithAnEllipsis) {
    EXPECT_EQ(ShellWord(std::string(40, 'x')), "'" + std::string(40, 'x') + "'");
    EXPECT_EQ(ShellWord(std::string(41, 'x')), "'" + std::string(40, 'x') + "'…");
    std::string cyrillic;
    for (int i = 0; i < 45; ++i) cyrillic += "ж";
    std::string kept;
    for (int i = 0; i < 40; ++i) kept += "ж";
    EXPECT_EQ(ShellWord(cyrillic), "'" + kept + "'…");  // no character split
    // A control character past the cut does not change the quoting of what is shown.
    EXPECT_EQ(ShellWord(std::string(40, 'x') + "\n"), "'" + std::string(40, 'x') + "'…");
    EXPECT_EQ(ShellWord(std::string(39, 'x') + "\n!"), "$'" + std::string(39, 'x') + "\\n'…");
}

// Another library's message keeps its words, quotes included, and loses only what a terminal
// would act on.
TEST(ShellWord, AMessageShownIsOneLineOfItsOwnWords) {
    EXPECT_EQ(ShownText("Could not convert: --version = 'x'"), "Could not convert: --version = 'x'");
    EXPECT_EQ(ShownText("a\x1b[2J\r\nb\x7f\xff"), "a\\e[2J\\r\\nb\\x7f\\xff");
    EXPECT_EQ(ShownText(std::string(kShownTextCharacters, 'x') + "yz"),
              std::string(kShownTextCharacters, 'x') + "…");
}
