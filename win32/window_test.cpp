// The Windows window in the test's own process, driven by the messages the system would send.
#include "boxes.h"
#include "control_table.h"
#include "form.h"
#include "language.h"
#include "table.h"
#include "wide_text.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// UTF-8, so that a window's text compares directly with the narrow literals below and with the
// cells of TableCells.
std::string Shown(HWND window) { return Utf8(WindowText(window)); }

RECT PlaceOf(HWND window, HWND form) {
    RECT rect;
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. The RECT is passed as two POINTs, its top left
    // and bottom right corners, so that one call turns both into coordinates of the form's client
    // area, the ones TControlInfo::Place uses.
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Where each control of Form is, a spin field with its arrows, by name.
using TPlaces = std::vector<std::pair<std::string, RECT>>;
// The entries follow the order of kControls, so index i means the same control in the lists of two
// windows and in kControls itself. The comparison between languages relies on this.
TPlaces PlacesOf(const TForm1& Form) {
    TPlaces places;
    for (const TControlInfo& info : kControls) {
        RECT place = PlaceOf(Form.Control(info.Name), Form.Handle());
        // Control gives a spin field's edit box alone. Its right edge is moved out to that of the
        // arrows, so that a caption running into the arrows counts as an overlap too.
        if (const TCSpinEdit* spin = Form.Spin(info.Name))
            place.right = PlaceOf(spin->Arrows(), Form.Handle()).right;
        places.emplace_back(info.Name, place);
    }
    return places;
}

// A window made in Language for one test; the tests that follow get Russian again.
class TWindowIn {
public:
    // The comma expression sets the language while language_ is being initialised. Members are
    // initialised in the order they are declared, so this happens before form is made; with form
    // declared first, its captions would come from whatever language was set before.
    explicit TWindowIn(TLanguage Language) : language_((SetLanguage(Language), Language)) {
        // With the timer gone, results change only when the test calls Timer1Timer.
        KillTimer(form.Handle(), TForm1::Timer1);
        form.Show(SW_SHOWNOACTIVATE);
    }
    ~TWindowIn() { SetLanguage(TLanguage::Ru); }
    TWindowIn(const TWindowIn&) = delete;
    TWindowIn& operator=(const TWindowIn&) = delete;

private:
    TLanguage language_;  // first: the window is made in it

public:
    TForm1 form{GetModuleHandleW(nullptr)};
};

// "A runs into B" for each two controls that overlap, but the board's buttons inside their
// frame.
std::vector<std::string> RunsInto(const TPlaces& Places) {
    std::vector<std::string> found;
    // Starting j after i compares each pair once and never a control with itself.
    for (std::size_t i = 0; i < Places.size(); ++i)
        for (std::size_t j = i + 1; j < Places.size(); ++j) {
            // The frame encloses the buttons, so pairs with it are left out. The buttons
            // themselves are still compared with each other and with the remaining controls.
            if (Places[i].first == "RadioGroup1" || Places[j].first == "RadioGroup1") continue;
            RECT both;
            // IntersectRect is true only for a shared area that is not empty: a control ending at
            // x = 100 and one starting at x = 100 touch but do not overlap.
            if (IntersectRect(&both, &Places[i].second, &Places[j].second))
                found.push_back(Places[i].first + " runs into " + Places[j].first);
        }
    return found;
}

// Writes a text as the edit box itself would take it, past the field's guard: how a field
// comes to show something other than a number in range.
void ForceText(HWND edit, const wchar_t* text) {
    // GetClassInfoExW gives the procedure registered for the EDIT class, not the one this window
    // has now, so the call below reaches the plain edit box directly. A failed ASSERT_TRUE leaves
    // only this helper; the calling test goes on.
    WNDCLASSEXW edits = {};
    edits.cbSize = sizeof edits;
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &edits));
    CallWindowProcW(edits.lpfnWndProc, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Stands in for the program's boxes from construction to destruction, so no real box opens and
// waits for a click. Tests make it a local: it is uninstalled before the fixture destroys the
// form.
class TRecordingBoxes : public TBoxes {
public:
    TRecordingBoxes() { TBoxes::Install(this); }
    ~TRecordingBoxes() override { TBoxes::Install(nullptr); }
    void ShowMessage(HWND, const std::wstring& Text) override {
        Messages.push_back(Utf8(Text));
        // Runs inside the call that opened the box, so the tick that called ShowMessage is still
        // unfinished. A Timer1Timer called from here is therefore a nested tick, as one would be
        // behind a real modal box.
        if (WhileOpen) WhileOpen();
    }
    void ShowError(HWND, const std::wstring& Text) override { Errors.push_back(Utf8(Text)); }
    void Beep() override { ++Beeps; }

    std::vector<std::string> Messages, Errors;
    int Beeps = 0;
    std::function<void()> WhileOpen;  // what happens behind the box while it is open
};

// In milliseconds. TCSpinEdit::Clock is a plain function pointer and cannot carry state, so the
// time the tests set has to live outside the function.
std::int64_t fakeNow = 0;
std::int64_t FakeClock() { return fakeNow; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        // The test drives the ticks itself.
        KillTimer(form->Handle(), TForm1::Timer1);
        form->Show(SW_SHOWNOACTIVATE);
    }
    // Clock is shared by all spin fields and outlives the fixture, so a test that replaced it must
    // not leave FakeClock to the next one. The old value was taken when the fixture was
    // constructed, before the test body could change it.
    void TearDown() override { TCSpinEdit::Clock = saved; }

    // Sends the key press alone. No message loop translates it, so no WM_CHAR follows, and a test
    // that needs the character sends it with Char.
    void Key(HWND to, WPARAM key) { SendMessageW(to, WM_KEYDOWN, key, 0); }
    void Char(HWND to, wchar_t c) { SendMessageW(to, WM_CHAR, c, 0); }
    // Tab as the user presses it: through the loop's dialog keyboard handling.
    void Tab(bool back = false) {
        // The dialog handling learns the direction from the state of Shift, not from the message,
        // so Shift has to be down while IsDialogMessageW runs and up again afterwards.
        if (back) keybdEvent(VK_SHIFT, true);
        MSG msg = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        IsDialogMessageW(form->Handle(), &msg);
        if (back) keybdEvent(VK_SHIFT, false);
    }
    static void keybdEvent(BYTE key, bool down) {
        BYTE state[256];
        GetKeyboardState(state);
        // The high bit of a key's byte means that it is down. SetKeyboardState changes the table
        // of this thread only; no input is sent to the desktop.
        state[key] = down ? 0x80 : 0;
        SetKeyboardState(state);
    }
    std::string Focused() const {
        const HWND focus = GetFocus();
        for (const TControlInfo& info : kControls)
            if (form->Control(info.Name) == focus) return info.Name;
        return "(elsewhere)";
    }
    POINT ArrowPoint(TCSpinEdit* spin, int direction) {
        RECT client;
        GetClientRect(spin->Arrows(), &client);
        // The middle of the upper half for up, of the lower half for down: with arrows 20 pixels
        // high, y is 5 or 15.
        return {client.right / 2, direction > 0 ? client.bottom / 4 : client.bottom * 3 / 4};
    }
    void Mouse(TCSpinEdit* spin, UINT message, POINT at) {
        // At the release the left button is no longer down, so MK_LBUTTON is left out. Negative
        // coordinates survive MAKELPARAM as 16-bit words: -5 becomes 0xFFFB, which reads as -5
        // again when taken as signed.
        SendMessageW(spin->Arrows(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                     MAKELPARAM(at.x, at.y));
    }

    std::unique_ptr<TForm1> form;
    std::int64_t (*saved)() = TCSpinEdit::Clock;
};

TEST_F(WindowTest, EveryControlIsAtItsStoredPlaceWithItsText) {
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, kForm.ClientWidth);
    EXPECT_EQ(client.bottom, kForm.ClientHeight);
    EXPECT_EQ(WindowText(form->Handle()), Wide(Text(kForm.Caption)));
    const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximise";
    EXPECT_FALSE(style & WS_THICKFRAME) << "fixed size";
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    for (const TControlInfo& info : kControls) {
        SCOPED_TRACE(info.Name);
        const HWND window = form->Control(info.Name);
        ASSERT_TRUE(window);
        RECT place = PlaceOf(window, form->Handle());
        if (TCSpinEdit* spin = form->Spin(info.Name)) {
            const RECT arrows = PlaceOf(spin->Arrows(), form->Handle());
            EXPECT_EQ(arrows.left, place.right) << "the arrows right of the text";
            // The stored place covers the edit box and its arrows together, so the width compared
            // below must reach to the arrows' right edge.
            place.right = arrows.right;
            EXPECT_EQ(WindowText(window), std::to_wstring(info.Value));
        } else {
            EXPECT_EQ(WindowText(window), info.Text ? Wide(Text(*info.Text)) : std::wstring());
        }
        EXPECT_NEAR(place.left, info.Place.Left, 1);
        EXPECT_NEAR(place.top, info.Place.Top, 1);
        EXPECT_NEAR(place.bottom - place.top, info.Place.Height, 1);
        const bool captions = info.Kind == TControlKind::Label || info.Kind == TControlKind::Result;
        // A caption's width follows its text; the others keep theirs.
        if (!captions) {
            EXPECT_NEAR(place.right - place.left, info.Place.Width, 1);
        } else if (info.Kind == TControlKind::Label) {
            // A label is as wide as its text in the font that was found, so its width may differ
            // by a few pixels. A result has no width check: it is still blank here.
            EXPECT_NEAR(place.right - place.left, info.Place.Width, 6);
        }
    }
    EXPECT_EQ(RunsInto(PlacesOf(*form)), std::vector<std::string>{});
}

