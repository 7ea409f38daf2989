// Modal boxes and the beep. The program reaches them only through here, so a test can
// install its own TBoxes and see what a user would have seen and heard.
#pragma once

#include <QString>

class TBoxes {
public:
    virtual ~TBoxes();

    // One text and one OK button, captioned with the application title, centred on the
    // screen. Returns when the user has closed it.
    virtual void ShowMessage(const QString& Text);
    // The standard error box: the same, with a stop icon.
    virtual void ShowError(const QString& Text);
    virtual void Beep();

    static TBoxes& Current();
    // Puts Boxes (not owned) in place of the real boxes; nullptr brings them back.
    static void Install(TBoxes* Boxes);
};
