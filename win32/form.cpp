/*
 * Builds the main window from the kControls table, lays it out for the screen's scale and keeps
 * its results current by a timer. The constructor registers the class, creates the window and its
 * controls, sizes and places them, and starts the timer last. Each tick goes from WindowProc
 * through OnMessage and OnTick to presenter_, for which the form reads the fields and writes the
 * results. Exceptions met on the way end in HandleException, which shows one box at a time. Table
 * order matters throughout: controls_ has the same order as kControls, and shown_ holds indexes
 * into it.
 */
#include "form.h"

#include "boxes.h"
#include "control_table.h"
#include "error_text.h"
#include "fill_text.h"
#include "late_bound.h"
#include "layout_font.h"
#include "result_text.h"
#include "wide_text.h"
#include "window_place.h"
#include "window_text.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr wchar_t kFormClass[] = L"RazgForm1";
// Used both to create the window and to work out its frame in UseDpi; the two must agree or the
// client area gets the wrong size.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// What Windows 10 added for windows on screens of different scales; XP has none of it, so
// it is looked up at run time.
struct TDpiApi {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    using TAdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    // Both pointers are tested before use, and where one is null an older call does the work.
    TGetDpiForWindow GetDpiForWindow = LateBound<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    TAdjustForDpi AdjustWindowRectExForDpi =
        LateBound<TAdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
};
// Built at the first call and kept, so the lookup happens once.
const TDpiApi& DpiApi() {
    static const TDpiApi api;
    return api;
}

// The scale of the whole screen, for systems that cannot tell it per window. 96, the unscaled
// value, stands in when no device context or no usable number is to be had.
int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Called once per font found. The first is proof enough, and returning 0 ends the enumeration
// there.
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FamilyExists(const std::wstring& family) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the structure was zeroed, so the last place still holds the
    // terminator that copy does not write.
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, &NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// A result is the program's to write: the mouse and the keyboard may select and copy it,
// nothing may change it.
bool writingResult = false;
// The edit class's own procedure, one for all results, since they are all of the class EDIT.
WNDPROC resultEditProc = nullptr;
// Stands before each result's edit box and drops the messages that would change its text, unless
// SetCaption has raised writingResult. Everything else, selecting and copying included, goes on to
// the edit's own procedure.
LRESULT CALLBACK ResultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!writingResult) {
        // The edit box is not relied on to know Ctrl+A; the range 0 to -1 selects the whole text.
        if (message == WM_CHAR && wParam == 0x01) {  // Ctrl+A
            SendMessageW(window, EM_SETSEL, 0, -1);
            return 0;
        }
        // To the sender of WM_SETTEXT, FALSE means that the text was not set.
        if (ChangesEditText(message, wParam)) return message == WM_SETTEXT ? FALSE : 0;
    }
    return CallWindowProcW(resultEditProc, window, message, wParam, lParam);
}

}  // namespace

// The families in order of preference, converted once. The constructor takes the first one
// installed and falls back on the last, so the list must not be empty.
const std::vector<std::wstring>& LayoutFontFamilies() {
    static const std::vector<std::wstring> families = [] {
        std::vector<std::wstring> wide;
        for (const std::string_view family : kLayoutFontFamilies) wide.push_back(Wide(family));
        return wide;
    }();
    return families;
}