TEST_F(WindowTest, TheFontIsTheFirstOfTheLayoutsFamiliesAtElevenPixels) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(form->Control("Label3"), WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONTW face = {};
    GetObjectW(font, sizeof face, &face);
    // A negative height asks for the height of the characters without the internal leading; a
    // positive one would mean the whole cell and give smaller letters.
    EXPECT_EQ(face.lfHeight, -11);
    EXPECT_EQ(std::wstring(face.lfFaceName), form->FontFamily());
    const auto& families = LayoutFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), form->FontFamily()), families.end());
}

TEST_F(WindowTest, BeforeTheFirstTickTheResultsAreBlankAndTheFocusIsInTheMultiplier) {
    for (const TShownResult& shown : kTickWrites) {
        // The multiplier is written to a spin field, which shows its starting value from the
        // outset, so it cannot be blank. For the others, an empty text and one made of spaces both
        // count as blank.
        if (shown.Field == TResultField::HttMultiplier) continue;
        EXPECT_EQ(WindowText(form->Control(shown.Control)).find_first_not_of(L' '), std::wstring::npos)
            << shown.Control;
    }
    EXPECT_EQ(Shown(form->CSpinEdit1->Edit()), "3");
    EXPECT_EQ(Focused(), "CSpinEdit1");
}

