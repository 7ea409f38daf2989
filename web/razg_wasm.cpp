// The form's presenter for the offline page. The page's script hands the module its events;
// the module writes what each element is to show through the functions the script gives it
// (the "page" imports), as the windows write into their controls. A text crosses as where it
// starts in this module's memory and its size in bytes, UTF-8; the page's texts for the
// module are put in its room (the export input) first.
#include "arrow_repeat.h"
#include "language.h"
#include "presenter.h"
#include "text_buffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// libc++ 15 and later end what cannot happen (a failed precondition, an exception in a build
// without them) by printing why, which would bring stdio and WASI's files into a module that
// has neither, and that the page instantiates with its own functions alone. Here it stops at
// once, as under libc++ 14: the override libc++ provides for.
#if __has_include(<__verbose_abort>)
#include <__verbose_abort>
_LIBCPP_BEGIN_NAMESPACE_STD
void __libcpp_verbose_abort(char const*, ...) { __builtin_trap(); }
_LIBCPP_END_NAMESPACE_STD
#endif

#define RAZG_IMPORT(name) [[clang::import_module("page"), clang::import_name(#name)]]
extern "C" {
RAZG_IMPORT(text) void PageText(const char* Id, int IdSize, const char* Text, int Size);
RAZG_IMPORT(spin) void PageSpin(const char* Id, int IdSize, int Value, int Arrows);
RAZG_IMPORT(check) void PageCheck(const char* Id, int IdSize);
RAZG_IMPORT(box) void PageBox(const char* Text, int Size);
RAZG_IMPORT(notice) void PageNotice(const char* Text, int Size);
RAZG_IMPORT(address) void PageAddress(const char* Query, int Size);
RAZG_IMPORT(link) void PageLink(int Language, const char* Query, int Size);
}

namespace {

int SizeOf(std::string_view text) { return static_cast<int>(text.size()); }

// The page as the presenter sees it: the inputs are kept here, as a window's controls keep
// theirs, and every write goes on to the page.
class TPage final : public TPageView {
public:
    TOverclockInput ReadInputs() override { return inputs_; }
    bool ShowUnrealBox(std::string_view Message) override {
        PageBox(Message.data(), SizeOf(Message));
        return false;  // open until the page says it closed
    }
    void SetMultiplier(std::int32_t Value) override { Write("CSpinEdit1", DecimalText(Value)); }
    void SetResult(std::size_t Place, std::string_view Text) override {
        Write(kTickWrites[Place].Control, Text);
    }
    void SetSpin(const TInputField& Field, int Value, TArrowsEnabled Arrows) override {
        inputs_.*Field.Input = Value;
        PageSpin(Field.Control.data(), SizeOf(Field.Control), Value,
                 (Arrows.Up ? 1 : 0) | (Arrows.Down ? 2 : 0));
    }
    void SetChecked(const TBoardRadio& Radio) override {
        inputs_.Board = Radio.Board;
        PageCheck(Radio.Control.data(), SizeOf(Radio.Control));
    }
    void SetNotice(std::string_view Text) override { PageNotice(Text.data(), SizeOf(Text)); }
    void SetAddress(std::string_view Query) override { PageAddress(Query.data(), SizeOf(Query)); }
    void SetLanguageLink(TLanguage Language, std::string_view Query) override {
        PageLink(static_cast<int>(Language), Query.data(), SizeOf(Query));
    }

private:
    static void Write(std::string_view Control, std::string_view Text) {
        PageText(Control.data(), SizeOf(Control), Text.data(), SizeOf(Text));
    }
    TOverclockInput inputs_ = kDefaultInputs;
};

// Never destroyed: the module has no end, and a destructor to run at one would bring atexit's
// list, which grows on the heap.
[[clang::no_destroy]] TPage page;
TFormPresenter presenter;
TArrowRepeat held;  // the page's one held button: one pointer holds at most one

// Room for one text from the page: an address one byte past the longest that is read, so that
// a longer one still reads as too long.
std::array<char, kAddressLimit + 1> input;

// The browser's languages, each kept from the room, which the next text takes. A tag's
// language is the part before its first -, _, . or @, which a cut this long leaves as it was;
// a list this long is far past any browser's (and the module's memory, not its file, holds it).
std::array<std::array<char, 32>, 128> preferenceTags;
std::array<std::string_view, preferenceTags.size()> preferences;
std::size_t preferenceCount = 0;

// The text the page put in the room, Size bytes long before it was cut to the room.
std::string_view Input(int Size) {
    return {input.data(), std::min(static_cast<std::size_t>(std::max(Size, 0)), input.size())};
}

}  // namespace

extern "C" {

[[clang::export_name("input")]] char* razg_input() { return input.data(); }
[[clang::export_name("room")]] int razg_room() { return static_cast<int>(input.size()); }

// One of the browser's languages, in its order.
[[clang::export_name("prefer")]] void razg_prefer(int size) {
    if (preferenceCount == preferences.size()) return;
    const std::string_view tag = Input(size).substr(0, preferenceTags[0].size());
    char* kept = preferenceTags[preferenceCount].data();
    preferences[preferenceCount++] = {
        kept, static_cast<std::size_t>(std::copy(tag.begin(), tag.end(), kept) - kept)};
}

// The page's start, from its address's query: its language, the catalogues' order.
[[clang::export_name("open")]] int razg_open(int size) {
    return static_cast<int>(presenter.Open(page, Input(size), {preferences.data(), preferenceCount}));
}

[[clang::export_name("step")]] void razg_step(int control, int steps, int holding) {
    presenter.Step(page, Input(control), steps, holding != 0);
}
[[clang::export_name("release")]] void razg_release() { presenter.Release(page); }
[[clang::export_name("check")]] void razg_check(int control) { presenter.Check(page, Input(control)); }
[[clang::export_name("closed")]] void razg_closed() { presenter.UnrealBoxClosed(); }

// The held button, fed the page's pointer and clock (milliseconds since it loaded). Elapse
// gives the step due by then, +1, -1 or 0; due when to ask next, -1 once nothing is
// held. The click that ends a hold takes its own step, so letting go only cancels.
[[clang::export_name("press")]] void razg_press(int direction, int nowMs) {
    held.Cancel();
    held.Press(direction, nowMs);
}
[[clang::export_name("move")]] void razg_move(int onButton) { held.Move(onButton != 0); }
[[clang::export_name("elapse")]] int razg_elapse(int nowMs) { return held.Elapse(nowMs); }
[[clang::export_name("due")]] int razg_due() { return static_cast<int>(held.NextDueMs().value_or(-1)); }
[[clang::export_name("cancel")]] void razg_cancel() { held.Cancel(); }
}
