// The page's module has no heap: the page's path through front/ must not allocate. Here that
// path runs natively with every operator new counted: addresses read and written, and the
// presenter's start, steps, board, release and unreal box through a page that keeps nothing.
#include "address.h"
#include "counted_new.h"
#include "presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// A page as the module's: it keeps the inputs it is told, and what it shows only by size.
class TSilentPage final : public TPageView {
public:
    TOverclockInput Shown = kDefaultInputs;
    std::size_t Written = 0;

    TOverclockInput ReadInputs() override { return Shown; }
    bool ShowUnrealBox(std::string_view Message) override {
        Written += Message.size();
        return false;
    }
    void SetMultiplier(std::int32_t Value) override { Written += static_cast<std::size_t>(Value); }
    void SetResult(std::size_t, std::string_view Text) override { Written += Text.size(); }
    void SetSpin(const TInputField& Field, int Value, TArrowsEnabled) override { Shown.*Field.Input = Value; }
    void SetChecked(const TBoardRadio& Radio) override { Shown.Board = Radio.Board; }
    void SetNotice(std::string_view Text) override { Written += Text.size(); }
    void SetAddress(std::string_view Query) override { Written += Query.size(); }
    void SetLanguageLink(TLanguage, std::string_view Query) override { Written += Query.size(); }
};

// Unreal above 40 %, so that a step opens the box.
TOverclockResult UnrealAbove40(const TOverclockInput& Input) {
    if (Input.Percent <= 40) return CalculateOverclock(Input);
    TOverclockResult unreal;
    unreal.Unreal = true;
    return unreal;
}

TEST(PagePath, NeitherTheAddressNorThePresenterAllocates) {
    // Made before counting: the addresses with the most to read, to say and to refuse.
    std::string longest = "?";
    for (int i = 0; longest.size() + 20 <= kAddressLimit; ++i)
        longest.append(i % 3 ? "percent=" : "x%0A%E2%80%AE").append(std::to_string(i)).append("&");
    std::string quoting = "?";
    for (int i = 0; i < 6; ++i) quoting.append("stock=").append(std::string(41 * 4, 'x')).append("&");
    const std::string searches[] = {"",
                                    "?board=4x&percent=42&stock=2200&cache=1024&lang=en",
                                    "?board=4x&board=ULTRA&lang=ru&lang=qaa&percent=41&percent=7",
                                    longest,
                                    quoting,
                                    std::string(kAddressLimit + 1, '&')};
    const std::string_view preferences[] = {"qaa-QM", "en-US"};
    const TLanguage language = CurrentLanguage();

    const long before = allocations.load();
    std::size_t written = 0;
    for (const std::string& search : searches) {
        const TAddressPresets presets = ReadAddress(search);
        written += presets.Notice.View().size() + AddressOf(presets.Inputs, presets.Language).View().size();
        TSilentPage page;
        TFormPresenter presenter(&UnrealAbove40);
        (void)presenter.Open(page, search, preferences);
        presenter.Step(page, "CSpinEdit2", 1, true);
        presenter.Step(page, "CSpinEdit2", 20, true);
        presenter.Release(page);
        presenter.Check(page, "RadioButton2");
        presenter.Step(page, "CSpinEdit3", -1, false);
        written += page.Written;
    }
    const long counted = allocations.load() - before;
    SetLanguage(language);

    EXPECT_EQ(counted, 0);
    EXPECT_GT(written, 0u);
    // The counter itself works.
    const long direct = allocations.load();
    ::operator delete(::operator new(sizeof(int)));  // a direct call cannot be elided
    EXPECT_EQ(allocations.load() - direct, 1);
}

}  // namespace
