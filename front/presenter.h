// The form's whole behaviour, apart from any toolkit: what each front end shows for its
// inputs, and when. The windows tick ten times a second through a TFormView of their own
// controls; the page, which has no widgets of its own, is driven by its events through a
// TPageView, and the presenter also decides its inputs, its notice and its address.
#pragma once

#include "address.h"
#include "spin_rules.h"
#include "tick.h"

#include <optional>
#include <span>
#include <string_view>

// What a front end does for a tick.
class TFormView {
public:
    // The inputs as shown.
    [[nodiscard]] virtual TOverclockInput ReadInputs() = 0;
    virtual void ResetPercent(int Percent) = 0;
    // Opens the box that says Message. True when it has been closed on return (a box with
    // a loop of its own, in which the ticks go on); false when it stays open, and the front
    // end then calls TFormPresenter::UnrealBoxClosed once it closes.
    virtual bool ShowUnrealBox(std::string_view Message) = 0;
    virtual void SetMultiplier(std::int32_t Value) = 0;
    // Place is the entry of kTickWrites. A front end repaints only a text that changed.
    virtual void SetResult(std::size_t Place, std::string_view Text) = 0;

protected:
    // Not virtual: no view is deleted through this interface, and a virtual destructor would
    // bring operator delete, and the heap with it, into the page's module.
    ~TFormView() = default;
};

// A front end without widgets that keep their own rules: the presenter holds each field to
// its range and grid, says which of its buttons can move it, and writes the multiplier
// already held to its field's range. ReadInputs gives what SetSpin and SetChecked last wrote.
class TPageView : public TFormView {
public:
    // Field is one of kInputFields, its control Field.Control.
    virtual void SetSpin(const TInputField& Field, int Value, TArrowsEnabled Arrows) = 0;
    // Radio is one of kBoardRadios; the other one is then not checked.
    virtual void SetChecked(const TBoardRadio& Radio) = 0;
    // What the address asked for and did not get, its lines joined by '\n'; empty: no notice.
    virtual void SetNotice(std::string_view Text) = 0;
    // What the address bar is to read, without '?': the inputs on screen.
    virtual void SetAddress(std::string_view Query) = 0;
    // Where the language switch's link to Language leads: this page as it is, in Language.
    virtual void SetLanguageLink(TLanguage Language, std::string_view Query) = 0;

    // The percentage is a field like the others here, and its buttons follow it.
    void ResetPercent(int Percent) final;

protected:
    ~TPageView() = default;
};

class TFormPresenter {
public:
    // Calculate is what the page's events calculate with; a test may put a faulty one there.
    explicit TFormPresenter(TCalculate Calculate = &CalculateOverclock) noexcept : calculate_(Calculate) {}

    // A window's tick: reads the inputs, calculates, and shows through View. An unreal
    // overclock resets the percentage and opens the box unless it is open already; nothing
    // else is written then, and the next tick shows the results.
    void Tick(TFormView& View, TCalculate Calculate);
    void Tick(TFormView& View) { Tick(View, calculate_); }
    void UnrealBoxClosed() noexcept { unrealBoxOpen_ = false; }
    [[nodiscard]] bool UnrealBoxOpen() const noexcept { return unrealBoxOpen_; }

    // The page's start. Its language is the address's last valid lang=, else the first of
    // Preferences (the browser's languages) that razg has, by PreferredLanguage; it becomes
    // the language of the run (SetLanguage) before anything is written, and is returned for
    // the page's own texts. Then the inputs the address presets, the form's defaults for the
    // rest; the notice; the results; and the address and each language's link, which read
    // the inputs on screen from the start.
    TLanguage Open(TPageView& View, std::string_view Search, std::span<const std::string_view> Preferences);
    // Control's field moved by Steps increments on its grid and held to its range, then the
    // results; and the address, unless the field is Holding on (a held button or key), when
    // Release writes it once let go. An unknown control changes nothing.
    void Step(TPageView& View, std::string_view Control, int Steps, bool Holding);
    void Release(TPageView& View);
    // The board of the radio button Radio, then the results and the address.
    void Check(TPageView& View, std::string_view Radio);

private:
    // One calculation shown; false when it was unreal, and only the reset and the box were.
    bool Show(TFormView& View, TCalculate Calculate, bool HoldMultiplier);
    // The page waits for no tick: an unreal result is followed at once by the reset one's.
    void Refresh(TPageView& View);
    void WriteAddress(TPageView& View);

    TCalculate calculate_;
    bool unrealBoxOpen_ = false;
    // The page's lang=, which its address keeps.
    std::optional<TLanguage> chosen_;
};
