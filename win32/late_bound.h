// A function of a Windows newer than XP, looked up when the program runs, so that XP still
// loads it: null where the system lacks it.
#pragma once

#include <windows.h>

template <class TFunction>
TFunction LateBound(const wchar_t* Library, const char* Name) {
    const HMODULE module = LoadLibraryW(Library);
    if (!module) return nullptr;
    // Through void*: FARPROC is a function type of its own, which GCC warns about casting.
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, Name)));
}
