// The refresh tick: what the window shows for what is set in it.
#include "razg.h"
#include "recording_boxes.h"
#include "result_text.h"
#include "spin_arrows.h"
#include "utf8_text.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The ten things a tick writes, in the order it writes them.
QStringList Outputs(const TForm1& form) {
    // The multiplier is read from the spin box's line edit, so the comparison covers the
    // characters on screen, not just Value(). Expect must keep this order, as the two lists are
    // compared item by item.
    return {form.Label17->text(), form.Label18->text(),
            form.Label11->text(), form.CSpinEdit1->findChild<QLineEdit*>()->text(),
            form.Label19->text(), form.Label21->text(),
            form.Label12->text(), form.Label7->text(),
            form.Label8->text(),  form.Label23->text()};
}

// Spelled out here, while Shown takes its texts from CoolingText and VoltageText, so a change of
// wording in the program fails the comparisons made with these constants.
const QString Air = QStringLiteral("алюминиевый/боксовый кулер");
const QString Copper = QStringLiteral("медный кулер Zalman/Ice Hammer etc.");
const QString Water = QStringLiteral("водянка");
const QString Gas = QStringLiteral("жидкий азот/кислород/водород/гелий ONLY");
const QString Normal = QStringLiteral("Норма");
const QString Raise = QStringLiteral("Повысить до 1,6-1,65В");

// Builds the list in the order of Outputs: 2340 becomes "2340 МГц" and a rating of 3900 becomes
// "3900+". The multiplier gets no unit, as it stands alone in its spin box.
QStringList Expect(int cpu, int mem, int memBase, int multiplier, int htt, int fsb, const char* timings,
                   const QString& voltage, const QString& cooling, int rating) {
    const auto mhz = [](int v) { return QString::number(v) + QStringLiteral(" МГц"); };
    return {mhz(cpu), mhz(mem), mhz(memBase), QString::number(multiplier),   mhz(htt), mhz(fsb),
            timings,  voltage,  cooling,      QString::number(rating) + u'+'};
}

// Must stay below Normal and Air: objects at namespace scope in one source file are initialized
// from top to bottom, and this one copies both.
const QStringList DefaultsShown = Expect(2340, 215, 166, 4, 1040, 260, "3-3-3-8", Normal, Air, 3900);

// What the window shows for a result.
QStringList Shown(const TOverclockResult& r) {
    // A multiplier below 1 is expected on screen as 1. The result must have cooling advice and a
    // rating, since both are dereferenced. The temporary std::string lives until Expect returns,
    // and by then its text has been copied into a QString.
    return Expect(r.CpuMHz, r.MemMHz, r.MemBaseMHz, std::max(r.HttMultiplier, 1), r.HttMHz, r.FsbMHz,
                  std::string(TimingsText(r.Timings)).c_str(), FromUtf8(VoltageText(r.VoltageAdvice)),
                  FromUtf8(CoolingText(*r.CoolingAdvice)), *r.Rating);
}

// Counts the paint events of the widgets it is installed on as an event filter.
class TCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        // False lets the event go on to its widget, so counting does not stop the painting.
        return false;
    }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test makes its own TForm1, so no setting carries over. A test either leaves
