// razg.exe: the calculator's window on every Windows from XP on.
#include "boxes.h"
#include "command_line.h"
#include "form.h"
#include "language.h"
#include "system.h"
#include "wide_text.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, LPWSTR, int ShowCommand) {
    std::optional<TLanguage> language;
    if (const std::optional<int> answered = AnswerCommandLine(language)) return *answered;
    // Else the language of the user's menus and dialogs, when razg has it.
    SetLanguage(language.value_or(PreferredLanguage(PreferredLanguages())));
    try {
        TForm1 form(Instance);
        form.Show(ShowCommand);
        return RunMessageLoop(form.Handle());
    } catch (const std::exception& e) {
        // The window could not be made: say why, then end with a failure.
        TBoxes::Current().ShowError(nullptr, Wide(e.what()));
        return 1;
    }
}
