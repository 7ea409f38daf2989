// An argument as an error message shows it: one shell word, on one line, never a control
// character, and cut when long, so that whatever was typed or pasted cannot break the line,
// drive the terminal or flood it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters of Text kept before it is cut with "…".
inline constexpr std::size_t kShownCharacters = 40;

// 'text' in single quotes when it is printable UTF-8; otherwise $'…' with control
// characters and bytes that are not UTF-8 escaped (\n, \t, \e, \x01, \xff, …).
std::string ShellWord(std::string_view Text);
