// The calculator's one window on Windows: its controls come from the form's table, made
// from the form's model (control_table.h); Timer1 refreshes every result from the inputs ten
// times a second.
#pragma once

#include "cspinedit.h"
#include "form_info.h"
#include "presenter.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TForm1 : private TFormView {
public:
    // The window and every control, hidden; the timer runs from here on. Throws
    // std::runtime_error when the system cannot make them.
    explicit TForm1(HINSTANCE Instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void Show(int ShowCommand);
    HWND Handle() const { return window_; }

    // One refresh: read the inputs, calculate, show the results.
    void Timer1Timer();
    // What a tick calls to compute; a test may put a faulty one in its place.
    TCalculate Calculate = &CalculateOverclock;

    // A control's window by its name in the form (a spin field's edit box), or null.
    HWND Control(std::string_view Name) const;
    TCSpinEdit* Spin(std::string_view Name) const;
    int Dpi() const { return dpi_; }
    // Where a result cut off by the window's edge shows whole.
    HWND Tooltip() const { return tooltip_; }
    // The family the font was found under.
    const std::wstring& FontFamily() const { return fontFamily_; }

    TCSpinEdit* CSpinEdit1 = nullptr;
    TCSpinEdit* CSpinEdit2 = nullptr;
    TCSpinEdit* CSpinEdit3 = nullptr;
    TCSpinEdit* CSpinEdit4 = nullptr;
    HWND RadioButton1 = nullptr;
    HWND RadioButton2 = nullptr;

    static constexpr UINT_PTR Timer1 = 1;

private:
    struct TControl {
        const TControlInfo* Info;
        HWND Window = nullptr;
        std::unique_ptr<TCSpinEdit> Spin;
    };

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT OnMessage(UINT Message, WPARAM WParam, LPARAM LParam);
    void CreateControls();
    void KeepCheckedRadioTheTabStop();
    void UseDpi(int Dpi);
    void Layout();
    int Scaled(int Pixels) const { return MulDiv(Pixels, dpi_, 96); }
    void SetCaption(const TControl& Caption, const std::wstring& Text);
    void FitWidth(const TControl& Control);
    void OnTick();
    void HandleException();

    TOverclockInput ReadInputs() override;
    void ResetPercent(int Percent) override;
    bool ShowUnrealBox(std::string_view Message) override;
    void SetMultiplier(std::int32_t Value) override;
    void SetResult(std::size_t Place, std::string_view Text) override;

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HFONT font_ = nullptr;
    std::wstring fontFamily_;
    int dpi_ = 96;
    std::vector<TControl> controls_;
    // Where in controls_ each entry of kTickWrites goes; unused for the multiplier.
    std::array<std::size_t, kTickWrites.size()> shown_{};
    HWND focus_ = nullptr;  // where the focus goes back to when the window is activated
    TFormPresenter presenter_;
    bool errorPending_ = false;
};

// The font families the window is laid out for, in order of preference.
const std::vector<std::wstring>& LayoutFontFamilies();
