// The form's inputs as the presenter and the page's address know them: each spin field with
// its address parameter, range and default, and the board's two radio buttons.
//
// The figures are the form's own (form_model.h, made from form/razg.ui); the address's names
// for them are this header's.
#pragma once

#include "form_model.h"
#include "overclock.h"
#include "spin_rules.h"

#include <array>
#include <cstdint>
#include <string_view>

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
// The same as a constant, which a default member or a global takes as it is, where the
// function's loops might be run when the program starts.
inline constexpr TOverclockInput kDefaultInputs = DefaultInputs();
