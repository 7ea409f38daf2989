/*
 * Drives a TCSpinEdit in a small real window with simulated mouse, key, wheel, focus and
 * accessibility events, then checks the number, the shown text, the enabled arrows and the beeps.
 * TField builds the window with the spin box and a second field for the focus to go to, and turns
 * an Act into a click or key press. Tests that come with a _data slot run once per row of its
 * table. Expected hold times are worked out from the field's own RepeatDelayMs and
 * RepeatIntervalMs, so the waits follow those constants.
 */
#include "cspinedit.h"
#include "accessibility_listener.h"
#include "recording_boxes.h"
#include "spin_arrows.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Two ways to step up and two to step down. A table row can mix them, which shows that the arrows
// and the keys share one value and stop at the same ends.
enum class Act { Up, Down, UpKey, DownKey };

// The field as the style sees it: which arrows are drawn enabled.
class TSpin : public TCSpinEdit {
public:
    using TCSpinEdit::TCSpinEdit;
    // stepEnabled() is protected, so a subclass has to read it. The flags become a word that fits
    // in a QStringList column and reads well in a failure message. The comparisons are exact: "up"
    // means that up is enabled and down is not.
    QString Arrows() const {
        const StepEnabled enabled = stepEnabled();
        if (enabled == (StepUpEnabled | StepDownEnabled)) return QStringLiteral("both");
        if (enabled == StepUpEnabled) return QStringLiteral("up");
        if (enabled == StepDownEnabled) return QStringLiteral("down");
        return QStringLiteral("none");
    }
};

// The window is a plain member and the two inputs are its children, so destroying a TField deletes
// them with the window. The window has to be declared first, because the initializers of Spin and
// Other take its address.
struct TField {
    QWidget window;
    TSpin* Spin = new TSpin(&window);
    QLineEdit* Other = new QLineEdit(&window);  // somewhere for the focus to go

