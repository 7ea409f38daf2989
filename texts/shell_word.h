// An argument as an error message shows it: one shell word, on one line, never a control
// character, and cut when long, so that whatever was typed or pasted cannot break the line,
// drive the terminal or flood it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters of Text kept before it is cut with "…".
inline constexpr std::size_t kShownCharacters = 40;
// The same for a whole message that another library wrote, quoting what it was given.
inline constexpr std::size_t kShownTextCharacters = 200;

// 'text' in single quotes when it is printable UTF-8; otherwise $'…' with control
// characters and bytes that are not UTF-8 escaped (\n, \t, \e, \x01, \xff, …).
std::string ShellWord(std::string_view Text);

// A message this program did not word (an option library's), on one line whatever it quotes:
// control characters and bytes that are not UTF-8 escaped as ShellWord escapes them, and cut
// with "…" past kShownTextCharacters characters.
std::string ShownText(std::string_view Text);
