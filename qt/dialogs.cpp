#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TDialogs realDialogs;
TDialogs* current = &realDialogs;

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: the box centres on the screen, and is modal for the whole application.
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

TDialogs::~TDialogs() = default;

void TDialogs::ShowMessage(const QString& Text) { ShowBox(QMessageBox::NoIcon, Text); }

void TDialogs::ShowError(const QString& Text) { ShowBox(QMessageBox::Critical, Text); }

void TDialogs::Beep() { QApplication::beep(); }

TDialogs& TDialogs::Current() { return *current; }

void TDialogs::Install(TDialogs* Dialogs) { current = Dialogs ? Dialogs : &realDialogs; }
