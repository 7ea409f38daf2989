// The page's behaviour as the presenter runs it, on a page that records what it was told in
// order: its start, its steps and its board, the address it keeps, and the unreal box.
#include "presenter.h"

#include "fill_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A page: the inputs it was last told to show, and a log of every write.
class TRecordingPage : public TPageView {
public:
    // Open writes all four inputs before the presenter first reads them, so the starting values
    // here never reach a result.
    TOverclockInput Shown{};
    std::vector<std::string> Log;

    TOverclockInput ReadInputs() override { return Shown; }
    // Logs the message and returns false, so the presenter counts the box as open until a test
    // calls UnrealBoxClosed.
    bool ShowUnrealBox(std::string_view Message) override {
        Log.push_back("box " + std::string(Message));
        return false;  // the page's box stays open until it is closed
    }
    void SetMultiplier(std::int32_t Value) override { Log.push_back("CSpinEdit1 " + std::to_string(Value)); }
    void SetResult(std::size_t Place, std::string_view Text) override {
        Log.push_back(std::string(kTickWrites.at(Place).Control) + " " + std::string(Text));
    }
    // Updates Shown as well as the log, because the presenter reads its inputs back through
    // ReadInputs. The percentage's reset also arrives here, through TPageView::ResetPercent, and
    // so is logged like a step.
    void SetSpin(const TInputField& Field, int Value, TArrowsEnabled Arrows) override {
        Shown.*Field.Input = Value;
        // The marks tell which arrows are enabled: "CSpinEdit3 1800 +" is a field at its lower
        // limit, "CSpinEdit2 30 - +" one that can go both ways.
        Log.push_back(std::string(Field.Control) + " " + std::to_string(Value) + (Arrows.Down ? " -" : "") +
                      (Arrows.Up ? " +" : ""));
    }
    void SetChecked(const TBoardRadio& Radio) override {
        Shown.Board = Radio.Board;
        Log.push_back("checked " + std::string(Radio.Control));
    }
    void SetNotice(std::string_view Text) override { Log.push_back("notice " + std::string(Text)); }
    void SetAddress(std::string_view Query) override { Log.push_back("address " + std::string(Query)); }
    void SetLanguageLink(TLanguage Language, std::string_view Query) override {
        Log.push_back("link " + std::string(kLanguageCodes[static_cast<std::size_t>(Language)]) + " " +
                      std::string(Query));
    }

    // Where the first entry that starts with Prefix was written; the log's size if none was.
    [[nodiscard]] std::size_t First(std::string_view Prefix) const {
        // Callers pass the index to Log.at, so an entry that was never written throws and fails
        // the test instead of reading past the end.
        return static_cast<std::size_t>(
            std::find_if(Log.begin(), Log.end(),
                         [&](const std::string& line) { return line.starts_with(Prefix); }) -
            Log.begin());
    }
    // Callers end Prefix with a space, so that a control's name does not also match a longer name
    // that begins with it.
    [[nodiscard]] std::size_t Count(std::string_view Prefix) const {
        return static_cast<std::size_t>(std::count_if(
            Log.begin(), Log.end(), [&](const std::string& line) { return line.starts_with(Prefix); }));
    }
};

// The ten writes of the results for Inputs, in the order the page gets them.
std::vector<std::string> Results(const TOverclockInput& Inputs) {
    // Runs the same tick as the presenter, so the tests compare which texts are written and in
    // what order, not the arithmetic. The texts are in the current language: call this after Open,
    // which sets it.
    const TTick tick = RunTick(Inputs);
    std::vector<std::string> lines;
    for (const TShownResult& shown : kTickWrites) {
        // The multiplier is taken as computed, without the clamp that the page applies, so the two
        // agree only while it lies within the field's range.
        if (shown.Field == TResultField::HttMultiplier)
            lines.push_back("CSpinEdit1 " + std::to_string(tick.HttMultiplier));
        else if (const auto text = tick.Text(shown.Field))
            lines.push_back(std::string(shown.Control) + " " + std::string(*text));
    }
    return lines;
}

