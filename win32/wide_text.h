// UTF-8, as the calculation writes its texts, to and from the UTF-16 that Windows shows.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide(std::string_view Utf8);
std::string Utf8(std::wstring_view Wide);
