// The page's part of the presenter, apart from the windows' tick (presenter.cpp): a program
// links only the objects it calls, and the windows call none of this.
#include "presenter.h"

#include "language.h"

namespace {

// Searches the editable fields only, so a label, a radio button or the multiplier's CSpinEdit1
// gives null, which Step takes as nothing to do.
const TInputField* FieldOf(std::string_view Control) noexcept {
    for (const TInputField& field : kInputFields)
        if (field.Control == Control) return &field;
    return nullptr;
}

// Found by the input it holds, not by its control's name. The fallback is reached only if no entry
// of kInputFields holds Percent.
const TInputField& PercentField() noexcept {
    for (const TInputField& field : kInputFields)
        if (field.Input == &TOverclockInput::Percent) return field;
    return kInputFields.front();
}

// Clamps before working out the arrows, so they match the value shown: with a range of 0 to 100,
// 105 is written as 100 with only the down arrow enabled.
void WriteSpin(TPageView& View, const TInputField& Field, std::int64_t Value) {
    const int held = ClampSpin(Field.Range, Value);
    View.SetSpin(Field, held, ArrowsEnabled(Field.Range, held));
}

}  // namespace

void TPageView::ResetPercent(int Percent) { WriteSpin(*this, PercentField(), Percent); }

void TFormPresenter::Refresh(TPageView& View) {
    // False means that the percentage was just reset, so the second Show reads the reset inputs
    // and calculates again. One retry only: a calculation that is unreal for those too must not
    // loop.
    if (!Show(View, calculate_, true)) (void)Show(View, calculate_, true);
}

void TFormPresenter::WriteAddress(TPageView& View) {
    const TFormInputs inputs = View.ReadInputs();
    // Passes chosen_, not the current language: a language that came from Preferences adds no
    // lang= to the address.
    View.SetAddress(AddressOf(inputs, chosen_));
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<TLanguage>(i);
        View.SetLanguageLink(language, AddressOf(inputs, language));
    }
}

TLanguage TFormPresenter::Open(TPageView& View, std::string_view Search,
                               std::span<const std::string_view> Preferences) {
    // The address may choose the language that its own notice is to be said in.
    chosen_ = ReadAddress(Search).Language;
    const TLanguage language = chosen_ ? *chosen_ : PreferredLanguage(Preferences);
    SetLanguage(language);
    // Read a second time because the notice is worded in the current language, which SetLanguage
    // has only now set.
    const TAddressPresets presets = ReadAddress(Search);
    for (const TInputField& field : kInputFields) WriteSpin(View, field, presets.Inputs.*field.Input);
    for (const TBoardRadio& radio : kBoardRadios)
        if (radio.Board == presets.Inputs.Board) View.SetChecked(radio);
    View.SetNotice(presets.Notice);
    // Has to follow the writes of the inputs, since both the results and the address are made from
    // what View.ReadInputs returns.
    Refresh(View);
    WriteAddress(View);
    return language;
}

void TFormPresenter::Step(TPageView& View, std::string_view Control, int Steps, bool Holding) {
    const TInputField* field = FieldOf(Control);
    if (!field) return;
    // Steps from the value on screen, so a percentage that an unreal result reset is where the
    // next step starts.
    WriteSpin(View, *field, StepSpin(field->Range, View.ReadInputs().*field->Input, Steps));
    Refresh(View);
    if (!Holding) WriteAddress(View);
}

void TFormPresenter::Release(TPageView& View) { WriteAddress(View); }

void TFormPresenter::Check(TPageView& View, std::string_view Radio) {
    for (const TBoardRadio& radio : kBoardRadios) {
        if (radio.Control != Radio) continue;
        View.SetChecked(radio);
        Refresh(View);
        WriteAddress(View);
        return;
    }
}
