#include "presenter.h"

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
