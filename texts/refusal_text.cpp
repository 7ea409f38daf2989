/*
 * Each reason is a catalogue text in the run's language, with the offending word passed through
 * ShellWord before it is filled in.
 */
#include "refusal_text.h"

#include "fill_text.h"
#include "language.h"
#include "shell_word.h"

std::string UnknownOptionReason(std::string_view Word) {
    return Fill(TText::CliUnknownOption, {{"word", ShellWord(Word)}});
}

std::string UnexpectedArgumentReason(std::string_view Word) {
    return Fill(TText::CliUnexpectedArgument, {{"word", ShellWord(Word)}});
}

std::string MissingValueReason(std::string_view Option) {
    return Fill(TText::CliMissingValue, {{"option", ShellWord(Option)}});
}

std::string LanguageReason(std::string_view Word) {
    // TFillValue only views its strings; the temporary from LanguageCodes lives until Fill has
    // returned its own copy.
    return Fill(TText::TableErrorChoice,
                {{"option", "--lang"}, {"choices", LanguageCodes()}, {"word", ShellWord(Word)}});
}
