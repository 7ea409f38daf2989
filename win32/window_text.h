// A window's text, as Windows holds it (the program's own windows).
#pragma once

#include <windows.h>

#include <string>

std::wstring WindowText(HWND Window);
