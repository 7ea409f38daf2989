/*
 * Puts up the program's message boxes and its beep through one replaceable pointer, which starts
 * out at the system's own boxes.
 */
#include "boxes.h"

#include "system.h"
#include "wide_text.h"

namespace {

class TSystemBoxes final : public TBoxes {
public:
    void ShowMessage(HWND Owner, const std::wstring& Text) override { Show(Owner, Text, MB_OK); }
    void ShowError(HWND Owner, const std::wstring& Text) override { Show(Owner, Text, MB_OK | MB_ICONSTOP); }
    void Beep() override { MessageBeep(MB_OK); }

private:
    static void Show(HWND Owner, const std::wstring& Text, UINT Style) {
        MessageBoxW(Owner, Text.c_str(), ProgramTitle().c_str(), Style | MB_SETFOREGROUND);
    }
};

TSystemBoxes systemBoxes;
TBoxes* current = &systemBoxes;

}  // namespace

TBoxes& TBoxes::Current() { return *current; }

// Boxes is not owned or deleted here, so it must outlive its time as the current one.
void TBoxes::Install(TBoxes* Boxes) { current = Boxes ? Boxes : &systemBoxes; }

std::wstring ProgramTitle() {
    wchar_t path[MAX_PATH] = {};
    // A path too long fills MAX_PATH characters, so size stays within the buffer.
    const DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Wide(ProgramNameOf(Utf8(std::wstring_view(path, size))));
}
