// What the Windows window knows of each control of the form: the table itself is made from
// form/razg.ui when the program is built (form_table.h).
#pragma once

#include "spin_rules.h"
#include "texts.h"

#include <optional>

enum class TControlKind {
    Label,   // a fixed caption
    Result,  // a caption the tick writes, which the mouse can select and copy
    Spin,    // TCSpinEdit
    Radio,
    Group,  // the captioned frame around the board's buttons
};

struct TPlace {
    int Left, Top, Width, Height;
};

struct TControlInfo {
    TControlKind Kind;
    const char* Name;
    std::optional<TText> Text;  // the catalogue's; none for a control the tick writes
    TPlace Place;               // at 96 dpi, in the window's client area
    TSpinRange Range;           // spin fields
    int Value;                  // spin fields
    bool Checked;               // radio buttons
    int TabOrder;               // -1: no Tab stop
};

struct TFormInfo {
    TText Caption;
    int ClientWidth, ClientHeight;  // at 96 dpi
};
