// The form's inputs as the presenter and the page's address know them: each spin field with
// its address parameter, range and default, and the board's two radio buttons.
//
// FormControl's figures are copies of form/razg.ui's, for now: form_model.h, made from the
// form itself, is to give FormControl("CSpinEdit2").MinValue and the rest. Everything in
// front/ takes them from here, so that this header alone changes when it does.
#pragma once

#include "overclock.h"
#include "spin_rules.h"

#include <array>
#include <cstdint>
#include <string_view>

struct TFormControl {
    int MinValue = 0;
    int MaxValue = 0;
    int Increment = 1;
    int Value = 0;
    bool Checked = false;
};

// Not constexpr: a constant that names no control of the form does not compile.
inline TFormControl NoSuchControl() noexcept { return {}; }

[[nodiscard]] constexpr TFormControl FormControl(std::string_view Name) noexcept {
    if (Name == "CSpinEdit1") return {1, 5, 1, 3};
    if (Name == "CSpinEdit2") return {0, 100, 1, 30};
    if (Name == "CSpinEdit3") return {1800, 2800, 200, 1800};
    if (Name == "CSpinEdit4") return {512, 1024, 512, 512};
    if (Name == "RadioButton1") return {.Checked = true};
    if (Name == "RadioButton2") return {};
    return NoSuchControl();
}

// One input field: its control, the address's name for it, the input it sets, and the form's
// range and default.
struct TInputField {
    std::string_view Control;
    std::string_view Param;
    std::int32_t TOverclockInput::*Input;
    TSpinRange Range;
    int Value;
};
[[nodiscard]] constexpr TInputField InputField(std::string_view Control, std::string_view Param,
                                               std::int32_t TOverclockInput::*Input) noexcept {
    const TFormControl control = FormControl(Control);
    return {Control, Param, Input, {control.MinValue, control.MaxValue, control.Increment}, control.Value};
}
// In the order the address lists them.
inline constexpr std::array<TInputField, 3> kInputFields = {
    InputField("CSpinEdit2", "percent", &TOverclockInput::Percent),
    InputField("CSpinEdit3", "stock", &TOverclockInput::StockMHz),
    InputField("CSpinEdit4", "cache", &TOverclockInput::CacheKB),
};

// The field that shows the multiplier holds it within its range.
inline constexpr TSpinRange kMultiplierRange = {FormControl("CSpinEdit1").MinValue,
                                                FormControl("CSpinEdit1").MaxValue,
                                                FormControl("CSpinEdit1").Increment};

// One radio button of the board: its control, the address's word for it, and the board.
struct TBoardRadio {
    std::string_view Control;
    std::string_view Param;
    TBoardKind Board;
    bool Checked;  // as the form opens
};
[[nodiscard]] constexpr TBoardRadio BoardRadio(std::string_view Control, std::string_view Param,
                                               TBoardKind Board) noexcept {
    return {Control, Param, Board, FormControl(Control).Checked};
}
inline constexpr std::array<TBoardRadio, 2> kBoardRadios = {
    BoardRadio("RadioButton1", "ultra", bkUltra),
    BoardRadio("RadioButton2", "4x", bkFourX),
};

// The inputs as the form opens: each field's default, and the board of the checked radio.
[[nodiscard]] constexpr TOverclockInput DefaultInputs() noexcept {
    TOverclockInput inputs;
    for (const TBoardRadio& radio : kBoardRadios)
        if (radio.Checked) inputs.Board = radio.Board;
    for (const TInputField& field : kInputFields) inputs.*field.Input = field.Value;
    return inputs;
}
