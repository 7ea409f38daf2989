// Asks the form for a control it does not have: this must not compile.
#include "form_model.h"

constexpr const TFormControl& kMissing = FormControl("CSpinEdit9");
