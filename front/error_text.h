// What an error box says of an exception that escaped: its own text, ending with a full
// stop, or the catalogue's "unknown error" for one that carries none. UTF-8.
#pragma once

#include <exception>
#include <string>

[[nodiscard]] std::string ErrorText(std::exception_ptr Error);