TEST_F(WindowTest, TabGoesRoundThroughTheInputsAndOnlyTheCheckedBoard) {
    SetFocus(form->CSpinEdit1->Edit());
    std::vector<std::string> order;
    // Five presses make the full round from CSpinEdit1 back to itself. RadioButton2 is absent from
    // the expected order because only the checked button of the group is a Tab stop.
    for (int i = 0; i < 5; ++i) {
        Tab();
        order.push_back(Focused());
        if (HWND focus = GetFocus(); form->Spin(Focused())) {
            DWORD from = 0, to = 0;
            SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(from, 0u);
            EXPECT_EQ(to, DWORD(GetWindowTextLengthW(focus))) << "entered from the keyboard: all selected";
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"CSpinEdit2", "CSpinEdit3", "RadioButton1", "CSpinEdit4",
                                               "CSpinEdit1"}));

    // Checking the other board has to move the group's Tab stop with it, and reaching the button
    // by Tab must not change which one is checked.
    SendMessageW(form->RadioButton2, BM_CLICK, 0, 0);
    SetFocus(form->CSpinEdit3->Edit());
    Tab();
    EXPECT_EQ(Focused(), "RadioButton2");
    EXPECT_EQ(SendMessageW(form->RadioButton1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowTest, UpAndDownStepEachFieldAndStopAtItsEnds) {
    struct TCase {
        TCSpinEdit* Spin;
        std::vector<std::string> Up, Down;
    };
    // The Down list starts where the Up list ended. CSpinEdit3 climbs from 1800 in steps of 200 to
    // 2800, the sixth press changes nothing, and the way down then begins with 2600. CSpinEdit4
    // has just two values, so its second press already stays put.
    const TCase cases[] = {
        {form->CSpinEdit3,
         {"2000", "2200", "2400", "2600", "2800", "2800"},
         {"2600", "2400", "2200", "2000", "1800", "1800"}},
        {form->CSpinEdit4, {"1024", "1024"}, {"512", "512"}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> up, down;
        for (std::size_t i = 0; i < c.Up.size(); ++i) {
            Key(c.Spin->Edit(), VK_UP);
            up.push_back(Shown(c.Spin->Edit()));
        }
        for (std::size_t i = 0; i < c.Down.size(); ++i) {
            Key(c.Spin->Edit(), VK_DOWN);
            down.push_back(Shown(c.Spin->Edit()));
        }
        EXPECT_EQ(up, c.Up);
        EXPECT_EQ(down, c.Down);
    }
    // More presses than the range has room for: 30 + 80 would be 110 and stops at 100, then 100 -
    // 120 would be -20 and stops at 0.
    for (int i = 0; i < 80; ++i) Key(form->CSpinEdit2->Edit(), VK_UP);
    EXPECT_EQ(Shown(form->CSpinEdit2->Edit()), "100");
    for (int i = 0; i < 120; ++i) Key(form->CSpinEdit2->Edit(), VK_DOWN);
    EXPECT_EQ(Shown(form->CSpinEdit2->Edit()), "0");
    Key(form->CSpinEdit2->Edit(), VK_PRIOR);
    EXPECT_EQ(Shown(form->CSpinEdit2->Edit()), "0") << "only Up and Down step";
}

TEST_F(WindowTest, TypingIsRefusedWithABeepAndEditingChangesNothing) {
    TRecordingBoxes boxes;
    const HWND edit = form->CSpinEdit2->Edit();
    // One beep for each of the seven characters. The digit is refused like the letters, and so are
    // Backspace and Enter.
    for (const wchar_t typed : {L'5', L'a', L'\u0436', L' ', L'-', L'\b', L'\r'}) Char(edit, typed);
    EXPECT_EQ(boxes.Beeps, 7);
    EXPECT_EQ(Shown(edit), "30");

    // Delete, paste, cut and undo, from the keys or the menu, do nothing at all.
    Key(edit, VK_DELETE);
    // The characters that Ctrl+V, Ctrl+X and Ctrl+Z arrive as. Unlike the typed ones above they
    // are swallowed without a beep, so the count stays at 7.
    for (const wchar_t control : {L'\x16', L'\x18', L'\x1a'}) Char(edit, control);
    for (const UINT message : {UINT(WM_PASTE), UINT(WM_CUT), UINT(WM_CLEAR), UINT(WM_UNDO), UINT(EM_UNDO)})
        SendMessageW(edit, message, 0, 0);
    EXPECT_EQ(boxes.Beeps, 7);
    EXPECT_EQ(Shown(edit), "30");
}

TEST_F(WindowTest, AWriteFromOutsideIsRefusedAsTypingIs) {
    // What a screen reader's value write or another program's message comes as.
    TRecordingBoxes boxes;
    const HWND edit = form->CSpinEdit2->Edit();
    struct TCase {
        const wchar_t* Text;
        int Beeps;
    };
    // Writing the value already shown is refused as well but makes no sound; the other three beep
    // once, whether the text is a number in range, one out of range or no number.
    for (const TCase c : {TCase{L"77", 1}, TCase{L"150", 1}, TCase{L"abc", 1}, TCase{L"30", 0}}) {
        boxes.Beeps = 0;
        EXPECT_FALSE(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.Text)));
        EXPECT_EQ(Shown(edit), "30");
        EXPECT_EQ(boxes.Beeps, c.Beeps) << Utf8(c.Text);
    }
    boxes.Beeps = 0;
    // EM_REPLACESEL changes text without WM_SETTEXT, so it is a second way in. With everything
    // selected, a write that got through would leave "9".
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"9"));
    EXPECT_EQ(Shown(edit), "30");
    EXPECT_EQ(boxes.Beeps, 1);
    // Nor can another program make the field writable first.
    boxes.Beeps = 0;
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    Char(edit, L'7');
    EXPECT_EQ(Shown(edit), "30");
    EXPECT_EQ(boxes.Beeps, 1);
    // A result is the program's too.
    const HWND result = form->Control("Label17");
    EXPECT_FALSE(SendMessageW(result, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"9999 МГц")));
    SendMessageW(result, EM_SETREADONLY, FALSE, 0);
    EXPECT_TRUE(GetWindowLongW(result, GWL_STYLE) & ES_READONLY);
    EXPECT_NE(Shown(result), "9999 МГц");
}