    // Both limits go in before the value, because setValue clamps to the limits in force at that
    // moment. The editor is disabled unless the caller asks otherwise, so most tests here run
    // against a field that refuses typing.
    TField(int min, int max, int increment, int value, bool editorEnabled = false) {
        Spin->setMinValue(min);
        Spin->setMaxValue(max);
        Spin->setIncrement(increment);
        Spin->setValue(value);
        Spin->setEditorEnabled(editorEnabled);
        Spin->setGeometry(10, 10, 49, 22);
        Other->setGeometry(10, 40, 60, 22);
        window.resize(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The line edit that QAbstractSpinBox keeps as a child. It is looked up by type because the
    // base class's own accessor is protected. Reading the text here has no side effect, whereas
    // Value() may replace text that is not an integer.
    QLineEdit* Edit() const { return Spin->findChild<QLineEdit*>(); }
    QString Text() const { return Edit()->text(); }
    QPoint ArrowCentre(QStyle::SubControl arrow) const { return ::ArrowCentre(Spin, arrow); }
    // Carries out one act on the spin box. Key clicks are delivered straight to the widget, so the
    // caller need not give it the focus first.
    void Do(Act act) {
        switch (act) {
            case Act::Up:
            case Act::Down: {
                ClickArrow(Spin, act == Act::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
                break;
            }
            case Act::UpKey:
                QTest::keyClick(Spin, Qt::Key_Up);
                break;
            case Act::DownKey:
                QTest::keyClick(Spin, Qt::Key_Down);
                break;
        }
    }
};

}  // namespace

// Qt Test runs the private slots one after another and uses a slot ending in _data to fill the
// table of its namesake. Tests build their own field, so they do not depend on one another's
// order. The clipboard is shared by the whole process, so a test that reads it puts known text
// there first.
class TCSpinEditTest : public QObject {
    Q_OBJECT
private slots:
    // Looks at the field as constructed, with no setter called and no window shown. The editor
    // starts enabled here, the opposite of what TField sets up by default.
    void startsAtZeroWithAnEditableText() {
        TCSpinEdit spin;
        QCOMPARE(spin.Value(), 0);
        QCOMPARE(spin.findChild<QLineEdit*>()->text(), QStringLiteral("0"));
        QVERIFY(spin.EditorEnabled());
        QVERIFY(!spin.findChild<QLineEdit*>()->isReadOnly());
    }

    // The lists acts, values and arrows run in parallel: entry i of the last two is what must hold
    // after act i. The loop goes by the length of acts, so a new row needs all three equally long.
    void stepsAndStopsAtTheEnds_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<Act>>("acts");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("arrows");  // enabled after each act
        const QList<Act> upSix(6, Act::Up);
        // Five steps of 200 lead from 1800 to 2800 and the sixth changes nothing. The up arrow
        // goes dead as soon as the top is reached, so "down" already stands at the fifth entry.
        QTest::newRow("stock clock by arrows")
            << 1800 << 2800 << 200 << 1800 << upSix << QList<int>{2000, 2200, 2400, 2600, 2800, 2800}
            << QStringList{"both", "both", "both", "both", "down", "down"};
        QTest::newRow("stock clock down to the bottom")
            << 1800 << 2800 << 200 << 2200 << QList<Act>{Act::Down, Act::DownKey, Act::Down}
            << QList<int>{2000, 1800, 1800} << QStringList{"both", "up", "up"};
        QTest::newRow("cache by keys")
            << 512 << 1024 << 512 << 512 << QList<Act>{Act::UpKey, Act::UpKey, Act::DownKey, Act::DownKey}
            << QList<int>{1024, 1024, 512, 512} << QStringList{"down", "down", "up", "up"};
        QTest::newRow("percent at 0") << 0 << 100 << 1 << 0 << QList<Act>{Act::Down, Act::DownKey, Act::Up}
                                      << QList<int>{0, 0, 1} << QStringList{"up", "up", "both"};
        QTest::newRow("percent at 100") << 0 << 100 << 1 << 99 << QList<Act>{Act::UpKey, Act::Up, Act::Down}
                                        << QList<int>{100, 100, 99} << QStringList{"down", "down", "both"};
        // 8 + 4 would be 12, so the step is cut to 10. The next step down starts from there and
        // gives 6, not 8: steps count from the current value and not from a grid laid from the
        // minimum.
        QTest::newRow("an increment past the end lands on it")
            << 0 << 10 << 4 << 8 << QList<Act>{Act::Up, Act::Down} << QList<int>{10, 6}
            << QStringList{"down", "both"};
        // With both limits at 0 there is no range at all, so 0 goes to 5, 10 and back to 5, and
        // neither arrow is ever disabled.
        QTest::newRow("no range when the ends are equal")
            << 0 << 0 << 5 << 0 << QList<Act>{Act::Up, Act::UpKey, Act::Down} << QList<int>{5, 10, 5}
            << QStringList{"both", "both", "both"};
    }
    void stepsAndStopsAtTheEnds() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, increment);
        QFETCH(int, start);
        QFETCH(QList<Act>, acts);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, arrows);
        TField field(min, max, increment, start);
        // All three views are compared after each act and not just at the end, so an arrow state
        // that lags one step behind the value is caught where it happens.
        for (qsizetype i = 0; i < acts.size(); ++i) {
            field.Do(acts[i]);
            QCOMPARE(field.Spin->Value(), values[i]);
            QCOMPARE(field.Text(), QString::number(values[i]));
            QCOMPARE(field.Spin->Arrows(), arrows[i]);
        }
    }

    void writingClamps_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("shown");
        QTest::newRow("above") << 1 << 5 << 7 << 5;
        QTest::newRow("below") << 1 << 5 << -3 << 1;
        QTest::newRow("inside") << 1 << 5 << 2 << 2;
        QTest::newRow("equal ends do not clamp") << 0 << 0 << 42 << 42;
        // The lowest int lies as far below the range as a value can. It must still come out as 0,
        // so the clamp may not depend on a subtraction that could wrap.
        QTest::newRow("extreme") << 0 << 100 << std::numeric_limits<int>::min() << 0;
    }
    void writingClamps() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, written);
        QFETCH(int, shown);
        TCSpinEdit spin;
        spin.setMinValue(min);
        spin.setMaxValue(max);
        spin.setValue(written);
        // The text is compared before Value() is called. Value() may rewrite the text, so reading
        // it first could hide what setValue really showed.
        QCOMPARE(spin.findChild<QLineEdit*>()->text(), QString::number(shown));
        QCOMPARE(spin.Value(), shown);
    }

    void steppingDoesNotOverflow() {
        // Equal limits switch clamping off, so only the step itself can keep the sum in bounds.
        // The largest int less 1, plus the largest int, does not fit in an int, and the step must
        // end at the largest int instead of wrapping to a negative number.
        TField field(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1);
        field.Do(Act::UpKey);
        QCOMPARE(field.Spin->Value(), std::numeric_limits<int>::max());
    }

    void readingTextThatIsNoNumberFallsBackToTheMinimum_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("sign only") << "-";
        QTest::newRow("decimal comma") << "1,5";
        // This one is all digits but exceeds 2147483647, so it counts as text that is not an
        // integer. The result is therefore the minimum, 1800, and not the maximum that clamping a
        // large number would give.
        QTest::newRow("too large for int") << "99999999999";
    }
    void readingTextThatIsNoNumberFallsBackToTheMinimum() {
        QFETCH(QString, text);
        // The editor is enabled so that text put straight into it stays there; a disabled one goes
        // back to what the field last showed. The start value 2400 differs from the minimum, so
        // 1800 can only come from the fallback.
        TField field(1800, 2800, 200, 2400, true);
        field.Edit()->setText(text);
        QCOMPARE(field.Spin->Value(), 1800);
        QCOMPARE(field.Text(), QStringLiteral("1800"));
    }

    void typingIsRefusedWithABeep_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("digit") << int(Qt::Key_5) << "5";
        QTest::newRow("letter") << int(Qt::Key_A) << "a";
        // The key code says nothing here and only the event's text holds the letter, so a refusal
        // that went by known key codes would miss it.
        QTest::newRow("cyrillic letter") << int(Qt::Key_unknown) << "ж";
        QTest::newRow("space") << int(Qt::Key_Space) << " ";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b";
        QTest::newRow("return") << int(Qt::Key_Return) << "\r";
        QTest::newRow("enter") << int(Qt::Key_Enter) << "\r";
    }
    void typingIsRefusedWithABeep() {
        QFETCH(int, key);
        QFETCH(QString, text);
        TRecordingBoxes boxes;
        TField field(0, 100, 1, 30);
        field.Spin->setFocus();
        // The cursor stands behind both digits, so Backspace has a character to remove and would
        // turn 30 into 3 if it got through.
        field.Edit()->setCursorPosition(2);
        // The event is built by hand so that key code and text can be set independently, as the
        // rows need.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(field.Spin, &press);
        QCOMPARE(boxes.Beeps, 1);
        QCOMPARE(field.Text(), QStringLiteral("30"));
    }

    void deletePasteAndCutChangeNothingAndDoNotBeep_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("delete") << QKeySequence(Qt::Key_Delete);
        QTest::newRow("paste") << QKeySequence(QKeySequence::Paste);
        QTest::newRow("paste, shift+insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
        QTest::newRow("cut") << QKeySequence(QKeySequence::Cut);
        QTest::newRow("cut, shift+delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete);
        QTest::newRow("undo") << QKeySequence(QKeySequence::Undo);
    }
    void deletePasteAndCutChangeNothingAndDoNotBeep() {
        QFETCH(QKeySequence, keys);
        TRecordingBoxes boxes;
        // 77 differs from the field's 30, so either mishap leaves a trace: a paste would bring 77
        // into the text, and a cut would put 30 on the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("77"));
        TField field(0, 100, 1, 30);
        field.Spin->setFocus();
        // Two passes, because the keys act on different things. With the cursor at 0, Delete has a
        // digit ahead of it and Paste a place to insert; with everything selected, Cut has
        // something to take.
        for (const bool selected : {false, true}) {
            if (selected)
                field.Spin->selectAll();
            else
                field.Edit()->setCursorPosition(0);
            QTest::keySequence(field.Spin, keys);
            QCOMPARE(field.Text(), QStringLiteral("30"));
        }
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("77"));
        QCOMPARE(boxes.Beeps, 0);
        // Not through the menu or the mouse either: the editor is read-only.
        QVERIFY(field.Edit()->isReadOnly());
    }

    void anEnabledEditorTakesDigits() {
        TRecordingBoxes boxes;
        TField field(0, 100, 1, 3, true);
        field.Spin->setFocus();
        // The cursor goes behind the 3, so typing 7 makes 37 and not 73.
        field.Edit()->setCursorPosition(1);
        QTest::keyClicks(field.Spin, QStringLiteral("7"));
        QCOMPARE(field.Spin->Value(), 37);
        // A character that cannot be part of a number is dropped in silence. The beep belongs to
        // the disabled editor only.
        QTest::keyClicks(field.Spin, QStringLiteral("x"));
        QCOMPARE(field.Text(), QStringLiteral("37"));
        QCOMPARE(boxes.Beeps, 0);
    }

    void onlyTheArrowsAndUpDownStep() {
        TField field(0, 100, 1, 30);
        field.Spin->setFocus();
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(field.Spin, key);
            QCOMPARE(field.Spin->Value(), 30);
        }
        // An angle delta of 120 is one notch of an ordinary wheel, turned upwards. The value
        // starts at 30, well inside 0 to 100, so a step in either direction would show.
        QWheelEvent wheel(QPointF(20, 10), field.Spin->mapToGlobal(QPointF(20, 10)), {}, QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field.Spin, &wheel);
        QCOMPARE(field.Spin->Value(), 30);
    }

    void leavingTheFieldWritesTheClampedValueBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("above the range") << "150"
                                         << "100";
        QTest::newRow("below the range") << "-4"
                                         << "0";
        QTest::newRow("no number") << "x"
                                   << "0";
        QTest::newRow("inside stays") << "42"
                                      << "42";
    }
    void leavingTheFieldWritesTheClampedValueBack() {
        QFETCH(QString, text);
        QFETCH(QString, after);
        TField field(0, 100, 1, 30, true);
        field.Spin->setFocus();
        QVERIFY(field.Spin->hasFocus());
        field.Edit()->setText(text);
        // The clamping is tied to losing the focus, so the raw text stays until this line. The
        // check then reads the text and not Value(), which could itself replace the "x" row's text
        // and so hide a missing write.
        field.Other->setFocus();
        QCOMPARE(field.Text(), after);
    }

    void leavingTheFieldDropsItsSelection() {
        TField field(1800, 2800, 200, 2000);
        field.Other->setFocus();
        // Tab goes round from Other to the spin box and selects its whole text. That is checked
        // first, so the final check is sure to have had a selection to drop.
        QTest::keyClick(field.Other, Qt::Key_Tab);
        QCOMPARE(field.Edit()->selectedText(), QStringLiteral("2000"));
        field.Other->setFocus(Qt::TabFocusReason);
        QVERIFY(field.Edit()->selectedText().isEmpty());
    }

    void aHeldArrowStopsWhenTheFieldLosesTheFocusOrIsDisabled_data() {
        QTest::addColumn<bool>("disable");
        QTest::newRow("focus moves away") << false;
        QTest::newRow("field disabled") << true;
    }
    void aHeldArrowStopsWhenTheFieldLosesTheFocusOrIsDisabled() {
        QFETCH(bool, disable);
        TField field(0, 100, 1, 30);
        // Without a focus to lose, disabling alone must stop it.
        if (disable) {
            field.Other->setFocus();
            field.Spin->setFocusPolicy(Qt::NoFocus);
        }
        const QPoint up = field.ArrowCentre(QStyle::SC_SpinBoxUp);
        QTest::mousePress(field.Spin, Qt::LeftButton, {}, up);
        if (disable)
            field.Spin->setEnabled(false);
        else
            field.Other->setFocus();
        // Long enough for several repeats: with steps due at 400, 500 and 600 ms, the wait lasts
        // 700 ms. A timer that outlived the cancelled press would have moved the value by then.
        QTest::qWait(TCSpinEdit::RepeatDelayMs + 3 * TCSpinEdit::RepeatIntervalMs);
        QCOMPARE(field.Spin->Value(), 30);
        // A disabled widget gets no mouse events, so the field is enabled again to let the release
        // reach it. Otherwise the last check would pass without testing anything.
        field.Spin->setEnabled(true);
        QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, up);
        QCOMPARE(field.Spin->Value(), 30);  // the press was cancelled, so no step on release
    }

    // Row 8: the field's own menu.
    void theMenuOffersCopyButNoStepEntries() {
        TField field(0, 100, 1, 30);
        field.Spin->setFocus();
        field.Spin->selectAll();
        // Looked at from the loop, whether the menu pops up or runs a loop of its own.
        QStringList entries;
        QStringList enabledButReadOnly;
        bool looked = false;
        // Queued before the event is sent, because a menu that runs its own loop would hold up
        // sendEvent until it closes. The timer then fires inside that loop. The lambda captures
        // locals by reference, and the function waits for looked before it goes on.
        QTimer::singleShot(50, [&] {
            // Set before the menu is searched for, so if none is open the test fails at once on
            // the absent copy entry instead of waiting for a timeout.
            looked = true;
            QMenu* menu = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMenu*>(top); shown && shown->isVisible()) menu = shown;
            if (!menu) return;
            // Qt writes an entry's key after a tab: that is how Copy, Cut and Paste are known.
            const auto isFor = [](const QAction* action, QKeySequence::StandardKey key) {
                return action->text().endsWith(u'\t' + QKeySequence(key).toString(QKeySequence::NativeText));
            };
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                entries << action->text().remove(u'&');
                if (isFor(action, QKeySequence::Copy) && action->isEnabled()) {
                    // The translated label is replaced by a fixed mark, so the later check does
                    // not depend on the language of the menu. Only an enabled Copy entry gets the
                    // mark.
                    entries.last() = QStringLiteral("<copy>");
                    action->trigger();
                }
                if ((isFor(action, QKeySequence::Paste) || isFor(action, QKeySequence::Cut)) &&
                    action->isEnabled())
                    enabledButReadOnly << action->text();
            }
            // Ends the menu's own loop, if it runs one, so that sendEvent can return.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field.Spin->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field.Spin, &event);
        QTRY_VERIFY(looked);
        QVERIFY2(entries.contains(QStringLiteral("<copy>")), qPrintable(entries.join(u'|')));
        for (const QString& entry : entries)
            QVERIFY2(!entry.contains(u"Step", Qt::CaseInsensitive), qPrintable(entry));
        QVERIFY2(enabledButReadOnly.isEmpty(), qPrintable(enabledButReadOnly.join(u'|')));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("30"));
        QCOMPARE(field.Text(), QStringLiteral("30"));
    }

    void enteringByKeyboardSelectsTheWholeText() {
        TField field(1800, 2800, 200, 2000);
        field.Other->setFocus();
        QTest::keyClick(field.Other, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field.Spin);
        QCOMPARE(field.Edit()->selectedText(), QStringLiteral("2000"));
    }

    void anArrowStepsOnReleaseAndTakesTheFocus() {
        TField field(0, 100, 1, 30);
        field.Other->setFocus();
        const QPoint up = field.ArrowCentre(QStyle::SC_SpinBoxUp);
        // Pressing alone takes the focus but leaves the value at 30. The step comes with the
        // release, or with the repeat once the arrow has been held long enough.
        QTest::mousePress(field.Spin, Qt::LeftButton, {}, up);
        QCOMPARE(field.Spin->Value(), 30);
        QCOMPARE(QApplication::focusWidget(), field.Spin);
        QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, up);
        QCOMPARE(field.Spin->Value(), 31);
        // Once: nothing goes on stepping after the release.
        QTest::qWait(TCSpinEdit::RepeatDelayMs + 3 * TCSpinEdit::RepeatIntervalMs);
        QCOMPARE(field.Spin->Value(), 31);
    }

    void anotherButtonReleasedWhileAnArrowIsHeldDoesNothing() {
        TField field(0, 100, 1, 30);
        const QPoint up = field.ArrowCentre(QStyle::SC_SpinBoxUp);
        QElapsedTimer held;
        QTest::mousePress(field.Spin, Qt::LeftButton, {}, up);
        held.start();
        // A release handler that did not look at the button would take one of these for the end of
        // the arrow press, and would step or drop the press too early.
        for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(field.Spin, other, {}, up);
            QTest::mouseRelease(field.Spin, other, {}, up);
        }
        // Checked only while the repeat has not begun, which a loaded machine may pass.
        if (held.elapsed() < TCSpinEdit::RepeatDelayMs - 50) QCOMPARE(field.Spin->Value(), 30);
        // The left button is still the arrow's: its release is the one step.
        const int before = field.Spin->Value();
        QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, up);
        QCOMPARE(field.Spin->Value(), before + 1);
    }

    // Each waits past the repeat delay, so a press taken for an arrow press would show.
    void whatIsNoArrowClickDoesNotStep_data() {
        QTest::addColumn<QString>("what");
        for (const char* what :
             {"arrow released elsewhere", "right click on an arrow", "middle click on an arrow",
              "click on the text", "press on the text, release on an arrow"})
            QTest::newRow(what) << QString::fromLatin1(what);
    }
    void whatIsNoArrowClickDoesNotStep() {
        QFETCH(QString, what);
        TField field(0, 100, 1, 30);
        const QPoint down = field.ArrowCentre(QStyle::SC_SpinBoxDown);
        const QPoint text(5, field.Spin->height() / 2);
        if (what == u"arrow released elsewhere") {
            QTest::mousePress(field.Spin, Qt::LeftButton, {}, down);
            QTest::mouseMove(field.Spin, text);
            QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, text);
        } else if (what == u"right click on an arrow") {
            QTest::mouseClick(field.Spin, Qt::RightButton, {}, down);
        } else if (what == u"middle click on an arrow") {
            QTest::mouseClick(field.Spin, Qt::MiddleButton, {}, down);
        } else if (what == u"click on the text") {
            QTest::mouseClick(field.Spin, Qt::LeftButton, {}, text);
        } else {
            QTest::mousePress(field.Spin, Qt::LeftButton, {}, text);
            QTest::mouseMove(field.Spin, down);
            QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, down);
        }
        QTest::qWait(TCSpinEdit::RepeatDelayMs + 3 * TCSpinEdit::RepeatIntervalMs);
        // A right click may have opened the context menu. It is closed so that no popup outlives
        // this row.
        for (QMenu* menu : field.Spin->findChildren<QMenu*>()) menu->close();
        QCOMPARE(field.Spin->Value(), 30);
    }

    void aHeldArrowRepeats() {
        // Held about 650 ms: steps at 400, 500 and 600 ms, and one more on release.
        TField field(0, 100, 1, 30);
        const QPoint up = field.ArrowCentre(QStyle::SC_SpinBoxUp);
        QElapsedTimer held;
        QTest::mousePress(field.Spin, Qt::LeftButton, {}, up);
        held.start();
        QTest::qWait(250);
        if (held.elapsed() < TCSpinEdit::RepeatDelayMs - 50) QCOMPARE(field.Spin->Value(), 30);
        QTest::qWait(400);
        const qint64 heldMs = held.elapsed();
        QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, up);
        // A loaded machine may hold longer than asked: count what was really held.
        const qint64 expected = 1 + (heldMs - TCSpinEdit::RepeatDelayMs) / TCSpinEdit::RepeatIntervalMs + 1;
        const int steps = field.Spin->Value() - 30;
        QVERIFY2(qAbs(steps - expected) <= 1,
                 qPrintable(
                     QStringLiteral("%1 steps in %2 ms, expected %3").arg(steps).arg(heldMs).arg(expected)));
    }

    void aHeldArrowPausesWhileThePointerIsOffIt() {
        TField field(0, 100, 1, 30);
        const QPoint down = field.ArrowCentre(QStyle::SC_SpinBoxDown);
        QTest::mousePress(field.Spin, Qt::LeftButton, {}, down);
        // Off the arrow with the button still down: the press is kept but must not step, even
        // though the 700 ms that follow are longer than the repeat delay.
        QTest::mouseMove(field.Spin, QPoint(5, 5));
        QTest::qWait(700);
        QCOMPARE(field.Spin->Value(), 30);
        QTest::mouseMove(field.Spin, down);
        // Polls for the first step instead of counting steps, because the exact moment the repeat
        // resumes depends on the timer.
        QTRY_VERIFY_WITH_TIMEOUT(field.Spin->Value() < 30, 1000);
        QTest::mouseRelease(field.Spin, Qt::LeftButton, {}, down);
    }

    // What a screen reader or a voice-control tool can do to the text: AT-SPI's
    // EditableText (insert, delete, set contents) reaches the spin box's interface.
    void textWrittenThroughAccessibilityIsRefusedLikeTyping_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"insert", "delete", "replace", "replace with the same text"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void textWrittenThroughAccessibilityIsRefusedLikeTyping() {
        QFETCH(QString, how);
        TRecordingBoxes boxes;
        TField field(0, 100, 1, 30);
        QAccessibleEditableTextInterface* editable =
            QAccessible::queryAccessibleInterface(field.Spin)->editableTextInterface();
        QVERIFY(editable);
        if (how == u"insert")
            editable->insertText(0, QStringLiteral("1"));
        else if (how == u"delete")
            editable->deleteText(0, 1);
        else if (how == u"replace")
            editable->replaceText(0, 2, QStringLiteral("-50"));
        else
            editable->replaceText(0, 2, QStringLiteral("30"));
        QCOMPARE(field.Text(), QStringLiteral("30"));
        QCOMPARE(field.Spin->Value(), 30);
        // Only the row "replace with the same text" begins this way; plain "replace" is shorter
        // and does not match. Writing 30 over 30 changes nothing and so stays silent, while the
        // other three rows beep once.
        QCOMPARE(boxes.Beeps, how.startsWith(u"replace with") ? 0 : 1);
        // The field still works as before.
        field.Do(Act::Up);
        QCOMPARE(field.Text(), QStringLiteral("31"));
        QCOMPARE(boxes.Beeps, how.startsWith(u"replace with") ? 0 : 1);
    }

    void theEditorOffersScreenReadersNoWayAround() {
        TRecordingBoxes boxes;
        TField field(0, 100, 1, 30);
        QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(field.Edit());
        QVERIFY(editor);
        editor->setText(QAccessible::Value, QStringLiteral("150"));
        // The inner editor may well offer no editable text interface, which is fine, so the write
        // is tried only if there is one. Whichever way is open, the field must end up showing 30.
        if (QAccessibleEditableTextInterface* editable = editor->editableTextInterface())
            editable->replaceText(0, 2, QStringLiteral("150"));
        QCOMPARE(field.Text(), QStringLiteral("30"));
    }

    void valueWritesThroughAccessibilityAreRefusedLikeTyping_data() {
        QTest::addColumn<int>("written");
        QTest::newRow("on the grid") << 1024;
        // 768 lies within 512 to 1024 but is not a whole step from either end. It is refused like
        // the rest, not moved to the nearest step.
        QTest::newRow("off the grid") << 768;
        QTest::newRow("past the top") << 99999999;
        QTest::newRow("below the bottom") << 256;
        QTest::newRow("negative") << -50;
        QTest::newRow("the value it has") << 512;
    }
    void valueWritesThroughAccessibilityAreRefusedLikeTyping() {
        QFETCH(int, written);
        TRecordingBoxes boxes;
        TField field(512, 1024, 512, 512);
        TAccessibilityListener listener;
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(field.Spin)->valueInterface();
        QVERIFY(value);
        value->setCurrentValue(written);
        QCOMPARE(field.Text(), QStringLiteral("512"));
        QCOMPARE(value->currentValue().toInt(), 512);
        QCOMPARE(boxes.Beeps, written == 512 ? 0 : 1);  // an unchanged value is no edit
        QVERIFY(listener.Values.isEmpty());
        // What a screen reader reads stays as it was.
        QCOMPARE(value->minimumValue().toInt(), 512);
        QCOMPARE(value->maximumValue().toInt(), 1024);
        QCOMPARE(value->minimumStepSize().toInt(), 512);
    }

    void theActionsStepAsTheArrowsDo_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("increase") << 30 << QAccessibleActionInterface::increaseAction() << 31;
        QTest::newRow("decrease") << 30 << QAccessibleActionInterface::decreaseAction() << 29;
        QTest::newRow("increase at the top") << 100 << QAccessibleActionInterface::increaseAction() << 100;
        QTest::newRow("decrease at the bottom") << 0 << QAccessibleActionInterface::decreaseAction() << 0;
    }
    void theActionsStepAsTheArrowsDo() {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(int, expected);
        TRecordingBoxes boxes;
        TField field(0, 100, 1, start);
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(field.Spin)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(action));
        // The editor is disabled here, yet the action works: it counts as a step and not as an
        // edit. At an end of the range it does nothing and still does not beep, unlike a refused
        // write.
        actions->doAction(action);
        QCOMPARE(field.Text(), QString::number(expected));
        QCOMPARE(boxes.Beeps, 0);
    }

    // What a screen reader asks of a focused field's text, as Orca does on focus.
    void screenReadersReadTheTextWhole() {
        TField field(0, 100, 1, 30);
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field.Spin)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 2);
        // An end offset of -1 stands for the end of the text. Otherwise the end is exclusive, so 1
        // to 2 is just the second digit.
        QCOMPARE(text->text(0, -1), QStringLiteral("30"));
        QCOMPARE(text->text(1, 2), QStringLiteral("0"));
        QCOMPARE(text->text(5, 9), QString());  // past the end is empty, not a crash
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("30"));
        QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("0"));
        QCOMPARE(start, 1);
        text->setSelection(0, 0, 2);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->setCursorPosition(1);
        QCOMPARE(text->cursorPosition(), 1);
        const QRect second = text->characterRect(1);
        QVERIFY(second.isValid());
        // characterRect answers in screen coordinates, so the field's own rectangle is moved to
        // its place on the screen before the two are compared.
        QVERIFY(field.Spin->rect().translated(field.Spin->mapToGlobal(QPoint())).contains(second.center()));
        // The way back: the centre of the second character's rectangle must lead to offset 1
        // again, while a point outside the text gives -1.
        QCOMPARE(text->offsetAtPoint(second.center()), 1);
        QCOMPARE(text->offsetAtPoint(QPoint(-1000, -1000)), -1);
        QVERIFY(text->attributes(0, &start, &end).isEmpty());
        QCOMPARE(text->characterRect(7), QRect());
        QCOMPARE(field.Text(), QStringLiteral("30"));  // reading changed nothing
    }

    void anEnabledEditorTakesValuesThroughAccessibility() {
        TRecordingBoxes boxes;
        TField field(512, 1024, 512, 512, true);
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(field.Spin)->valueInterface();
        // The same 768 that a disabled editor refuses is taken here.
        value->setCurrentValue(768);
        QCOMPARE(field.Spin->Value(), 768);  // an editable field's rule: clamp, not snap to a step
        value->setCurrentValue(99999999);
        QCOMPARE(field.Text(), QStringLiteral("1024"));
        QCOMPARE(boxes.Beeps, 0);
    }

    void anEnabledEditorTakesTextThroughAccessibility() {
        TRecordingBoxes boxes;
        TField field(0, 100, 1, 30, true);
        // Offsets 0 to 2 span both digits of 30, so the new text takes the place of the whole old
        // one.
        QAccessible::queryAccessibleInterface(field.Spin)
            ->editableTextInterface()
            ->replaceText(0, 2, QStringLiteral("42"));
        QCOMPARE(field.Spin->Value(), 42);
        QCOMPARE(boxes.Beeps, 0);
    }

    void screenReadersAreToldTheValueTheFieldShows() {
        TField field(0, 100, 1, 30);
        // Created after the field, so the writes that set the field up are not among the recorded
        // values.
        TAccessibilityListener listener;
        QVERIFY(listener.Listening());
        field.Do(Act::Up);
        field.Spin->setValue(250);
        field.Spin->setValue(100);  // no change: nothing to tell
        field.Do(Act::DownKey);
        // The arrow gives 31, 250 is reported as the clamped 100, the second 100 is no change and
        // adds nothing, and the Down key gives 99. What is announced is the value shown, never the
        // one asked for.
        QCOMPARE(listener.Values, (QList<QVariant>{31, 100, 99}));
    }

    void screenReadersGetASpinBoxWithValueAndName() {
        TField field(512, 1024, 512, 1024);
        // The field itself takes the keyboard focus, not its inner editor, so the name, role and
        // numbers all have to be found on the field's own interface.
        field.Spin->setAccessibleName(QStringLiteral("Кэш L1, Кб"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field.Spin);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::SpinBox);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Кэш L1, Кб"));
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 1024);
        QCOMPARE(value->minimumValue().toInt(), 512);
        QCOMPARE(value->maximumValue().toInt(), 1024);
        QCOMPARE(value->minimumStepSize().toInt(), 512);
    }
};

// Provides a main() that creates the QApplication the widgets need and runs the slots. The class
// has Q_OBJECT inside a .cpp file, so its generated moc code is included below, where the class is
// already complete.
QTEST_MAIN(TCSpinEditTest)
#include "cspinedit_test.moc"
