// Why a program refuses its command line, the same words in razg, razg.exe and razg-table,
// with the word at fault shown as ShellWord shows it: one line, whatever was typed.
#pragma once

#include <string>
#include <string_view>

// Word looks like an option ("-x", "--bogus=5") that the program does not know.
[[nodiscard]] std::string UnknownOptionReason(std::string_view Word);
// Word is an argument where the program takes none.
[[nodiscard]] std::string UnexpectedArgumentReason(std::string_view Word);
// Option takes a value, and the command line ends without one.
[[nodiscard]] std::string MissingValueReason(std::string_view Option);
// Word, given to --lang, is none of the codes razg has (language.h's ChosenLanguage).
[[nodiscard]] std::string LanguageReason(std::string_view Word);
