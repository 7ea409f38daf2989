/*
 * Builds an integer field from a read-only edit box and a self-drawn arrows window, both of which
 * find their TCSpinEdit through GWLP_USERDATA. The number is kept nowhere but in the edit's text:
 * Value parses it, SetValue clamps and writes it through Show, and Step joins the two for keys and
 * arrows. Show raises writing_ so that OnEdit lets the field's own write pass and refuses those of
 * others. Mouse and timer messages feed repeat_, which says when to step. RegisterArrowsClass has
 * to run before the first field is made.
 */
#include "cspinedit.h"

#include "boxes.h"
#include "late_bound.h"
#include "spin_rules.h"
#include "wide_text.h"
#include "window_text.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string_view>

namespace {

constexpr wchar_t kArrowsClass[] = L"RazgSpinArrows";
constexpr UINT_PTR kRepeatTimer = 1;

std::int64_t TickClock() {
    // GetTickCount wraps after 49 days; the differences do not.
    static DWORD last = GetTickCount();
    static std::int64_t total = 0;
    const DWORD now = GetTickCount();
    // Unsigned subtraction gives the right difference across the wrap: last 0xFFFFFFF0 and now
    // 0x10 make 0x20, that is 32 ms. This holds while two calls are less than 49 days apart.
    total += static_cast<DWORD>(now - last);
    last = now;
    return total;
}

// Null before the constructor has stored the pointer and after the destructor has cleared it; both
// window procedures then fall back to DefWindowProcW.
TCSpinEdit* FieldOf(HWND window) {
    return reinterpret_cast<TCSpinEdit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The visual styles are there from XP on, but only when the user has them switched on: they
// are asked for at run time, and the classic arrows drawn otherwise.
struct TThemeApi {
    using TOpen = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using TClose = HRESULT(WINAPI*)(HANDLE);
    using TDraw = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    TOpen Open = LateBound<TOpen>(L"uxtheme.dll", "OpenThemeData");
    TClose Close = LateBound<TClose>(L"uxtheme.dll", "CloseThemeData");
    TDraw Draw = LateBound<TDraw>(L"uxtheme.dll", "DrawThemeBackground");
};
// The functions are looked up once, at the first paint. PaintArrows tests each pointer before it
// calls through it.
const TThemeApi& ThemeApi() {
    static const TThemeApi api;
    return api;
}

bool IsTyping(WPARAM character) {
    // Printable characters, Backspace and Enter; the other control characters are commands
    // (copy, select all) or nothing.
    return character >= 0x20 || character == L'\b' || character == L'\r' || character == L'\n';
}

}  // namespace

std::int64_t (*TCSpinEdit::Clock)() = &TickClock;

// Shared by the spin fields and the form's result boxes. It only classifies the message; the
// caller refuses it and chooses the return value and the beep.
bool ChangesEditText(UINT Message, WPARAM WParam) {
    switch (Message) {
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_REPLACESEL:
        case EM_SETREADONLY:  // the way to the others for another program
        case WM_SETTEXT:
            return true;
        // Ctrl with a letter arrives as the letter's place in the alphabet: V is the 22nd, 0x16.
        // Ctrl+C, 0x03, is not listed, so copying goes on working.
        case WM_CHAR:
            return IsTyping(WParam) || WParam == 0x16 /* Ctrl+V */ || WParam == 0x18 /* Ctrl+X */ ||
                   WParam == 0x1A /* Ctrl+Z */;
        default:
            return false;
    }
}

// The class has no CS_DBLCLKS style, so the second of two quick clicks arrives as another
// WM_LBUTTONDOWN and counts as a press. It needs no background brush either, as PaintArrows covers
// the whole client area.
void TCSpinEdit::RegisterArrowsClass(HINSTANCE Instance) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TCSpinEdit::ArrowsProc;
    wc.hInstance = Instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kArrowsClass;
    RegisterClassExW(&wc);
}

// Both windows start with no size; Move places them later. Info.Value is shown as it is given,
// without clamping.
TCSpinEdit::TCSpinEdit(HWND Parent, const TControlInfo& Info, int Id) : range_(Info.Range) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Parent, GWLP_HINSTANCE));
    // The tick writes its value: no edit of its own, yet it looks like an input field.
    DWORD style = WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL | WS_GROUP;
    if (Info.TabOrder >= 0) style |= WS_TABSTOP;
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", std::to_wstring(Info.Value).c_str(), style, 0, 0, 0, 0,
                            Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), instance, nullptr);
    arrows_ = CreateWindowExW(0, kArrowsClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id + 1)), instance, nullptr);
    if (!edit_ || !arrows_) return;  // the form checks every control it made
    // The pointer has to be in place before EditProc is: without it, EditProc would hand the
    // edit's messages to DefWindowProcW, which knows nothing of edit boxes.
    SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(arrows_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCSpinEdit::EditProc)));
}

