/*
 * Converts between UTF-8 and UTF-16 by calling the Windows function twice, first to measure the
 * result and then to fill a string of that size.
 */
#include "wide_text.h"

#include <windows.h>

std::wstring Wide(std::string_view Utf8) {
    // Windows treats a zero length as an error, so empty text is answered here.
    if (Utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view Wide) {
    if (Wide.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, Wide.data(), int(Wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), int(Wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}