TEST_F(WindowTest, TextThatIsNoNumberReadsAsTheMinimumAndLeavingClampsTheValue) {
    ForceText(form->CSpinEdit3->Edit(), L"abc");
    // Value is called before the box is looked at: reading the field gives the minimum and is also
    // expected to put it back on the screen.
    EXPECT_EQ(form->CSpinEdit3->Value(), 1800);
    EXPECT_EQ(Shown(form->CSpinEdit3->Edit()), "1800");

    // The clamping happens when the focus leaves, so the field needs the focus first; the SetFocus
    // to CSpinEdit3 is what turns 150 into 100.
    SetFocus(form->CSpinEdit2->Edit());
    ForceText(form->CSpinEdit2->Edit(), L"150");
    SetFocus(form->CSpinEdit3->Edit());
    EXPECT_EQ(Shown(form->CSpinEdit2->Edit()), "100");
}

TEST_F(WindowTest, AHeldArrowStepsAfter400MsThenEvery100AndOnceOnRelease) {
    TCSpinEdit::Clock = &FakeClock;
    fakeNow = 10'000;
    TCSpinEdit* spin = form->CSpinEdit2;
    // Moves the clock, then sends the arrows their timer message, so a step depends on the times
    // given here and not on how fast the test runs.
    const auto tick = [&](std::int64_t at) {
        fakeNow = at;
        SendMessageW(spin->Arrows(), WM_TIMER, 1, 0);
        return Shown(spin->Edit());
    };
    SetFocus(form->CSpinEdit1->Edit());
    Mouse(spin, WM_LBUTTONDOWN, ArrowPoint(spin, 1));
    EXPECT_EQ(Focused(), "CSpinEdit2") << "pressing an arrow takes the focus";
    EXPECT_EQ(Shown(spin->Edit()), "30") << "a press alone does not step";
    EXPECT_EQ(tick(10'399), "30");
    EXPECT_EQ(tick(10'400), "31");
    // The step at 10'400 came 400 ms after the press and the next is due 100 ms later, so a timer
    // message at 10'450 is too early and the one at 10'500 counts.
    EXPECT_EQ(tick(10'450), "31");
    EXPECT_EQ(tick(10'500), "32");
    Mouse(spin, WM_MOUSEMOVE, {-5, -5});
    EXPECT_EQ(tick(10'600), "32") << "off the arrow it waits";
    Mouse(spin, WM_MOUSEMOVE, ArrowPoint(spin, 1));
    EXPECT_EQ(tick(10'700), "33");
    Mouse(spin, WM_LBUTTONUP, ArrowPoint(spin, 1));
    EXPECT_EQ(Shown(spin->Edit()), "34") << "the release over the arrow adds one";
    EXPECT_FALSE(spin->ArrowHeld());

    // The down arrow, released off it: no step.
    Mouse(spin, WM_LBUTTONDOWN, ArrowPoint(spin, -1));
    Mouse(spin, WM_LBUTTONUP, {-5, -5});
    EXPECT_EQ(Shown(spin->Edit()), "34");
    Mouse(spin, WM_LBUTTONDOWN, ArrowPoint(spin, -1));
    Mouse(spin, WM_LBUTTONUP, ArrowPoint(spin, -1));
    EXPECT_EQ(Shown(spin->Edit()), "33");

    // Focus taken away while held: the arrow lets go.
    Mouse(spin, WM_LBUTTONDOWN, ArrowPoint(spin, 1));
    SetFocus(form->CSpinEdit1->Edit());
    EXPECT_FALSE(spin->ArrowHeld());
    // Long past any waiting time, so a repeat still running after the focus was lost would show 34
    // here.
    EXPECT_EQ(tick(20'000), "33");
}

// The tick writes what razg-table prints for the same inputs.
TEST_F(WindowTest, TheTickShowsWhatRazgTableShows) {
    struct TCase {
        bool FourX;
        int Percent, Stock, Cache;
    };
    // Two boards, thirteen percentages and two stock frequencies make 52 cases. The cache follows
    // the percentage, 1024 for an odd one and 512 for an even one, so both sizes occur without
    // doubling the list.
    std::vector<TCase> cases;
    for (const bool fourX : {false, true})
        for (const int percent : {0, 20, 21, 31, 35, 42, 45, 46, 75, 76, 82, 85, 100})
            for (const int stock : {1800, 2800})
                cases.push_back({fourX, percent, stock, percent % 2 ? 1024 : 512});
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.FourX ? "4x " : "Ultra ") << c.Percent << " % " << c.Stock
                                          << " MHz " << c.Cache << " KB");
        SendMessageW(c.FourX ? form->RadioButton2 : form->RadioButton1, BM_CLICK, 0, 0);
        form->CSpinEdit2->SetValue(c.Percent);
        form->CSpinEdit3->SetValue(c.Stock);
        form->CSpinEdit4->SetValue(c.Cache);
        form->Timer1Timer();
        // The expected texts come from the same CalculateOverclock that the tick calls. The test
        // therefore checks that inputs are read from the right controls and that each result
        // reaches its own, not the arithmetic.
        const TTableCells cells = TableCells(
            c.Percent, CalculateOverclock({c.FourX ? bkFourX : bkUltra, c.Percent, c.Stock, c.Cache}));
        for (const TShownResult& shown : kTickWrites)
            EXPECT_EQ(Shown(form->Control(shown.Control)), cells[ColumnOf(shown.Field)]) << shown.Control;
    }
}

TEST_F(WindowTest, TheTickRewritesOnlyWhatChanged) {
    form->Timer1Timer();
    const HWND cpu = form->Control("Label17");
    // A repaint is asked for only by a write: none after a tick with the same inputs.
    ValidateRect(cpu, nullptr);
    form->Timer1Timer();
    EXPECT_FALSE(GetUpdateRect(cpu, nullptr, FALSE));
    // The other half of the check: a tick that wrote nothing at all would pass the lines above.
    // One step takes 30 % to 31 %, and 1800 × 1.31 is 2358.
    form->CSpinEdit2->Step(1);
    form->Timer1Timer();
    EXPECT_EQ(Shown(cpu), "2358 МГц");
}

TEST_F(WindowTest, AnUnrealOverclockResetsToThirtyWithOneBoxWhileTheTicksGoOn) {
    TRecordingBoxes boxes;
    // The field's usual range ends at 100, too low for an unreal overclock, so it is widened for
    // values such as 141 to get in.
    form->CSpinEdit2->SetRange({0, 200, 1});
    form->Timer1Timer();
    form->CSpinEdit2->SetValue(141);
    boxes.WhileOpen = [&] {
        EXPECT_EQ(Shown(form->CSpinEdit2->Edit()), "30") << "reset before the box opens";
        form->CSpinEdit2->SetValue(150);  // unreal again behind the box
        form->Timer1Timer();
        form->Timer1Timer();
        form->CSpinEdit2->SetValue(31);
        form->Timer1Timer();
    };
    form->Timer1Timer();
    EXPECT_EQ(boxes.Messages, std::vector<std::string>{"Unreal Overclock!!!"});
    // Also shows that the first tick, which goes on once the box closes, does not put an older
    // result over the 2358 that a nested tick wrote for 31 %.
    EXPECT_EQ(Shown(form->Control("Label17")), "2358 МГц") << "the ticks behind the box wrote their results";
    // Otherwise the second box would run the same steps again and leave its own values in the
    // field.
    boxes.WhileOpen = nullptr;
    form->CSpinEdit2->SetValue(145);
    form->Timer1Timer();
    EXPECT_EQ(boxes.Messages.size(), 2u) << "a later unreal value opens a box again";
}

TEST_F(WindowTest, AFailingTickShowsOneErrorBoxAndTheTicksGoOn) {
    TRecordingBoxes boxes;
    form->Calculate = [](const TOverclockInput&) -> TOverclockResult {
        throw std::runtime_error("no calculation");
    };
    // Sent as the timer's message rather than by calling Timer1Timer, so that the exception meets
    // the window's own handling. It must be caught there: SendMessageW is no place for it to pass
    // through.
    SendMessageW(form->Handle(), WM_TIMER, TForm1::Timer1, 0);
    // The box adds the full stop; the exception's own text has none.
    EXPECT_EQ(boxes.Errors, std::vector<std::string>{"no calculation."});
    form->Calculate = &CalculateOverclock;
    SendMessageW(form->Handle(), WM_TIMER, TForm1::Timer1, 0);
    EXPECT_EQ(Shown(form->Control("Label17")), "2340 МГц");
    EXPECT_EQ(boxes.Errors.size(), 1u);
}

TEST_F(WindowTest, ResultsCanBeSelectedAndCopied) {
    form->Timer1Timer();
    const HWND cooling = form->Control("Label8");
    // Positions count UTF-16 units, and each Cyrillic letter is one, so 0 to 11 covers the eleven
    // letters of the first word.
    SendMessageW(cooling, EM_SETSEL, 0, 11);
    SendMessageW(cooling, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(form->Handle()));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    // The text is copied into a string at once, because the pointer belongs to the clipboard and
    // is not to be used after the unlocking and closing below.
    const std::wstring copied = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(Utf8(copied), "алюминиевый");
}

TEST_F(WindowTest, ACutOffResultShowsWholeInItsTooltip) {
    const auto tip = [&](const char* name) {
        wchar_t text[256] = {};
        TOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = form->Handle();
        // The tooltip finds a tool by its owner window and id together, and here the id is the
        // control's window. The buffer starts zeroed and the message reports no failure, so a tool
        // without text reads as "".
        tool.uId = reinterpret_cast<UINT_PTR>(form->Control(name));
        tool.lpszText = text;
        SendMessageW(form->Tooltip(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return Utf8(text);
    };
    form->Timer1Timer();
    EXPECT_EQ(tip("Label8"), "") << "the aluminium advice fits";
    form->CSpinEdit2->SetValue(100);
    form->Timer1Timer();
    RECT client;
    GetClientRect(form->Handle(), &client);
    // Makes sure the text really passes the window's edge; without that, the tooltip check below
    // would not be about a cut-off result.
    EXPECT_GT(PlaceOf(form->Control("Label8"), form->Handle()).right, client.right);
    EXPECT_EQ(tip("Label8"), "жидкий азот/кислород/водород/гелий ONLY");
}

TEST_F(WindowTest, ALargerScaleScalesThePlacesAndTheFont) {
    RECT suggested;
    // The suggested rectangle is the window's present one, not an enlarged one, so the client size
    // expected below has to come from the form's own scaling.
    GetWindowRect(form->Handle(), &suggested);
    SendMessageW(form->Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->Dpi(), 144);
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_NEAR(client.right, 929, 1);
    EXPECT_NEAR(client.bottom, 251, 1);
    const RECT place = PlaceOf(form->CSpinEdit3->Edit(), form->Handle());
    EXPECT_NEAR(place.left, 576, 1);
    EXPECT_NEAR(place.top, 60, 1);
    LOGFONTW face = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Control("Label3"), WM_GETFONT, 0, 0)), sizeof face,
               &face);
    // 144 dpi is one and a half times 96: 11 pixels become 16.5, and MulDiv rounds a half away
    // from zero, to 17.
    EXPECT_EQ(face.lfHeight, -17);
}

// In every other language than Russian the captions keep their places and their fields:
// each control stands where the Russian one does, a caption as wide as its text, and none
// runs into another, at 96 dpi and at 144, with the longest results shown.
class WindowInEachLanguage : public ::testing::TestWithParam<TLanguage> {};

// The languages razg offers besides Russian, whose window is the one the form was drawn for:
// the test-only pseudo-language, a third longer on purpose, has a test of its own below.
std::vector<TLanguage> Translations() {
    std::vector<TLanguage> offered;
    for (const TLanguage language : kLanguages)
        if (language != TLanguage::Ru && kLanguageCodes[static_cast<std::size_t>(language)] != "qps")
            offered.push_back(language);
    return offered;
}

TEST_P(WindowInEachLanguage, EveryControlStandsWhereTheRussianDoesAndNoneRunsIntoAnother) {
    TPlaces russian;
    {
        // The inner scope destroys the Russian window before the next is made. Its destructor also
        // sets Russian again, so it has to run before the second window sets the language under
        // test.
        TWindowIn window(TLanguage::Ru);
        russian = PlacesOf(window.form);
    }
    TWindowIn window(GetParam());
    TForm1& form = window.form;
    EXPECT_EQ(WindowText(form.Handle()), Wide(Text(TText::FormForm1WindowTitle, GetParam())));
    EXPECT_EQ(WindowText(form.Control("Label2")), Wide(Text(TText::FormLabel2Text, GetParam())));
    const TPlaces places = PlacesOf(form);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].first);
        const RECT &place = places[i].second, &stood = russian[i].second;
        EXPECT_EQ(place.left, stood.left);
        EXPECT_EQ(place.top, stood.top);
        EXPECT_EQ(place.bottom, stood.bottom);
        // A caption's width follows its text; every other control keeps its size.
        if (kControls[i].Kind != TControlKind::Label && kControls[i].Kind != TControlKind::Result) {
            EXPECT_EQ(place.right, stood.right);
        }
    }
    form.CSpinEdit3->SetValue(2800);
    form.CSpinEdit4->SetValue(1024);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The window may already have the wanted scale, 96 on an ordinary screen; the message is
        // sent only when there is a change to make.
        if (dpi != form.Dpi()) {
            RECT suggested;
            GetWindowRect(form.Handle(), &suggested);
            SendMessageW(form.Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
        }
        for (const int percent : {30, 43, 100}) {
            SCOPED_TRACE(percent);
            form.CSpinEdit2->SetValue(percent);
            form.Timer1Timer();
            EXPECT_EQ(RunsInto(PlacesOf(form)), std::vector<std::string>{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowInEachLanguage, ::testing::ValuesIn(Translations()),
                         [](const ::testing::TestParamInfo<TLanguage>& info) {
                             // The code becomes part of the test's name, which GoogleTest requires
                             // to be unique and made of letters, digits and underscores.
                             return std::string(kLanguageCodes[static_cast<std::size_t>(info.param)]);
                         });

#ifdef RAZG_PSEUDO_LANGUAGE
// In the test-only pseudo-language every text from the catalogue is marked with ⟦ ⟧: a text
// the window shows without the marks was not taken from it. Where a language a third longer
// than English would not fit is listed, not failed.
TEST(WindowInThePseudoLanguage, EveryTextIsTheCataloguesAndTheOverflowsAreListed) {
    TWindowIn window(ChosenLanguage("qps").value());
    TForm1& pseudo = window.form;
    for (const int percent : {30, 100}) {
        pseudo.CSpinEdit2->SetValue(percent);
        pseudo.Timer1Timer();
        std::vector<std::string> unmarked;
        const auto check = [&](const std::string& where, const std::wstring& text) {
            // Plain numbers, such as those in the spin fields, do not come from the catalogue and
            // carry no marks. A figure followed by a unit is not exempt.
            const bool figure =
                std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
            if (!text.empty() && !figure && text.find(L'⟦') == std::wstring::npos)
                unmarked.push_back(where + ": " + Utf8(text));
        };
        check("the title", WindowText(pseudo.Handle()));
        for (const TControlInfo& info : kControls) check(info.Name, WindowText(pseudo.Control(info.Name)));
        EXPECT_EQ(unmarked, std::vector<std::string>{});
        for (const std::string& overflow : RunsInto(PlacesOf(pseudo)))
            std::printf("at %d %%, a third longer: %s\n", percent, overflow.c_str());
    }
}
#endif

TEST_F(WindowTest, ClosingEndsTheLoopWithZero) {
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    MSG msg;
    int code = -1;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    // GetMessageW returns 0 for WM_QUIT and still fills in msg, whose wParam is the exit code. A
    // failure returns -1 and ends the loop too, which the check of msg.message then tells apart.
    code = int(msg.wParam);
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(code, 0);
    // The window is gone before the fixture destroys the form, so TForm1's destructor also has to
    // work after the user has closed the window.
    EXPECT_FALSE(IsWindow(form->Handle()));
}

}  // namespace

namespace {

// What a screen reader hears a field named: the caption before it, through the standard
// controls' own accessibility.
std::string AccessibleName(HWND window) {
    IAccessible* accessible = nullptr;
    // __uuidof, not IID_IAccessible: x86_64's oleacc import library also names that GUID,
    // as a function, and the linker then hands over the address of its import thunk.
    const HRESULT found = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&accessible));
    if (FAILED(found)) {
        char code[16];
        std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(found));
        // The failure comes back as text rather than as an assertion, so the caller's EXPECT_EQ
        // prints the HRESULT beside the name it wanted.
        return std::string("(no accessible object: HRESULT 0x") + code + ")";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // Asks for the name of the object itself, not of one of its numbered children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "(no name)";
    // A control without a name may answer S_FALSE, which SUCCEEDED accepts, with a null string, so
    // the pointer is tested too. The string belongs to the caller, who frees it.
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
        result = Utf8(name);
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

TEST_F(WindowTest, ScreenReadersNameEachFieldByItsCaption) {
    // COM has to be running on this thread before accessible objects are asked for. AccessibleName
    // releases its object before returning, so none is left when CoUninitialize runs.
    CoInitialize(nullptr);
    EXPECT_EQ(AccessibleName(form->CSpinEdit2->Edit()), "Желаемый процент разгона, %");
    EXPECT_EQ(AccessibleName(form->CSpinEdit3->Edit()), "Штатная частота процессора, МГц");
    EXPECT_EQ(AccessibleName(form->CSpinEdit4->Edit()), "Кэш L1");
    EXPECT_EQ(AccessibleName(form->CSpinEdit1->Edit()), "Множитель шины гипертранспорт");
    // A radio button is named by its own text, unlike the spin fields, which have none and take
    // the caption before them.
    EXPECT_EQ(AccessibleName(form->RadioButton1), "nForce3/4 [Ultra]");
    CoUninitialize();
}

}  // namespace