// Detaches the windows without destroying them, since they are children and go with their parent.
// The edit's own procedure is put back before the pointer is cleared, so that EditProc does not
// run without a field.
TCSpinEdit::~TCSpinEdit() {
    if (edit_ && editProc_) SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc_));
    if (edit_) SetWindowLongPtrW(edit_, GWLP_USERDATA, 0);
    if (arrows_) SetWindowLongPtrW(arrows_, GWLP_USERDATA, 0);
}

std::wstring TCSpinEdit::Text() const { return WindowText(edit_); }

// SetWindowTextW sends WM_SETTEXT before it returns, so writing_ needs to be up for just this
// call. Without it OnEdit would beep and refuse the field's own text.
void TCSpinEdit::Show(const std::wstring& Text) {
    writing_ = true;
    SetWindowTextW(edit_, Text.c_str());
    writing_ = false;
    InvalidateRect(arrows_, nullptr, FALSE);  // their enabled look follows the value
}

// A number outside the range is returned as shown; only text that does not parse is replaced. That
// write is why the method is not const.
int TCSpinEdit::Value() {
    const std::wstring text = Text();
    if (const std::optional<int> shown = ParseSpinText(std::wstring_view(text))) return *shown;
    Show(std::to_wstring(range_.MinValue));
    return range_.MinValue;
}

// The form's tick may write the same number again and again; comparing first spares the repaint
// and keeps the user's selection.
void TCSpinEdit::SetValue(int Value) {
    const std::wstring text = std::to_wstring(ClampSpin(range_, Value));
    if (Text() != text) Show(text);
}

// The arrows are redrawn because their enabled look depends on the range. A number now outside it
// is clamped at the next SetValue or when the edit loses the focus.
void TCSpinEdit::SetRange(const TSpinRange& Range) {
    range_ = Range;
    InvalidateRect(arrows_, nullptr, FALSE);
}

void TCSpinEdit::SelectAllIfFocused() {
    if (GetFocus() == edit_) SendMessageW(edit_, EM_SETSEL, 0, -1);
}

// Releasing the mouse and timer messages may pass 0 for no step; leaving early then keeps the text
// and the selection untouched.
void TCSpinEdit::Step(int Direction) {
    if (Direction == 0) return;
    SetValue(StepSpin(range_, Value(), Direction));
    SelectAllIfFocused();
}

void TCSpinEdit::Move(const RECT& Place) {
    const int height = Place.bottom - Place.top;
    // The arrows take the right part of the field, about as wide as they are tall per arrow.
    const int arrowsWidth = MulDiv(height, 15, 22);
    // The edit ends exactly where the arrows begin. A place 22 pixels high and 80 wide gives the
    // arrows 15 and the edit 65.
    MoveWindow(edit_, Place.left, Place.top, Place.right - Place.left - arrowsWidth, height, TRUE);
    MoveWindow(arrows_, Place.right - arrowsWidth, Place.top, arrowsWidth, height, TRUE);
    // No margin inside the edit beyond its frame: the stored width must hold the widest value.
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
}

LRESULT CALLBACK TCSpinEdit::EditProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    TCSpinEdit* field = FieldOf(Window);
    if (!field) return DefWindowProcW(Window, Message, WParam, LParam);
    return field->OnEdit(Message, WParam, LParam);
}

