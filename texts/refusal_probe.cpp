// What a program says when it refuses a word, for the tests that start the programs with
// hostile arguments: the reason refusal_text.h makes, the word read from this probe's own
// command line as the programs read theirs, so that it reaches both alike.
//   refusal_probe unknown-option|unexpected-argument|missing-value|lang WORD
#include "refusal_text.h"
#include "system.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    if (arguments.size() != 2) return 2;
    const std::string& kind = arguments[0];
    const std::string& word = arguments[1];
    std::string reason;
    if (kind == "unknown-option")
        reason = UnknownOptionReason(word);
    else if (kind == "unexpected-argument")
        reason = UnexpectedArgumentReason(word);
    else if (kind == "missing-value")
        reason = MissingValueReason(word);
    else if (kind == "lang")
        reason = LanguageReason(word);
    else
        return 2;
    std::printf("%s\n", reason.c_str());
    return 0;
}