// The lines that one WriteAddress logs: the address, then the links. Query comes without lang=,
// since each link adds its own: "percent=30" gives "link en percent=30&lang=en" for English.
std::vector<std::string> Address(std::string_view Query, std::string_view Chosen = "") {
    std::vector<std::string> lines = {"address " + std::string(Query) + std::string(Chosen)};
    // The language switch: one link a language the build has, in its order.
    for (const std::string_view code : kLanguageCodes)
        lines.push_back("link " + std::string(code) + " " + std::string(Query) +
                        "&lang=" + std::string(code));
    return lines;
}

// Chains the groups in the order given, so that a test can compare the whole log at once and so
// catch a missing, extra or misplaced write.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> Pieces) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& piece : Pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// Leaves the run's language as it found it: Open sets it.
class PagePresenter : public ::testing::Test {
protected:
    void TearDown() override { SetLanguage(before_); }

private:
    // GoogleTest builds a new fixture for each test, so this is read before the test's body can
    // call Open.
    TLanguage before_ = CurrentLanguage();
};

// With no address and no preferences the page opens in Russian. The empty notice is written all
// the same, and the stock and cache fields start at their lower limits, hence only "+".
TEST_F(PagePresenter, ItOpensWithTheFormsDefaultsThenTheResultsThenTheAddress) {
    TRecordingPage page;
    TFormPresenter presenter;
    EXPECT_EQ(presenter.Open(page, "", {}), TLanguage::Ru);
    // Built after Open on purpose: Results needs the language that Open has set.
    const std::vector<std::string> expected = Joined({
        {"CSpinEdit2 30 - +", "CSpinEdit3 1800 +", "CSpinEdit4 512 +", "checked RadioButton1", "notice "},
        Results({bkUltra, 30, 1800, 512}),
        Address("board=ultra&percent=30&stock=1800&cache=512"),
    });
    EXPECT_EQ(page.Log, expected);
}

TEST_F(PagePresenter, TheAddressPresetsTheInputsAndIsWrittenAtOnceFromWhatIsShown) {
    struct TCase {
        std::string Search;
        std::vector<std::string> Inputs;
        TOverclockInput Shown;
        std::string_view Address;
    };
    // The expected arrows show the limits: a percentage of 0 can only go up, a stock of 2800 and a
    // cache of 1024 only down. A value out of range is dropped, not clamped: percent=150 leaves
    // the default 30, not 100. The last search is longer than the address limit, so nothing in it
    // is used.
    const TCase cases[] = {
        {"?board=4x&percent=42&stock=2200&cache=1024",
         {"CSpinEdit2 42 - +", "CSpinEdit3 2200 - +", "CSpinEdit4 1024 -", "checked RadioButton2"},
         {bkFourX, 42, 2200, 1024},
         "board=4x&percent=42&stock=2200&cache=1024"},
        // What the address gets wrong stays out of the address bar from the start.
        {"?percent=150&speed=9&board=ULTRA&cache=1024&stock=%0A",
         {"CSpinEdit2 30 - +", "CSpinEdit3 1800 +", "CSpinEdit4 1024 -", "checked RadioButton1"},
         {bkUltra, 30, 1800, 1024},
         "board=ultra&percent=30&stock=1800&cache=1024"},
        {"?percent=0&stock=2800",
         {"CSpinEdit2 0 +", "CSpinEdit3 2800 -", "CSpinEdit4 512 +", "checked RadioButton1"},
         {bkUltra, 0, 2800, 512},
         "board=ultra&percent=0&stock=2800&cache=512"},
        {"?" + std::string(3000, 'x'),
         {"CSpinEdit2 30 - +", "CSpinEdit3 1800 +", "CSpinEdit4 512 +", "checked RadioButton1"},
         {bkUltra, 30, 1800, 512},
         "board=ultra&percent=30&stock=1800&cache=512"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Search.substr(0, 60));
        TRecordingPage page;
        TFormPresenter presenter;
        (void)presenter.Open(page, c.Search, {});
        // ReadAddress is called here after Open, so the expected notice is in the page's language.
        // This checks that the presenter passes the notice on unaltered; its wording is not tested
        // here.
        const std::vector<std::string> expected = Joined({
            c.Inputs,
            {"notice " + std::string(ReadAddress(c.Search).Notice)},
            Results(c.Shown),
            Address(c.Address),
        });
        EXPECT_EQ(page.Log, expected);
    }
}

