// The program's message boxes and its beep, behind one seam: a test puts a recorder in the
// system's place.
#pragma once

#include <windows.h>

#include <string>

class TBoxes {
public:
    virtual ~TBoxes() = default;
    // One OK button, captioned with the program's name, modal to Owner.
    virtual void ShowMessage(HWND Owner, const std::wstring& Text) = 0;
    // The same with the stop icon.
    virtual void ShowError(HWND Owner, const std::wstring& Text) = 0;
    virtual void Beep() = 0;

    static TBoxes& Current();
    // Null puts the system's own boxes back.
    static void Install(TBoxes* Boxes);
};

// The name the program's boxes carry: its file's name without ".exe".
std::wstring ProgramTitle();
