/*
 * Sizes a buffer, then trims it to the copied length.
 */
#include "window_text.h"

std::wstring WindowText(HWND Window) {
    // The extra character holds the terminating null.
    std::wstring text(std::size_t(GetWindowTextLengthW(Window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(Window, text.data(), int(text.size()))));
    return text;
}