// Each case checks the language Open picks, that the notice and a result are said in it, and that
// the address keeps lang= only when the address itself chose the language.
TEST_F(PagePresenter, TheLanguageIsTheAddresssElseTheBrowsersAndTheNoticeSpeaksIt) {
    struct TCase {
        std::string Search;
        std::vector<std::string_view> Preferences;
        TLanguage Language;
        std::string_view Kept;  // what the address keeps of lang=
    };
    // An empty list of preferences gives Russian, but a list with no known language gives English.
    // Unknown entries are passed over, so "qaa-QM", "ru", "en" gives Russian. In the address the
    // last valid lang= wins: en, ru, qab gives ru. With only an invalid one the preferences
    // decide, and the address keeps no lang=.
    const TCase cases[] = {
        {"", {}, TLanguage::Ru, ""},
        {"", {"en-US", "en"}, TLanguage::En, ""},
        {"", {"ru-RU", "ru"}, TLanguage::Ru, ""},
        {"", {"qaa-QM", "qaa"}, TLanguage::En, ""},
        {"", {"qaa-QM", "ru", "en"}, TLanguage::Ru, ""},
        {"", {"uk"}, TLanguage::Uk, ""},
        {"", {"uk", "en"}, TLanguage::Uk, ""},
        {"", {"qaa", "uk-UA", "en-GB"}, TLanguage::Uk, ""},
        {"?lang=RU", {"en-US"}, TLanguage::Ru, "&lang=ru"},
        {"?lang=en&lang=ru&lang=qab", {"en-US"}, TLanguage::Ru, "&lang=ru"},
        {"?lang=qaa&percent=31", {"en-US"}, TLanguage::En, ""},
        {"?lang=uk", {"ru"}, TLanguage::Uk, "&lang=uk"},
        {"?lang=en&percent=150", {"ru"}, TLanguage::En, "&lang=en"},
        // Over 2 KB not even its language is read.
        {"?lang=en&" + std::string(3000, '&'), {"ru"}, TLanguage::Ru, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Search.substr(0, 40));
        // Starts from a language other than the expected one, so that a case cannot pass on what
        // the case before it left behind.
        SetLanguage(c.Language == TLanguage::Ru ? TLanguage::En : TLanguage::Ru);
        TRecordingPage page;
        TFormPresenter presenter;
        EXPECT_EQ(presenter.Open(page, c.Search, c.Preferences), c.Language);
        EXPECT_EQ(CurrentLanguage(), c.Language);
        // Said in the page's language, as the results are.
        const std::string notice(ReadAddress(c.Search).Notice);
        EXPECT_EQ(page.Log.at(page.First("notice ")), "notice " + notice);
        // Index 8 is the ninth line of Results, the one for Label8, so this depends on the order
        // of kTickWrites.
        EXPECT_EQ(page.Log.at(page.First("Label8 ")), Results(page.Shown).at(8));
        // With nullopt AddressOf adds no lang=, so c.Kept alone accounts for what the address says
        // of the language.
        const std::string shown(AddressOf(page.Shown, std::nullopt));
        EXPECT_EQ(page.Log.at(page.First("address ")), "address " + shown + std::string(c.Kept));
    }
    // The notice of a wrong language, in English, as the browser asked for.
    TRecordingPage page;
    // The loop's last case left Russian as the current language, so the English expected here has
    // to come from the preferences given to Open.
    TFormPresenter presenter;
    (void)presenter.Open(page, "?lang=qaa&percent=31", std::vector<std::string_view>{"en-US"});
    // Joined with ", " in the order of kLanguageCodes, so the expected notice follows when a
    // language is added.
    std::string codes;  // every language the build has
    for (const std::string_view code : kLanguageCodes) codes.append(codes.empty() ? "" : ", ").append(code);
    EXPECT_EQ(page.Log.at(page.First("notice ")),
              "notice " + std::string(Text(TText::PageNoticeHead, TLanguage::En)) + "\n" +
                  Fill(TText::PageNoticeLang, {{"value", "qaa"}, {"codes", codes}}));
    // A refused lang= does not take the rest of the address with it: percent=31 still applies.
    EXPECT_EQ(page.Shown.Percent, 31);
}

