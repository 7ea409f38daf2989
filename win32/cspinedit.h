// The integer field with an arrow pair on Windows: a read-only edit box and the arrows
// beside it, drawn and timed here, since the system's own up-down control repeats on
// timings of its own. The rules are the Qt field's (spin_rules.h, arrow_repeat.h).
#pragma once

#include "arrow_repeat.h"
#include "form_info.h"

#include <windows.h>

#include <cstdint>
#include <string>

class TCSpinEdit {
public:
    // The edit gets Id; the arrows Id + 1.
    TCSpinEdit(HWND Parent, const TControlInfo& Info, int Id);
    ~TCSpinEdit();
    TCSpinEdit(const TCSpinEdit&) = delete;
    TCSpinEdit& operator=(const TCSpinEdit&) = delete;

    // The shown text as a number; text that is none is replaced by MinValue, which is then
    // returned.
    int Value();
    // Clamped to the range, then shown; an equal write changes nothing on the screen.
    void SetValue(int Value);
    // As the up (+1) or down (-1) arrow and key do.
    void Step(int Direction);

    // Edit and arrows within Place, in client pixels.
    void Move(const RECT& Place);

    HWND Edit() const { return edit_; }
    HWND Arrows() const { return arrows_; }
    const TSpinRange& Range() const { return range_; }
    // The shown value is left as it is, as the Qt field leaves it.
    void SetRange(const TSpinRange& Range);
    bool ArrowHeld() const { return repeat_.Held(); }

    // Milliseconds of a steady clock; a test may put its own in place.
    static std::int64_t (*Clock)();
    static void RegisterArrowsClass(HINSTANCE Instance);

private:
    static LRESULT CALLBACK EditProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    static LRESULT CALLBACK ArrowsProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT OnEdit(UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT OnArrows(UINT Message, WPARAM WParam, LPARAM LParam);

    std::wstring Text() const;
    void Show(const std::wstring& Text);
    void SelectAllIfFocused();
    // Which arrow a point in the arrows' window is on: +1 up, -1 down, 0 none.
    int ArrowAt(POINT Point) const;
    void ScheduleRepeat();
    void CancelPress();
    void PaintArrows(HDC Dc);

    TSpinRange range_;
    HWND edit_ = nullptr;
    HWND arrows_ = nullptr;
    WNDPROC editProc_ = nullptr;
    bool writing_ = false;
    TArrowRepeat repeat_;
};

// Whether Message, sent to an edit box by any route but the program's own, would change its
// text: typing, pasting, cutting, deleting, undoing, a write through its window text (as
// screen readers and scripts make them), or making it writable.
bool ChangesEditText(UINT Message, WPARAM WParam);
