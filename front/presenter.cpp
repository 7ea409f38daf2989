#include "presenter.h"

#include "language.h"

namespace {

const TInputField* FieldOf(std::string_view Control) noexcept {
    for (const TInputField& field : kInputFields)
        if (field.Control == Control) return &field;
    return nullptr;
}

const TInputField& PercentField() noexcept {
    for (const TInputField& field : kInputFields)
        if (field.Input == &TOverclockInput::Percent) return field;
    return kInputFields.front();
}

void WriteSpin(TPageView& View, const TInputField& Field, std::int64_t Value) {
    const int held = ClampSpin(Field.Range, Value);
    View.SetSpin(Field.Control, held, ArrowsEnabled(Field.Range, held));
}

}  // namespace

void TPageView::ResetPercent(int Percent) { WriteSpin(*this, PercentField(), Percent); }

bool TFormPresenter::Show(TFormView& View, TCalculate Calculate, bool HoldMultiplier) {
    const TTick tick = RunTick(View.ReadInputs(), Calculate);
    if (tick.Unreal) {
        View.ResetPercent(kUnrealResetPercent);
        if (unrealBoxOpen_) return false;
        unrealBoxOpen_ = true;
        // A box that is closed on return, or that could not open (it threw), leaves the way
        // open for the next; without a try, which the page is built without.
        struct TOpenBox {
            bool& Open;
            bool StaysOpen = false;
            ~TOpenBox() { Open = StaysOpen; }
        } box{unrealBoxOpen_};
        box.StaysOpen = !View.ShowUnrealBox(UnrealMessage());
        return false;
    }
    for (std::size_t place = 0; place < kTickWrites.size(); ++place) {
        const TResultField field = kTickWrites[place].Field;
        if (field == TResultField::HttMultiplier) {
            View.SetMultiplier(HoldMultiplier ? ClampSpin(kMultiplierRange, tick.HttMultiplier)
                                              : tick.HttMultiplier);
            continue;
        }
        if (const std::optional<std::string_view> text = tick.Text(field)) View.SetResult(place, *text);
    }
    return true;
}

void TFormPresenter::Tick(TFormView& View, TCalculate Calculate) { (void)Show(View, Calculate, false); }

void TFormPresenter::Refresh(TPageView& View) {
    if (!Show(View, calculate_, true)) (void)Show(View, calculate_, true);
}

void TFormPresenter::WriteAddress(TPageView& View) {
    const TFormInputs inputs = View.ReadInputs();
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
    const TAddressPresets presets = ReadAddress(Search);
    for (const TInputField& field : kInputFields) WriteSpin(View, field, presets.Inputs.*field.Input);
    for (const TBoardRadio& radio : kBoardRadios)
        if (radio.Board == presets.Inputs.Board) View.SetChecked(radio.Control);
    View.SetNotice(presets.Notice);
    Refresh(View);
    WriteAddress(View);
    return language;
}

void TFormPresenter::Step(TPageView& View, std::string_view Control, int Steps, bool Holding) {
    const TInputField* field = FieldOf(Control);
    if (!field) return;
    WriteSpin(View, *field, StepSpin(field->Range, View.ReadInputs().*field->Input, Steps));
    Refresh(View);
    if (!Holding) WriteAddress(View);
}

void TFormPresenter::Release(TPageView& View) { WriteAddress(View); }

void TFormPresenter::Check(TPageView& View, std::string_view Radio) {
    for (const TBoardRadio& radio : kBoardRadios) {
        if (radio.Control != Radio) continue;
        View.SetChecked(radio.Control);
        Refresh(View);
        WriteAddress(View);
        return;
    }
}
