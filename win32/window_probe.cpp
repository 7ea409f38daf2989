// For the tests of the real window: finds razg's window among the desktop's and prints what
// it shows, one control a line ("Name<TAB>text"), as another program sees it through the
// controls' own messages. With --end-session it tells the window instead that the user is
// logging off, as Windows does. Exits 1 when there is no such window.
#include "control_table.h"
#include "wide_text.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window) {
    wchar_t text[512] = {};
    // WM_GETTEXT crosses into the other program; GetWindowText would not ask the control.
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    return Utf8(text);
}

}  // namespace

int main(int argc, char** argv) {
    // By its class alone: its title is in the language it speaks.
    const HWND form = FindWindowW(L"RazgForm1", nullptr);
    if (!form) {
        std::fprintf(stderr, "window_probe: no razg window\n");
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "--end-session") {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
        if (!answer) {
            std::fprintf(stderr, "window_probe: the window refused to end the session\n");
            return 1;
        }
        SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
        return 0;
    }
    RECT client;
    GetClientRect(form, &client);
    std::printf("client\t%ldx%ld\n", client.right, client.bottom);
    // By each control's id, not by the order the system keeps the windows in, which a window
    // may change as it opens.
    for (std::size_t index = 0; index < kControls.size(); ++index) {
        const TControlInfo& info = kControls[index];
        const HWND child = GetDlgItem(form, ControlId(index));
        std::string text = child ? TextOf(child) : "(no such control)";
        if (child && info.Kind == TControlKind::Radio)
            text = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "unchecked";
        std::printf("%s\t%s\n", info.Name, text.c_str());
    }
    return 0;
}
