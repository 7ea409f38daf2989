#include "window_arguments.h"

#include "refusal_text.h"
#include "shell_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A toolkit with one option that takes a value and one that takes none.
std::optional<int> FakeToolkit(std::string_view word) {
    if (word == "-platform" || word == "--platform") return 1;
    if (word == "-reverse") return 0;
    return std::nullopt;
}

TWindowArguments Read(const std::vector<std::string>& arguments) {
    return ReadWindowArguments(arguments, FakeToolkit);
}

TEST(WindowArguments, TakesHelpVersionTheLanguageAndTheToolkitsOptions) {
    struct TCase {
        std::vector<std::string> Arguments;
        bool Help, Version;
        std::optional<TLanguage> Language;
    };
    using enum TLanguage;
    const TCase cases[] = {
        {{}, false, false, std::nullopt},
        {{"--help"}, true, false, std::nullopt},
        {{"-h"}, true, false, std::nullopt},
        {{"-help"}, true, false, std::nullopt},
        {{"/?"}, true, false, std::nullopt},
        {{"--version"}, false, true, std::nullopt},
        {{"-v"}, false, true, std::nullopt},
        {{"--lang", "en"}, false, false, En},
        {{"--lang=EN"}, false, false, En},
        {{"-lang", "ru"}, false, false, Ru},
        {{"--lang", "en", "--lang", "ru"}, false, false, Ru},  // the last one counts
        // The toolkit's option takes its value along, even one that looks like an option.
        {{"-platform", "offscreen", "--lang", "en"}, false, false, En},
        {{"--platform", "--help"}, false, false, std::nullopt},
        {{"-reverse", "-h"}, true, false, std::nullopt},
        {{"--"}, false, false, std::nullopt},
    };
    for (const TCase& c : cases) {
        std::string trace;
        for (const std::string& argument : c.Arguments) trace += argument + " ";
        SCOPED_TRACE(trace);
        const TWindowArguments read = Read(c.Arguments);
        EXPECT_EQ(read.Refusal, "");
        EXPECT_EQ(read.Help, c.Help);
        EXPECT_EQ(read.Version, c.Version);
        EXPECT_EQ(read.Language, c.Language);
    }
}

// Each refusal names the first word at fault, quoted, whatever else the line asks for.
TEST(WindowArguments, RefusesTheFirstWrongWordQuoted) {
    const std::string longWord(100'000, 'x');
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, UnknownOptionReason("--bogus")},
        {{"--help=yes"}, UnknownOptionReason("--help=yes")},
        {{"-hv"}, UnknownOptionReason("-hv")},
        {{"--\x1b[2J"}, UnknownOptionReason("--\x1b[2J")},
        {{"30"}, UnexpectedArgumentReason("30")},
        {{"-"}, UnexpectedArgumentReason("-")},
        {{"3\r\n0"}, UnexpectedArgumentReason("3\r\n0")},
        {{longWord}, UnexpectedArgumentReason(longWord)},
        {{"--", "--help"}, UnexpectedArgumentReason("--help")},
        {{"--help", "file.txt", "--bogus"}, UnexpectedArgumentReason("file.txt")},
        {{"-platform"}, MissingValueReason("-platform")},
        // --lang takes exactly a code: no locale, no tag, not an empty word.
        {{"--lang", "qaa"}, LanguageReason("qaa")},
        {{"--lang", ""}, LanguageReason("")},
        {{"--lang="}, LanguageReason("")},
        {{"--lang"}, LanguageReason("")},
        {{"--lang", "en_GB"}, LanguageReason("en_GB")},
        {{"--lang", "ru-RU"}, LanguageReason("ru-RU")},
        {{"--lang=ru_RU.UTF-8"}, LanguageReason("ru_RU.UTF-8")},
        {{"--lang", "\xff\xfe"}, LanguageReason("\xff\xfe")},
        {{"--lang", "en", "--lang", "qab"}, LanguageReason("qab")},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(ShellWord(arguments.front()));
        EXPECT_EQ(Read(arguments).Refusal, reason);
    }
    // Without a toolkit its options are no options at all.
    EXPECT_EQ(ReadWindowArguments(std::vector<std::string>{"-platform", "offscreen"}).Refusal,
              UnknownOptionReason("-platform"));
}

// What a refusal shows of a hostile word: the word quoted as one line, cut when long.
TEST(WindowArguments, ARefusalIsOneShortLineWhateverTheWord) {
    for (const std::string& word :
         {std::string("\x1b]0;title\x07"), std::string("a\nb"), std::string(100'000, '\n'),
          std::string("\xc2\x9b"
                      "31m")}) {
        const std::string refusal = Read({word}).Refusal;
        EXPECT_EQ(refusal, UnexpectedArgumentReason(word));
        EXPECT_NE(refusal.find(ShellWord(word)), std::string::npos);
        EXPECT_TRUE(std::none_of(refusal.begin(), refusal.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        })) << refusal;
        EXPECT_EQ(refusal.find("\xc2\x9b"), std::string::npos);
        EXPECT_LT(refusal.size(), 200u);
    }
}

}  // namespace
