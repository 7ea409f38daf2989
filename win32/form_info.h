// What the Windows window knows of each control of the form: the table itself is made from
// the form's model when the program is compiled (control_table.h).
#pragma once

#include "form_model.h"
#include "spin_rules.h"
#include "texts.h"

#include <optional>

// Label: a fixed caption. Result: a caption the tick writes, which the mouse can select and
// copy. Spin: TCSpinEdit. Group: the captioned frame around the board's buttons.
using TControlKind = TFormKind;

struct TControlInfo {
    TControlKind Kind;
    const char* Name;
    std::optional<TText> Text;  // the catalogue's; none for a control the tick writes
    TFormPlace Place;           // at 96 dpi, in the window's client area
    TSpinRange Range;           // spin fields
    int Value;                  // spin fields
    bool Checked;               // radio buttons
    int TabOrder;               // -1: no Tab stop
};

struct TFormInfo {
    TText Caption;
    int ClientWidth, ClientHeight;  // at 96 dpi
};
