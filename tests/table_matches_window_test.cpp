// razg-table must print what the window shows for the same inputs: both take their texts
// from ResultTexts; this checks that each places them where the other does.
#include "razg.h"
#include "table.h"
#include "tick.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Drives the form without an event loop: each turn sets the inputs, calls Timer1Timer itself and
// reads the controls back. The inner loops make 2 boards × 2 stock clocks × 2 caches × 101
// percentages, 808 refreshes.
class TTableMatchesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyRowOfTheWindowsRangeReadsAsTheWindowShowsIt() {
        TForm1 form;
        // With the timer stopped, a refresh happens just where the loop asks for one.
        form.Timer1->stop();
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        for (const bool fourX : {false, true}) {
            (fourX ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
            for (const int stock : {1800, 2800}) {
                for (const int cache : {512, 1024}) {
                    form.CSpinEdit3->setValue(stock);
                    form.CSpinEdit4->setValue(cache);
                    for (int percent = 0; percent <= 100; ++percent) {
                        form.CSpinEdit2->setValue(percent);
                        // Must follow the setters: before it, the controls still hold the texts of
                        // the previous percentage.
                        form.Timer1Timer();
                        const TTableCells cells = TableCells(
                            percent, CalculateOverclock({fourX ? bkFourX : bkUltra, percent, stock, cache}));
                        const QString at =
                            QStringLiteral("%1 % %2 MHz %3 KB").arg(percent).arg(stock).arg(cache);
                        for (const TShownResult& shown : kTickWrites) {
                            // A failed QVERIFY2 returns from the test, so a control missing from
                            // the form is reported by name and not dereferenced below.
                            QWidget* const control =
                                form.findChild<QWidget*>(QString::fromUtf8(shown.Control));
                            QVERIFY2(control, shown.Control.data());
                            // A control that is not a label shows its text in a line edit inside
                            // it.
                            const auto* const label = qobject_cast<QLabel*>(control);
                            const QString onScreen =
                                label ? label->text() : control->findChild<QLineEdit*>()->text();
                            // The first mismatch ends the test, named like "30 % 1800 MHz 512 KB"
                            // and the control.
                            QVERIFY2(onScreen == text(cells[ColumnOf(shown.Field)]),
                                     qPrintable(at + " " + shown.Control.data()));
                        }
                    }
                }
            }
        }
    }
};

QTEST_MAIN(TTableMatchesWindowTest)
#include "table_matches_window_test.moc"
