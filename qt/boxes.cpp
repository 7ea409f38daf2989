#include "boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TBoxes systemBoxes;
TBoxes* current = &systemBoxes;

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: the box centres on the screen, and is modal for the whole application.
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

TBoxes::~TBoxes() = default;

void TBoxes::ShowMessage(const QString& Text) { ShowBox(QMessageBox::NoIcon, Text); }

void TBoxes::ShowError(const QString& Text) { ShowBox(QMessageBox::Critical, Text); }

void TBoxes::Beep() { QApplication::beep(); }

TBoxes& TBoxes::Current() { return *current; }

void TBoxes::Install(TBoxes* Boxes) { current = Boxes ? Boxes : &systemBoxes; }