LRESULT TCSpinEdit::OnEdit(UINT Message, WPARAM WParam, LPARAM LParam) {
    // CallWindowProcW is required here, since the value SetWindowLongPtrW returned may be a handle
    // and not a plain function address.
    const auto byDefault = [&] { return CallWindowProcW(editProc_, edit_, Message, WParam, LParam); };
    if (writing_) return byDefault();
    switch (Message) {
        case WM_GETDLGCODE: {
            // Enter stays in the field, to be refused there like any typing, instead of
            // pressing a default button the window does not have.
            LRESULT code = byDefault();
            // LParam is null when the question is a general one and points to the key's message
            // when it is about that key. With DLGC_WANTMESSAGE set, IsDialogMessageW leaves Enter
            // to the edit, and its WM_CHAR ends in the beep below.
            const MSG* msg = reinterpret_cast<const MSG*>(LParam);
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_KEYDOWN:
            switch (WParam) {
                case VK_UP:
                    Step(1);
                    return 0;
                case VK_DOWN:
                    Step(-1);
                    return 0;
                case VK_PRIOR:
                case VK_NEXT:
                case VK_DELETE:  // with Shift it cuts: nothing either
                    return 0;
                case VK_INSERT:
                    // Only the Shift combination is swallowed; Ctrl+Insert goes on to the edit and
                    // copies.
                    if (GetKeyState(VK_SHIFT) < 0) return 0;  // Shift+Insert pastes
                    break;
                default:
                    break;
            }
            return byDefault();
        case WM_CHAR:
            if (WParam == 0x01) {  // Ctrl+A, which the edit box learnt only in Vista
                SendMessageW(edit_, EM_SETSEL, 0, -1);
                return 0;
            }
            if (IsTyping(WParam)) {
                TBoxes::Current().Beep();
                return 0;
            }
            // Typing has been dealt with above, so what is left here is Ctrl+V, Ctrl+X and Ctrl+Z,
            // dropped without a beep.
            if (ChangesEditText(Message, WParam)) return 0;
            return byDefault();
        case WM_SETTEXT: {
            // From outside: a screen reader's or a script's value. Refused as typing is; a
            // write of what is shown already changes nothing and says nothing.
            const wchar_t* text = reinterpret_cast<const wchar_t*>(LParam);
            if (!(text && Text() == text)) TBoxes::Current().Beep();
            return FALSE;
        }
        case EM_REPLACESEL:
            TBoxes::Current().Beep();
            return 0;
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_SETREADONLY:
            return 0;
        case WM_MOUSEWHEEL:
            return 0;
        case WM_KILLFOCUS: {
            // The edit handles the loss of focus first. Then a held arrow is let go, so that no
            // timer steps a field the user has left, and the text is put in order: Value replaces
            // what is no number, and the clamp brings in a number that SetRange left outside. With
            // 8 shown and a range cut to 0..5, 8 stays until this point and then becomes 5.
            const LRESULT result = byDefault();
            CancelPress();
            const int value = Value();
            if (ClampSpin(range_, value) != value) SetValue(value);
            return result;
        }
        case WM_ENABLE:
            // WParam is zero when the edit is being disabled; a press held at that moment must not
            // go on stepping.
            if (!WParam) CancelPress();
            InvalidateRect(arrows_, nullptr, FALSE);
            return byDefault();
        default:
            return byDefault();
    }
}

int TCSpinEdit::ArrowAt(POINT Point) const {
    RECT client;
    GetClientRect(arrows_, &client);
    if (!PtInRect(&client, Point)) return 0;
    // The split has to match the one in PaintArrows. At a height of 22, rows 0 to 10 are up and 11
    // to 21 are down.
    return Point.y < (client.bottom - client.top) / 2 ? 1 : -1;
}

// Sets the timer anew from repeat_, so it has to follow each Press and Elapse. With a step due at
// 1500 and the clock at 1450 it waits 50 ms; for one overdue it asks for 0, which SetTimer raises
// to its minimum. Setting the same timer id replaces the running timer.
void TCSpinEdit::ScheduleRepeat() {
    if (const std::optional<std::int64_t> due = repeat_.NextDueMs()) {
        const std::int64_t wait = *due - Clock();
        SetTimer(arrows_, kRepeatTimer, UINT(wait > 0 ? wait : 0), nullptr);
    } else {
        KillTimer(arrows_, kRepeatTimer);
    }
}

void TCSpinEdit::CancelPress() {
    if (!repeat_.Held()) return;
    // Cancelled before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which
    // calls this method again, and the check of Held then ends that inner call.
    repeat_.Cancel();
    KillTimer(arrows_, kRepeatTimer);
    if (GetCapture() == arrows_) ReleaseCapture();
    InvalidateRect(arrows_, nullptr, FALSE);
}

LRESULT CALLBACK TCSpinEdit::ArrowsProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    TCSpinEdit* field = FieldOf(Window);
    if (!field) return DefWindowProcW(Window, Message, WParam, LParam);
    return field->OnArrows(Message, WParam, LParam);
}