TEST_F(PagePresenter, AStepMovesTheFieldOnItsGridThenShowsAndRemembersIt) {
    struct TCase {
        std::string_view Control;
        int Steps;
        std::string_view Spin;
        TOverclockInput Shown;
    };
    // Each case starts from the defaults 30, 1800 and 512. 35 steps down from 30 would be -5 and
    // stop at 0; 75 up would be 105 and stop at 100. Two steps of the stock field add 400, so its
    // increment is 200. The step down from 1800 moves nothing, yet the field, the results and the
    // address are still written.
    const TCase cases[] = {
        {"CSpinEdit2", 1, "CSpinEdit2 31 - +", {bkUltra, 31, 1800, 512}},
        {"CSpinEdit2", -35, "CSpinEdit2 0 +", {bkUltra, 0, 1800, 512}},
        {"CSpinEdit2", 75, "CSpinEdit2 100 -", {bkUltra, 100, 1800, 512}},
        {"CSpinEdit3", 2, "CSpinEdit3 2200 - +", {bkUltra, 30, 2200, 512}},
        {"CSpinEdit3", -1, "CSpinEdit3 1800 +", {bkUltra, 30, 1800, 512}},
        {"CSpinEdit4", 5, "CSpinEdit4 1024 -", {bkUltra, 30, 1800, 1024}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Control) + " " + std::to_string(c.Steps));
        TRecordingPage page;
        TFormPresenter presenter;
        (void)presenter.Open(page, "", {});
        // Drops what Open wrote, so that the comparison covers the step alone.
        page.Log.clear();
        presenter.Step(page, c.Control, c.Steps, false);
        EXPECT_EQ(page.Log,
                  Joined({{std::string(c.Spin)}, Results(c.Shown), Address(AddressOf(c.Shown, {}))}));
    }
}

// Covers a held button or key: the field and the results follow each step, while the address and
// the links wait for Release.
TEST_F(PagePresenter, AHeldStepWritesTheAddressOnlyWhenLetGo) {
    TRecordingPage page;
    TFormPresenter presenter;
    (void)presenter.Open(page, "?lang=en", {});
    page.Log.clear();
    // From the default 30 the steps go to 31, 32 and 33, and 33 is what the address must hold
    // afterwards.
    for (int i = 0; i < 3; ++i) presenter.Step(page, "CSpinEdit2", 1, true);
    EXPECT_EQ(page.Count("CSpinEdit2 "), 3u);
    EXPECT_EQ(page.Count("Label17 "), 3u) << "the results follow the hold";
    EXPECT_EQ(page.Count("address "), 0u);
    // Release takes no value: it writes the address from the inputs then on screen. lang=en is
    // kept because the address chose it on opening.
    presenter.Release(page);
    EXPECT_EQ(page.Log.at(page.First("link en ")),
              "link en board=ultra&percent=33&stock=1800&cache=512&lang=en");
    EXPECT_EQ(page.Log.at(page.First("address ")),
              "address board=ultra&percent=33&stock=1800&cache=512&lang=en");
}

// The radio button has to be written before the results, since the calculation reads the board
// back from the page. The percentage of 42 from the address must survive the change.
TEST_F(PagePresenter, TheBoardIsCheckedThenShownAndRemembered) {
    TRecordingPage page;
    TFormPresenter presenter;
    (void)presenter.Open(page, "?percent=42", {});
    page.Log.clear();
    presenter.Check(page, "RadioButton2");
    EXPECT_EQ(page.Log, Joined({{"checked RadioButton2"},
                                Results({bkFourX, 42, 1800, 512}),
                                Address("board=4x&percent=42&stock=1800&cache=512")}));
}

// Step and Check each look up their own table of names, so Step ignores a label or an empty name,
// and Check ignores a spin field, although CSpinEdit2 is a valid control for Step.
TEST_F(PagePresenter, AControlThatIsNoInputChangesNothing) {
    TRecordingPage page;
    TFormPresenter presenter;
    (void)presenter.Open(page, "", {});
    page.Log.clear();
    presenter.Step(page, "CSpinEdit1", 1, false);  // the multiplier: shown, never set
    presenter.Step(page, "Label17", 1, false);
    presenter.Step(page, "", 1, false);
    presenter.Check(page, "RadioButton3");
    presenter.Check(page, "CSpinEdit2");
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // entries that were written.
    EXPECT_EQ(page.Log, std::vector<std::string>{});
}

// Unreal above 40 %: the page's own range has no unreal overclock.
TOverclockResult UnrealAbove40(const TOverclockInput& Input) {
    // The reset percentage of 30 lies below the threshold, so the second calculation in Refresh
    // gives real results.
    if (Input.Percent <= 40) return CalculateOverclock(Input);
    TOverclockResult unreal;
    unreal.Unreal = true;
    return unreal;
}