// Timer1 running and waits for the outcome, or stops it and calls Timer1Timer() to get exactly one
// tick at a known moment.
class TRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void firstTickShowsTheDefaults() {
        TForm1 form;
        QCOMPARE(form.Label17->text(), QString(8, u' '));  // blank until the first tick
        // The first tick turns this 3 into the 4 of DefaultsShown, so the comparison below cannot
        // pass on the starting value.
        QCOMPARE(form.CSpinEdit1->Value(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(Outputs(form), DefaultsShown, 1000);
        // Each caption is wide enough for what it now says.
        QCOMPARE(form.Label17->width(),
                 form.Label17->fontMetrics().horizontalAdvance(QStringLiteral("2340 МГц")));
    }

    // The figures of a row depend on each other. At 30 percent the bus is 200 * 1.3 = 260 and the
    // processor 1800 * 1.3 = 2340; memory is 260 * 166 / 200 = 215.8, shown as 215; the link is
    // the multiplier times the bus, 3 * 260 = 780. Change one expected number and the others in
    // its row usually have to follow.
    void showsTheResultsForWhatIsSetThroughTheControls_data() {
        QTest::addColumn<bool>("fourX");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("stockClicks");  // up-arrow clicks from 1800
        QTest::addColumn<bool>("largeCache");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("other board, defaults")
            << true << 30 << 0 << false << Expect(2340, 215, 166, 3, 780, 260, "3-3-3-8", Normal, Air, 3900);
        QTest::newRow("memory at its 240 ceiling")
            << false << 20 << 0 << false << Expect(2160, 240, 200, 4, 960, 240, "3-3-3-8", Normal, Air, 3600);
        // One percent past the row above. A setting of 200 would now give 242, over the 240
        // ceiling, so 166 is expected: 242 * 166 / 200 = 200.86, shown as 200.
        QTest::newRow("memory setting drops to 166")
            << false << 21 << 0 << false << Expect(2178, 200, 166, 4, 968, 242, "3-3-3-8", Normal, Air, 3630);
        QTest::newRow("copper from 270")
            << false << 35 << 0 << false
            << Expect(2430, 224, 166, 3, 810, 270, "3-3-3-8", Normal, Copper, 4050);
        // Here 3 * 284 = 852 is already too much for the link, while the next row, on the other
        // board, keeps multiplier 3 at 858. The two rows together show that the limit depends on
        // the board.
        QTest::newRow("4x at 42: multiplier 2 is shown as 2")
            << true << 42 << 0 << false
            << Expect(2556, 235, 166, 2, 568, 284, "3-3-3-8", Normal, Copper, 4260);
        QTest::newRow("raise the voltage from 286")
            << false << 43 << 0 << false
            << Expect(2574, 237, 166, 3, 858, 286, "3-3-3-8", Raise, Copper, 4290);
        QTest::newRow("water from 312") << false << 56 << 0 << false
                                        << Expect(2808, 207, 133, 3, 936, 312, "3-3-3-8", Raise, Water, 4680);
        QTest::newRow("link at its 1050 limit")
            << false << 75 << 0 << false << Expect(3150, 232, 133, 3, 1050, 350, "3-3-3-8", Raise, Gas, 5250);
        // 3 * 352 = 1056 is over 1050, so the multiplier falls to 2 and the link to 704; in the
        // row above 3 * 350 is exactly 1050 and still allowed.
        QTest::newRow("link past it: multiplier 2")
            << false << 76 << 0 << false << Expect(3168, 234, 133, 2, 704, 352, "3-3-3-8", Raise, Gas, 5280);
        // With 133 the memory would run at 364 * 133 / 200 = 242, over 240 again, so the setting
        // falls to 100 and the clock to 182.
        QTest::newRow("memory setting 100, looser timings")
            << false << 82 << 0 << false
            << Expect(3276, 182, 100, 2, 728, 364, "2.5-3-3-7", Raise, Gas, 5460);
        // Five clicks lead from 1800 to 2800, which 100 percent doubles to 5600. In the rows
        // without the large cache the rating is 5/3 of the processor clock; here that would be
        // 9333, and 200 more is expected.
        QTest::newRow("everything up, ultra")
            << false << 100 << 5 << true << Expect(5600, 200, 100, 2, 800, 400, "3-3-3-8", Raise, Gas, 9533);
        QTest::newRow("everything up, 4x")
            << true << 100 << 5 << true << Expect(5600, 200, 100, 2, 800, 400, "3-3-3-8", Raise, Gas, 9533);
    }
    void showsTheResultsForWhatIsSetThroughTheControls() {
        QFETCH(bool, fourX);
        QFETCH(int, percent);
        QFETCH(int, stockClicks);
        QFETCH(bool, largeCache);
        QFETCH(QStringList, shown);
        TForm1 form;
        QVERIFY(ShowActive(form));
        // No row expects exactly the defaults, so once these are on screen the last comparison can
        // only be met by a tick that saw the new settings.
        QTRY_COMPARE_WITH_TIMEOUT(Outputs(form), DefaultsShown, 1000);

        if (fourX) ClickIndicator(form.RadioButton2);
        form.CSpinEdit2->setFocus(Qt::TabFocusReason);
        // One key press for each percent, starting from the default 30: a target of 20 takes ten
        // presses down, and 30 takes none.
        for (int p = 30; p != percent; p += percent > 30 ? 1 : -1)
            QTest::keyClick(form.CSpinEdit2, percent > 30 ? Qt::Key_Up : Qt::Key_Down);
        for (int i = 0; i < stockClicks; ++i) ClickArrow(form.CSpinEdit3, QStyle::SC_SpinBoxUp);
        if (largeCache) {
            form.CSpinEdit4->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form.CSpinEdit4, Qt::Key_Up);
        }
        // Checked apart from the outputs, so that a lost key press shows up here and not as a
        // wrong result.
        QCOMPARE(form.CSpinEdit2->Value(), percent);
        QTRY_COMPARE_WITH_TIMEOUT(Outputs(form), shown, 1000);
    }