TForm1::TForm1(HINSTANCE Instance) {
    // Runs once per process, as a class name can be registered only once for a module. A failure
    // is remembered too: every later form throws as well.
    static const bool registered = [Instance] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        // The spin fields made in CreateControls need this class to exist already.
        TCSpinEdit::RegisterArrowsClass(Instance);
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TForm1::WindowProc;
        wc.hInstance = Instance;
        wc.hIcon =
            static_cast<HICON>(LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        wc.hIconSm =
            static_cast<HICON>(LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        // Windows takes a system colour here as its index plus one, so that colour 0 differs from
        // no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) throw std::runtime_error(std::string(Text(TText::WinErrorClass)));

    for (const std::wstring& family : LayoutFontFamilies())
        if (FamilyExists(family)) {
            fontFamily_ = family;
            break;
        }
    // No listed family is installed: the last is asked for all the same, and the system's font
    // mapper picks something near it.
    if (fontFamily_.empty()) fontFamily_ = LayoutFontFamilies().back();

    // The last argument reaches WindowProc in WM_NCCREATE, which ties the window to this object
    // before the call returns. The size is 0 by 0 here, since UseDpi sets it.
    window_ = CreateWindowExW(0, kFormClass, Wide(Text(kForm.Caption)).c_str(), kFormStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 0, 0, nullptr, nullptr, Instance, this);
    if (!window_)
        throw std::runtime_error(Fill(TText::WinErrorWindow, {{"error", std::to_string(GetLastError())}}));
    CreateControls();
    const TDpiApi& api = DpiApi();
    // Comes after CreateControls, because it hands the font to the controls and lays them out, and
    // before the placing below, which needs the final frame size.
    UseDpi(api.GetDpiForWindow ? int(api.GetDpiForWindow(window_)) : SystemDpi());

    // Placed once, when first shown: centred on the screen it opens on.
    RECT frame;
    GetWindowRect(window_, &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // From edges to a corner and a size: left 1920 and right 3200 become Left 1920 and Width 1280.
    const auto rect = [](const RECT& r) {
        return TScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    const TWindowPlace place = WindowPlace(frame.right - frame.left, frame.bottom - frame.top,
                                           rect(monitor.rcMonitor), rect(monitor.rcWork));
    SetWindowPos(window_, nullptr, place.Left, place.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Ten ticks a second, started once the fields and the shown_ table that a tick uses are in
    // place.
    if (!SetTimer(window_, Timer1, 100, nullptr))
        throw std::runtime_error(std::string(Text(TText::WinErrorTimer)));
    // Show and WM_ACTIVATE give the focus to this control until the user has moved on to another.
    focus_ = CSpinEdit1->Edit();
}

// After the user closes the window, WM_NCDESTROY has set window_ to null and only the font is left
// to delete. Otherwise the link to the form is cut first, so that the messages DestroyWindow sends
// go to the default handling and not to a form being destroyed. The font goes last, when no
// control uses it any more.
TForm1::~TForm1() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
}

void TForm1::Show(int ShowCommand) {
    ShowWindow(window_, ShowCommand);
    UpdateWindow(window_);
    // Needs the window shown first, as a hidden window's controls are no place for the focus.
    SetFocus(focus_);
}

// Creates the windows in table order, all without a size, which Layout gives them later. Then it
// resolves the names that ticks use, so that a name missing from the table fails here and not in a
// tick, and adds a tooltip for each result.
void TForm1::CreateControls() {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    bool afterRadio = false;
    for (std::size_t index = 0; index < kControls.size(); ++index) {
        const TControlInfo& info = kControls[index];
        const int id = ControlId(index);
        // Points into the constant kControls table, so it stays valid however controls_ grows.
        TControl control{&info, nullptr, nullptr};
        const std::wstring text = info.Text ? Wide(Text(*info.Text)) : std::wstring();
        // For a child window the menu argument carries the control's id.
        const HMENU menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
        // Each control starts a group of its own, but for the board's buttons after the
        // first: the arrow keys move between those, and Tab stops at the checked one.
        const DWORD group = info.Kind == TControlKind::Radio && afterRadio ? 0 : WS_GROUP;
        const DWORD tab = info.TabOrder >= 0 ? WS_TABSTOP : 0;
        switch (info.Kind) {
            case TControlKind::Label:
                control.Window =
                    CreateWindowExW(0, L"STATIC", text.c_str(),
                                    WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | group, 0, 0, 0,
                                    0, window_, menuId, instance, nullptr);
                break;
            case TControlKind::Result:
                control.Window = CreateWindowExW(0, L"EDIT", text.c_str(),
                                                 WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL | group,
                                                 0, 0, 0, 0, window_, menuId, instance, nullptr);
                if (control.Window) {
                    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                        control.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ResultProc)));
                    // Kept from the first result; a message may reach ResultProc only when this is
                    // set, as it has nothing else to pass it on to.
                    if (!resultEditProc) resultEditProc = previous;
                }
                break;
            case TControlKind::Spin:
                control.Spin = std::make_unique<TCSpinEdit>(window_, info, id);
                // A spin field counts as created only when both its windows are; the null
                // otherwise leads to the throw below.
                control.Window =
                    control.Spin->Edit() && control.Spin->Arrows() ? control.Spin->Edit() : nullptr;
                break;
            case TControlKind::Radio:
                control.Window = CreateWindowExW(0, L"BUTTON", text.c_str(),
                                                 WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | group | tab, 0,
                                                 0, 0, 0, window_, menuId, instance, nullptr);
                if (control.Window && info.Checked) SendMessageW(control.Window, BM_SETCHECK, BST_CHECKED, 0);
                break;
            case TControlKind::Group:
                control.Window =
                    CreateWindowExW(0, L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX | group,
                                    0, 0, 0, 0, window_, menuId, instance, nullptr);
                break;
        }
        if (!control.Window)
            throw std::runtime_error(Fill(
                TText::WinErrorControl, {{"control", info.Name}, {"error", std::to_string(GetLastError())}}));
        // With a frame, two buttons and a caption in a row, the second button alone gets no
        // WS_GROUP, and the caption's own WS_GROUP closes the buttons' group.
        afterRadio = info.Kind == TControlKind::Radio;
        controls_.push_back(std::move(control));
    }
    KeepCheckedRadioTheTabStop();
    // Where each result goes, found once: the tick runs ten times a second.
    for (std::size_t i = 0; i < kTickWrites.size(); ++i) {
        // Gets no entry in shown_, so SetResult must not be called with this place.
        if (kTickWrites[i].Field == TResultField::HttMultiplier) continue;
        const auto found = std::find_if(controls_.begin(), controls_.end(), [&](const TControl& control) {
            return control.Info->Kind == TControlKind::Result && kTickWrites[i].Control == control.Info->Name;
        });
        if (found == controls_.end())
            throw std::logic_error(Fill(TText::FormErrorControl, {{"control", kTickWrites[i].Control}}));
        // An index from kTickWrites leads to one in controls_: if the third write names the
        // control at position 9, shown_[2] is 9.
        shown_[i] = std::size_t(found - controls_.begin());
    }
    CSpinEdit1 = Spin("CSpinEdit1");
    CSpinEdit2 = Spin("CSpinEdit2");
    CSpinEdit3 = Spin("CSpinEdit3");
    CSpinEdit4 = Spin("CSpinEdit4");
    RadioButton1 = Control("RadioButton1");
    RadioButton2 = Control("RadioButton2");
    // Spin also gives null for a control that exists but is no spin field, so this catches a
    // changed kind as well as a changed name.
    if (!CSpinEdit1 || !CSpinEdit2 || !CSpinEdit3 || !CSpinEdit4 || !RadioButton1 || !RadioButton2)
        throw std::logic_error(
            Fill(TText::FormErrorControl, {{"control", "CSpinEdit1..4, RadioButton1..2"}}));

    // A tooltip that cannot be created is no error: tooltip_ stays null and its users test for
    // that.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    for (const TControl& control : controls_) {
        if (control.Info->Kind != TControlKind::Result || !tooltip_) continue;
        TOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        // The tool is the control's whole window, and the tooltip watches the mouse over it by
        // itself, with no messages to relay.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control.Window);
        // An empty text shows no tip; FitWidth puts the text in when the window cuts it off.
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Run after creation and after each click, since the tab stop has to follow the check mark.
void TForm1::KeepCheckedRadioTheTabStop() {
    // Tab stops at the checked board only; the arrow keys move between the two.
    for (const TControl& control : controls_) {
        if (control.Info->Kind != TControlKind::Radio) continue;
        const bool checked = SendMessageW(control.Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        const LONG style = GetWindowLongW(control.Window, GWL_STYLE);
        SetWindowLongW(control.Window, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

HWND TForm1::Control(std::string_view Name) const {
    for (const TControl& control : controls_)
        if (Name == control.Info->Name) return control.Window;
    return nullptr;
}

// Null when no control has the name or when the one that has it is no spin field. The field stays
// owned by controls_.
TCSpinEdit* TForm1::Spin(std::string_view Name) const {
    for (const TControl& control : controls_)
        if (Name == control.Info->Name) return control.Spin.get();
    return nullptr;
}

// Makes the font for the scale, hands it out, then sizes the window and lays out its controls. The
// window's position is left alone; the callers set it afterwards.
void TForm1::UseDpi(int Dpi) {
    dpi_ = Dpi > 0 ? Dpi : 96;
    const HFONT old = font_;
    // A negative height asks for the height of the characters themselves, without the leading a
    // positive one would include.
    font_ = CreateFontW(-Scaled(kLayoutFontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        fontFamily_.c_str());
    if (!font_) throw std::runtime_error(std::string(Text(TText::WinErrorFont)));
    for (const TControl& control : controls_) {
        SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (control.Spin)
            SendMessageW(control.Spin->Edit(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(600));
    // Controls do not own the font they are given, and the old one may go only now that they all
    // have the new one.
    if (old) DeleteObject(old);

    // The call below moves the edges outwards from the client area, so left and top turn negative
    // and the frame's size is the difference of the edges.
    RECT frame = {0, 0, Scaled(kForm.ClientWidth), Scaled(kForm.ClientHeight)};
    const TDpiApi& api = DpiApi();
    if (api.AdjustWindowRectExForDpi)
        api.AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, UINT(dpi_));
    else
        AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not yet drawn at the new scale, the client area comes out wrong:
    // set it by what the frame really takes.
    RECT client;
    GetClientRect(window_, &client);
    // The client area starts at 0, so right and bottom are its size. If 400 is wanted and 396 came
    // out, the difference is 4 and the frame is made 4 wider; a negative difference narrows it.
    const int wrongWidth = Scaled(kForm.ClientWidth) - client.right,
              wrongHeight = Scaled(kForm.ClientHeight) - client.bottom;
    if (wrongWidth != 0 || wrongHeight != 0)
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + wrongWidth,
                     frame.bottom - frame.top + wrongHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::Layout() {
    for (const TControl& control : controls_) {
        const TFormPlace& place = control.Info->Place;
        // The far edges are scaled as sums, not as a scaled corner plus a scaled size, so that two
        // controls sharing an edge in the model round it to the same pixel.
        const RECT rect = {Scaled(place.Left), Scaled(place.Top), Scaled(place.Left + place.Width),
                           Scaled(place.Top + place.Height)};
        if (control.Spin) {
            control.Spin->Move(rect);
            continue;
        }
        MoveWindow(control.Window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   FALSE);
        // Without margins a result's text begins at the box's left edge, as a caption's does.
        if (control.Info->Kind == TControlKind::Result)
            SendMessageW(control.Window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        // Replaces the model's width for captions and results, and leaves the other kinds as
        // placed.
        FitWidth(control);
    }
}

// Sets the width from the text as measured in the current font, so it has to run after each change
// of font or text. For a result it also brings the tooltip up to date.
void TForm1::FitWidth(const TControl& Control) {
    const TControlKind kind = Control.Info->Kind;
    if (kind != TControlKind::Label && kind != TControlKind::Result) return;
    // A caption's width follows its text, trailing spaces included, as the stored layout
    // expects of every caption.
    const std::wstring text = WindowText(Control.Window);
    const HDC dc = GetDC(Control.Window);
    const HGDIOBJ previous = SelectObject(dc, font_);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    // The font must be out of the device context before that is released, and before UseDpi can
    // delete the font.
    SelectObject(dc, previous);
    ReleaseDC(Control.Window, dc);
    // A renderer may draw a line a few pixels wider than it measures it (wine's draws hinted
    // glyphs at unhinted advances), and an edit box wants room for its caret: a little more
    // keeps the text whole. The stored layout leaves at least that much between controls.
    const int width = size.cx + Scaled(4);
    RECT rect;
    GetWindowRect(Control.Window, &rect);
    // Two points are one rectangle: its corners go from screen to client pixels, which the
    // comparison with the client's edge needs.
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(Control.Window, nullptr, 0, 0, width, Scaled(Control.Info->Place.Height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (kind != TControlKind::Result || !tooltip_) return;
    // The longest advice runs past the window's edge; its tooltip shows it whole.
    RECT client;
    GetClientRect(window_, &client);
    // In a client area 500 wide, a result at 300 that is 250 wide ends at 550, so its tip is the
    // text; at 190 wide it ends at 490 and the tip is emptied.
    const bool cutOff = rect.left + width > client.right;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Control.Window);
    std::wstring tip = cutOff ? text : std::wstring();
    tool.lpszText = tip.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Ticks bring mostly unchanged texts, and leaving those alone avoids flicker and keeps the user's
// selection.
void TForm1::SetCaption(const TControl& Caption, const std::wstring& Text) {
    if (WindowText(Caption.Window) == Text) return;  // nothing to repaint
    // SetWindowTextW sends WM_SETTEXT and returns when it is handled, so the flag is up for just
    // this one write. Without it ResultProc would refuse the text.
    writingResult = true;
    SetWindowTextW(Caption.Window, Text.c_str());
    writingResult = false;
    FitWidth(Caption);
}

void TForm1::Timer1Timer() { presenter_.Tick(*this, Calculate); }

// Reading may also write: a field whose text is no number is set to its minimum by Value.
// CSpinEdit1 is not read, because it shows a result of the tick.
TOverclockInput TForm1::ReadInputs() {
    return TickInput(SendMessageW(RadioButton1, BM_GETCHECK, 0, 0) == BST_CHECKED, CSpinEdit2->Value(),
                     CSpinEdit3->Value(), CSpinEdit4->Value());
}

void TForm1::ResetPercent(int Percent) { CSpinEdit2->SetValue(Percent); }

bool TForm1::ShowUnrealBox(std::string_view Message) {
    // The box's own loop goes on running the ticks behind it, and it is closed on return.
    TBoxes::Current().ShowMessage(window_, Wide(Message));
    return true;
}

// SetValue clamps, so a multiplier outside the field's range is shown as the nearest bound.
void TForm1::SetMultiplier(std::int32_t Value) { CSpinEdit1->SetValue(Value); }

// Place counts in kTickWrites, not in controls_; shown_ translates it.
void TForm1::SetResult(std::size_t Place, std::string_view Text) {
    SetCaption(controls_[shown_[Place]], Wide(Text));
}

// A failure ends this tick alone. The timer runs on, and the next tick tries again.
void TForm1::OnTick() {
    try {
        Timer1Timer();
    } catch (...) {
        HandleException();
    }
}

// To be called from within a catch block, since elsewhere there is no current exception to fetch.
void TForm1::HandleException() {
    const std::exception_ptr error = std::current_exception();
    // One box at a time: the ticks go on behind it and may fail again.
    if (errorPending_) return;
    // ShowError runs a message loop of its own, in which WM_TIMER arrives and can lead back here.
    // With the box open for three seconds, some thirty failing ticks return above without a second
    // box.
    errorPending_ = true;
    TBoxes::Current().ShowError(window_, Wide(ErrorText(error)));
    errorPending_ = false;
}

// Finds the form through the window's user data. Messages sent before WM_NCCREATE or after the
// link is cut have no form and get the default handling.
LRESULT CALLBACK TForm1::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        // Set here because messages sent during creation already reach OnMessage, which uses
        // window_, before CreateWindowExW has returned.
        form->window_ = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(Window, Message, WParam, LParam);
    // The last message a window gets: the form forgets its handle, so that the destructor does not
    // destroy the window a second time.
    if (Message == WM_NCDESTROY) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    // No exception may cross the system's frames: it becomes the error box here.
    try {
        return form->OnMessage(Message, WParam, LParam);
    } catch (...) {
        form->HandleException();
        return 0;
    }
}

LRESULT TForm1::OnMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
        case WM_TIMER:
            if (WParam == Timer1) OnTick();
            return 0;
        // Sent by labels and by read-only edit boxes alike, hence the search for a spin field. The
        // text's background and the returned brush must be the same colour, or the text stands on
        // patches. System colour brushes belong to Windows and are not deleted.
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(WParam);
            const HWND control = reinterpret_cast<HWND>(LParam);
            // A spin field's edit is read-only, yet shows the colour of an input field.
            for (const TControl& c : controls_)
                if (c.Spin && c.Spin->Edit() == control) {
                    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_COMMAND:
            // Enter and Esc come here too, from the keyboard handling: the window has no
            // buttons for them.
            if (HIWORD(WParam) == BN_CLICKED) KeepCheckedRadioTheTabStop();
            return 0;
        case WM_ACTIVATE:
            // The low word alone tells the state, as the high word says whether the window is
            // minimized. On leaving, the focused control is noted; on return it gets the focus
            // back, which the default handling would give to the window itself.
            if (LOWORD(WParam) == WA_INACTIVE) {
                if (const HWND focus = GetFocus(); focus && IsChild(window_, focus)) focus_ = focus;
            } else if (focus_) {
                SetFocus(focus_);
            }
            return 0;
        case WM_DPICHANGED: {
            // Where the system suggests, at the size the new scale gives the client area.
            UseDpi(LOWORD(WParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(LParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            // WM_DESTROY and WM_NCDESTROY are handled within this call, so window_ is null when it
            // returns and must not be used after it.
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            KillTimer(window_, Timer1);
            // Makes the message loop end with exit code 0.
            PostQuitMessage(0);
            return 0;
        case WM_ENDSESSION:
            // Logging off: nothing to save, and the system ends the program right after.
            if (WParam) ExitProcess(0);
            return 0;
        default:
            return DefWindowProcW(window_, Message, WParam, LParam);
    }
}