// Follows the box through three unreal results: the first opens it, the second finds it open, and
// the third comes after the page has reported it closed.
TEST_F(PagePresenter, AnUnrealResultResetsThePercentageOpensOneBoxAndShowsTheResetResultsAtOnce) {
    TRecordingPage page;
    TFormPresenter presenter(&UnrealAbove40);
    const std::string box = "box " + std::string(UnrealMessage());
    (void)presenter.Open(page, "?percent=42", {});
    // 42 is shown first, as the address asked. The calculation is then unreal, so the percentage
    // goes back to 30 before the box opens, and the results and the address that follow are those
    // for 30.
    const std::vector<std::string> opened = Joined({
        {"CSpinEdit2 42 - +", "CSpinEdit3 1800 +", "CSpinEdit4 512 +", "checked RadioButton1", "notice "},
        {"CSpinEdit2 30 - +", box},
        Results({bkUltra, 30, 1800, 512}),
        Address("board=ultra&percent=30&stock=1800&cache=512"),
    });
    EXPECT_EQ(page.Log, opened);
    EXPECT_TRUE(presenter.UnrealBoxOpen());

    // While the box is open, another unreal step resets again and opens no second box.
    page.Log.clear();
    // The field stands at 30 after the reset, so 11 steps reach 41, the first percentage that
    // counts as unreal here.
    presenter.Step(page, "CSpinEdit2", 11, false);
    // The field is written twice, by the step and then by the reset. No box line stands between
    // the reset and the results, because the first box still counts as open.
    const std::vector<std::string> stepped = Joined({
        {"CSpinEdit2 41 - +", "CSpinEdit2 30 - +"},
        Results({bkUltra, 30, 1800, 512}),
        Address("board=ultra&percent=30&stock=1800&cache=512"),
    });
    EXPECT_EQ(page.Log, stepped);

    // Once the page says it closed, the next unreal result opens it again.
    presenter.UnrealBoxClosed();
    page.Log.clear();
    // Held this time, so an unreal result during a hold must reset the field and open the box but
    // leave the address alone.
    presenter.Step(page, "CSpinEdit2", 11, true);
    EXPECT_EQ(page.Count("box "), 1u);
    // The entry just before the box is the reset, so the page already shows 30 when the message
    // appears.
    EXPECT_EQ(page.Log.at(page.First("box ") - 1), "CSpinEdit2 30 - +");
    EXPECT_EQ(page.Count("address "), 0u);
    EXPECT_EQ(page.Shown.Percent, 30);
}

// Open must clamp the multiplier and Tick must not: 9 is shown as 5 on the page, and 0 and -3 as
// 1, while a window gets 9, 0 and -3 as they are.
TEST_F(PagePresenter, ThePageShowsTheMultiplierWithinItsFieldsRange) {
    struct TCase {
        std::int32_t Computed;
        std::string_view Page;
    };
    for (const TCase& c : {TCase{9, "CSpinEdit1 5"}, TCase{0, "CSpinEdit1 1"}, TCase{-3, "CSpinEdit1 1"},
                           TCase{4, "CSpinEdit1 4"}}) {
        SCOPED_TRACE(c.Computed);
        // TCalculate is given a lambda without captures, which can still reach a static variable.
        // It is assigned in each round, since a static initializer would run only once.
        static std::int32_t computed;
        computed = c.Computed;
        const TCalculate calculate = [](const TOverclockInput& Input) {
            TOverclockResult result = CalculateOverclock(Input);
            result.HttMultiplier = computed;
            return result;
        };
        TRecordingPage page;
        TFormPresenter presenter(calculate);
        (void)presenter.Open(page, "", {});
        EXPECT_EQ(page.Log.at(page.First("CSpinEdit1 ")), c.Page);
        // A window's field holds the number itself: it gets it as computed.
        page.Log.clear();
        // The same page stands in for a window here: Tick runs Show without holding the multiplier
        // to its range.
        presenter.Tick(page, calculate);
        EXPECT_EQ(page.Log.at(page.First("CSpinEdit1 ")), "CSpinEdit1 " + std::to_string(c.Computed));
    }
}

}  // namespace