    void aResultCutOffByTheEdgeIsWholeInItsTooltip() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        form.Timer1->stop();
        form.CSpinEdit2->setValue(70);
        form.Timer1Timer();
        QCOMPARE(form.Label8->text(), Gas);
        // Keeps the test meaningful: if the label fitted, the tooltip would have nothing to make
        // up for. In a window 619 wide the last visible column is 618, so a right edge of 619 or
        // more is cut off.
        QVERIFY(form.Label8->geometry().right() >= form.width());  // it does run past the edge
        QCOMPARE(form.Label8->toolTip(), Gas);
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label8)->text(QAccessible::Name), Gas);
        // Hovering shows it.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), form.Label8->mapToGlobal(QPoint(2, 2)));
        // Sent straight to the label, so the test needs neither a real mouse pointer nor the usual
        // hover delay.
        QApplication::sendEvent(form.Label8, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), Gas);
        QToolTip::hideText();
        // Back to a text that fits: no tooltip, and no other result has one.
        form.CSpinEdit2->setValue(30);
        form.Timer1Timer();
        for (const QLabel* label : {form.Label17, form.Label18, form.Label11, form.Label19, form.Label21,
                                    form.Label12, form.Label7, form.Label8, form.Label23})
            QVERIFY2(label->toolTip().isEmpty(), qPrintable(label->objectName()));
        // The long text must not have widened the window either.
        QCOMPARE(form.geometry().size(), QSize(619, 167));
    }

    void theMultiplierSetByHandIsPutBack() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        QTRY_COMPARE_WITH_TIMEOUT(form.CSpinEdit1->Value(), 4, 1000);
        ClickArrow(form.CSpinEdit1, QStyle::SC_SpinBoxUp);
        // Read right after the click, before a tick writes the calculated 4 back. The key press
        // below tries the other direction, so a tick that corrected only values that are too high
        // would fail.
        QCOMPARE(form.CSpinEdit1->Value(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(form.CSpinEdit1->Value(), 4, 1000);
        form.CSpinEdit1->setFocus();
        QTest::keyClick(form.CSpinEdit1, Qt::Key_Down);
        QCOMPARE(form.CSpinEdit1->Value(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(form.CSpinEdit1->Value(), 4, 1000);
    }

    void unrealResetsThePercentageAndSaysSoOnceWritingNothingElse() {
        // Made before the form and therefore destroyed after it, as in the other tests that use
        // both.
        TRecordingBoxes boxes;
        TForm1 form;
        form.Timer1->stop();
        form.CSpinEdit2->setMaxValue(200);  // the window itself never goes past 100
        form.CSpinEdit2->setValue(100);
        form.Timer1Timer();
        // Taken at 100 percent, so these outputs differ from the defaults. If the unreal tick
        // wrote results for either 141 or the reset 30, the comparison below would notice.
        const QStringList before = Outputs(form);
        form.CSpinEdit2->setValue(141);
        form.Timer1Timer();
        QCOMPARE(form.CSpinEdit2->Value(), 30);
        QCOMPARE(Outputs(form), before);
        // The wait runs the event loop, so the box may come up after Timer1Timer() has returned.
        // The outputs are compared once more afterwards.
        QTRY_COMPARE(boxes.Messages, QStringList{QStringLiteral("Unreal Overclock!!!")});
        QCOMPARE(Outputs(form), before);
        form.Timer1Timer();
        QCOMPARE(Outputs(form), DefaultsShown);
        QCOMPARE(boxes.Messages.size(), 1);
        // Once that box is closed, a later unreal percentage is not reset in silence.
        form.CSpinEdit2->setValue(150);
        form.Timer1Timer();
        QCOMPARE(form.CSpinEdit2->Value(), 30);
        QTRY_COMPARE(boxes.Messages.size(), 2);
    }

    // Both boxes are modal, yet the window behind them keeps showing what is set in it.
    void ticksGoOnBehindAnOpenBox_data() {
        QTest::addColumn<bool>("unreal");
        QTest::newRow("the unreal-overclock box") << true;
        QTest::newRow("the error box") << false;
    }
    void ticksGoOnBehindAnOpenBox() {
        QFETCH(bool, unreal);
        TRecordingBoxes boxes;
        // Long enough to cover both timers below: the box is up by about 100 ms, the board changes
        // at 250, the window is read at 500, and the box closes by about 800.
        boxes.HoldOpenMs = 700;
        TForm1 form;
        form.CSpinEdit2->setMaxValue(200);
        form.CSpinEdit2->setValue(100);
        // Static, so that the lambda can use it without a capture; set again on the next line
        // because this function runs once for each row.
        static bool failed;
        failed = false;
        // std::exchange returns the old value, so only the first tick at 77 throws. Later ticks at
        // 77 calculate normally, and it is their results that must appear behind the error box.
        form.Calculate = [](const TOverclockInput& input) {
            // One failing tick, at a percentage kept for it.
            if (input.Percent == 77 && !std::exchange(failed, true)) throw std::runtime_error("no luck");
            return CalculateOverclock(input);
        };
        QTRY_COMPARE_WITH_TIMEOUT(form.Label21->text(), QStringLiteral("400 МГц"), 1000);
        // Behind the box, which the tick opens within 100 ms: the board is switched, then
        // the window is looked at.
        QStringList behindTheBox;
        int openThen = 0;
        QTimer::singleShot(250, [&] { form.RadioButton2->setChecked(true); });
        QTimer::singleShot(500, [&] {
            openThen = boxes.OpenNow();
            behindTheBox = Outputs(form);
        });
        form.CSpinEdit2->setValue(unreal ? 141 : 77);
        QTRY_VERIFY_WITH_TIMEOUT(!behindTheBox.isEmpty(), 2000);
        QCOMPARE(openThen, 1);
        // The unreal percentage has been reset to 30, while a failed calculation leaves 77 in
        // place.
        const int percent = unreal ? 30 : 77;
        QCOMPARE(behindTheBox, Shown(CalculateOverclock({bkFourX, percent, 1800, 512})));
        // Lasts until about 900 ms after the start, when the box has closed, so a second box
        // waiting behind it would be counted too.
        QTest::qWait(400);
        QCOMPARE(boxes.Messages.size() + boxes.Errors.size(), 1);
        QCOMPARE(boxes.MostOpenAtOnce, 1);
    }

    void anExceptionInATickIsShownAndTheNextTickRuns() {
        TRecordingBoxes boxes;
        TForm1 form;
        static int calls;
        calls = 0;
        form.Calculate = [](const TOverclockInput& input) {
            if (++calls == 1) throw std::runtime_error("Calculation failed");
            return CalculateOverclock(input);
        };
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Errors, QStringList{QStringLiteral("Calculation failed.")}, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(Outputs(form), DefaultsShown, 1000);
        QVERIFY(form.Timer1->isActive());
    }

    void aFaultInEveryTickOpensOneBoxAtATime() {
        TRecordingBoxes boxes;
        boxes.HoldOpenMs = 300;
        TForm1 form;
        // The return type has to be written out: a body that only throws would otherwise be
        // deduced as void.
        form.Calculate = [](const TOverclockInput&) -> TOverclockResult {
            throw std::runtime_error("again");
        };
        QTest::qWait(700);
        form.Timer1->stop();
        // Longer than the 300 ms a box is held, so the last one closes before the form and the
        // recorder go.
        QTest::qWait(350);
        QVERIFY(!boxes.Errors.isEmpty());
        QCOMPARE(boxes.MostOpenAtOnce, 1);
    }

    void anUnchangedTickRepaintsNothing() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        QTRY_COMPARE_WITH_TIMEOUT(Outputs(form), DefaultsShown, 1000);
        form.Timer1->stop();
        // Lets paints still pending from the last tick happen before the counting starts.
        QTest::qWait(50);

        TCounter counter;
        QList<QWidget*> watched = {form.Label17, form.Label18, form.Label11, form.CSpinEdit1, form.Label19,
                                   form.Label21, form.Label12, form.Label7,  form.Label8,     form.Label23};
        // Child widgets, such as the line edit in the spin box, get paint events of their own.
        watched += form.CSpinEdit1->findChildren<QWidget*>();
        for (QWidget* w : watched) w->installEventFilter(&counter);

        for (int i = 0; i < 50; ++i) {
            form.Timer1Timer();
            // Qt only queues a repaint asked for with update(), so without this the count could
            // stay at 0 even if every tick asked for one.
            QCoreApplication::processEvents();
        }
        QCOMPARE(counter.Paints, 0);

        // The counter does see a tick that changes something.
        form.RadioButton2->setChecked(true);
        form.Timer1Timer();
        QTRY_VERIFY(counter.Paints > 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TRefreshTest)
#include "tick_test.moc"
