// razg-table must print what the window shows for the same inputs: both take their texts
// from ResultTexts; this checks that each places them where the other does.
#include "razg.h"
#include "table.h"

#include <QLineEdit>
#include <QTest>

class TTableMatchesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyRowOfTheWindowsRangeReadsAsTheWindowShowsIt() {
        TForm1 form;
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
                        form.Timer1Timer();
                        const TTableCells cells = TableCells(
                            percent, CalculateOverclock({fourX ? bkFourX : bkUltra, percent, stock, cache}));
                        const QString at =
                            QStringLiteral("%1 % %2 MHz %3 KB").arg(percent).arg(stock).arg(cache);
                        QVERIFY2(form.Label21->text() == text(cells[TColumn::Fsb]), qPrintable(at));
                        QVERIFY2(form.Label11->text() == text(cells[TColumn::MemBase]), qPrintable(at));
                        QVERIFY2(form.Label18->text() == text(cells[TColumn::Mem]), qPrintable(at));
                        QVERIFY2(form.Label12->text() == text(cells[TColumn::Timings]), qPrintable(at));
                        QVERIFY2(form.Label17->text() == text(cells[TColumn::Cpu]), qPrintable(at));
                        QVERIFY2(form.CSpinEdit1->findChild<QLineEdit*>()->text() ==
                                     text(cells[TColumn::HttMultiplier]),
                                 qPrintable(at));
                        QVERIFY2(form.Label19->text() == text(cells[TColumn::Htt]), qPrintable(at));
                        QVERIFY2(form.Label7->text() == text(cells[TColumn::Voltage]), qPrintable(at));
                        QVERIFY2(form.Label8->text() == text(cells[TColumn::Cooling]), qPrintable(at));
                        QVERIFY2(form.Label23->text() == text(cells[TColumn::Rating]), qPrintable(at));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(TTableMatchesWindowTest)
#include "table_matches_window_test.moc"
