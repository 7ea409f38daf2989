// Windows only: UTF-8, as the calculation and the messages are written, to and from the
// UTF-16 that Windows shows.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring Wide(std::string_view Utf8);
std::string Utf8(std::wstring_view Wide);