LRESULT TCSpinEdit::OnArrows(UINT Message, WPARAM WParam, LPARAM LParam) {
    // The coordinates are signed, as a captured mouse may be left of or above the window: 0xFFFB
    // has to become -5, not 65531. Only the mouse messages use them.
    const POINT at = {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
    switch (Message) {
        case WM_LBUTTONDOWN: {
            const int arrow = ArrowAt(at);
            if (arrow == 0 || repeat_.Held() || !IsWindowEnabled(edit_)) return 0;
            // If the focus leaves another spin field, that field clamps its number before this
            // press begins.
            if (GetFocus() != edit_) SetFocus(edit_);
            SetCapture(arrows_);
            // The press alone changes no number; the steps come from Release and Elapse.
            repeat_.Press(arrow, Clock());
            ScheduleRepeat();
            InvalidateRect(arrows_, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (repeat_.Held()) {
                // The look before and after the move is compared, so that sliding about on one
                // arrow causes no repaint.
                const bool sunken = repeat_.Sunken();
                repeat_.Move(ArrowAt(at) == repeat_.Direction());
                if (repeat_.Sunken() != sunken) InvalidateRect(arrows_, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!repeat_.Held()) return 0;
            // Release comes before ReleaseCapture, for the same reason as in CancelPress, and its
            // step is kept until the mouse and the timer are given up.
            const int step = repeat_.Release(ArrowAt(at) == repeat_.Direction());
            KillTimer(arrows_, kRepeatTimer);
            if (GetCapture() == arrows_) ReleaseCapture();
            InvalidateRect(arrows_, nullptr, FALSE);
            Step(step);
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Taken away (a box opened, another window grabbed the mouse): the press ends.
            if (reinterpret_cast<HWND>(LParam) != arrows_) CancelPress();
            return 0;
        case WM_TIMER:
            if (WParam == kRepeatTimer) {
                const int step = repeat_.Elapse(Clock());
                // A Windows timer repeats at its old interval, so without this the first delay
                // would go on between all later steps.
                ScheduleRepeat();
                Step(step);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(arrows_, &paint);
            PaintArrows(dc);
            EndPaint(arrows_, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background as erased: PaintArrows fills both halves, and erasing first
            // would only flicker.
            return 1;
        default:
            return DefWindowProcW(arrows_, Message, WParam, LParam);
    }
}

void TCSpinEdit::PaintArrows(HDC Dc) {
    RECT client;
    GetClientRect(arrows_, &client);
    RECT up = client, down = client;
    up.bottom = down.top = (client.bottom - client.top) / 2;
    // The arrows window itself is not asked: the edit's state decides here, as it does for a press
    // in OnArrows.
    const bool enabled = IsWindowEnabled(edit_) != FALSE;
    const std::wstring text = Text();
    const TArrowsEnabled can = ArrowsEnabled(range_, ParseSpinText(std::wstring_view(text)));
    const TThemeApi& api = ThemeApi();
    // Opened and closed at each paint, so a change of the visual styles shows at the next one.
    // Null, with the styles switched off or uxtheme missing, leads to the classic arrows.
    HANDLE theme = api.Open && api.Draw ? api.Open(arrows_, L"SPIN") : nullptr;
    for (const int arrow : {1, -1}) {
        const RECT& place = arrow > 0 ? up : down;
        const bool allowed = enabled && (arrow > 0 ? can.Up : can.Down);
        const bool pushed = repeat_.Sunken() && repeat_.Direction() == arrow;
        if (theme) {
            // A themed part may be partly transparent, and WM_ERASEBKGND has painted nothing
            // beneath it.
            FillRect(Dc, &place, GetSysColorBrush(COLOR_WINDOW));
            const int part = arrow > 0 ? SPNP_UP : SPNP_DOWN;
            const int state = !allowed ? 4 : pushed ? 3 : 1;  // disabled, pressed, normal
            api.Draw(theme, Dc, part, state, &place, nullptr);
        } else {
            UINT style = DFCS_SCROLLUP;
            if (arrow < 0) style = DFCS_SCROLLDOWN;
            if (!allowed) style |= DFCS_INACTIVE;
            if (pushed) style |= DFCS_PUSHED;
            // DrawFrameControl takes a rectangle it may write to, and place is const.
            RECT copy = place;
            DrawFrameControl(Dc, &copy, DFC_SCROLL, style);
        }
    }
    if (theme && api.Close) api.Close(theme);
}
