// The window as stored: every control, the window's frame and keyboard, the font.
#include "razg.h"
#include "application.h"
#include "form_fields.h"
#include "form_layout.h"
#include "language.h"
#include "recording_boxes.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// One expected control. Name is its objectName and Class the class name its meta-object reports,
// so a spin field must be a TCSpinEdit itself, not just something derived from the same base.
struct TStored {
    const char* Name;
    const char* Class;
    // Position and size inside the form. Position and height are compared exactly, and so is width
    // except for a label, whose width depends on the font and may differ by 3 pixels.
    QRect Geometry;
    // Read back by name through QObject::property() and compared as QVariant. An empty list, as
    // for Label4, checks no property at all.
    QList<std::pair<const char*, QVariant>> Properties;
};

// Placeholders of the result labels are runs of spaces. The count matters, since a label is as
// wide as its text, trailing spaces included.
QString Spaces(int n) { return QString(n, u' '); }

// Every component with its stored place, size, text, range and default.
const QList<TStored>& StoredDescription() {
    // One row for each widget placed directly on the form, 32 in all. A control added to or
    // removed from the form needs the same change here, or the count in everyComponentIsAsStored
    // fails. The texts are the Russian ones.
    static const QList<TStored> rows = {
        {"RadioGroup1", "QGroupBox", {8, 8, 185, 73}, {{"title", "Материнская"}}},
        {"RadioButton1",
         "QRadioButton",
         {32, 32, 113, 17},
         {{"text", "nForce3/4 [Ultra]"}, {"checked", true}}},
        {"RadioButton2", "QRadioButton", {32, 56, 113, 17}, {{"text", "nForce3/4-4x"}, {"checked", false}}},
        {"Label2", "QLabel", {200, 16, 159, 13}, {{"text", "Желаемый процент разгона, %"}}},
        {"CSpinEdit2",
         "TCSpinEdit",
         {384, 16, 49, 22},
         {{"MinValue", 0}, {"MaxValue", 100}, {"Increment", 1}, {"Value", 30}, {"EditorEnabled", false}}},
        {"Label3", "QLabel", {200, 48, 175, 13}, {{"text", "Штатная частота процессора, МГц"}}},
        {"CSpinEdit3",
         "TCSpinEdit",
         {384, 40, 49, 22},
         {{"MinValue", 1800},
          {"MaxValue", 2800},
          {"Increment", 200},
          {"Value", 1800},
          {"EditorEnabled", false}}},
        {"Label24", "QLabel", {336, 72, 36, 13}, {{"text", "Кэш L1"}}},
        {"CSpinEdit4",
         "TCSpinEdit",
         {384, 64, 49, 22},
         {{"MinValue", 512},
          {"MaxValue", 1024},
          {"Increment", 512},
          {"Value", 512},
          {"EditorEnabled", false}}},
        // Two pixels right of where it was drawn: this font's "К" has no left bearing, and at
        // 432 its stem would stand on the field's border.
        {"Label25", "QLabel", {434, 72, 13, 13}, {{"text", "Кб"}}},
        {"Label13", "QLabel", {520, 16, 40, 13}, {{"text", "ИТОГО:"}}},
        {"Label14", "QLabel", {488, 40, 16, 13}, {{"text", "ЦП"}}},
        {"Label17", "QLabel", {536, 40, 24, 13}, {{"text", Spaces(8)}}},
        {"Label15", "QLabel", {488, 56, 39, 13}, {{"text", "Память"}}},
        {"Label18", "QLabel", {536, 56, 24, 13}, {{"text", Spaces(8)}}},
        {"Label16", "QLabel", {488, 72, 22, 13}, {{"text", "HTT"}}},
        {"Label19", "QLabel", {536, 72, 24, 13}, {{"text", Spaces(8)}}},
        {"Label9", "QLabel", {8, 96, 150, 13}, {{"text", "Установить частоту памяти - "}}},
        {"Label11", "QLabel", {168, 96, 15, 13}, {{"text", Spaces(5)}}},
        {"Label10", "QLabel", {232, 96, 80, 13}, {{"text", "с таймингами - "}}},
        {"Label12", "QLabel", {320, 96, 18, 13}, {{"text", Spaces(6)}}},
        {"Label22", "QLabel", {432, 96, 105, 13}, {{"text", "Ожидаемый рейтинг"}}},
        {"Label23", "QLabel", {560, 96, 36, 13}, {{"text", Spaces(12)}}},
        {"Label20", "QLabel", {8, 112, 89, 13}, {{"text", "Установить FSB  "}}},
        {"Label21", "QLabel", {120, 112, 15, 13}, {{"text", Spaces(5)}}},
        {"Label6", "QLabel", {248, 120, 101, 13}, {{"text", "Напряжение на ЦП:"}}},
        {"Label7", "QLabel", {360, 120, 6, 13}, {{"text", Spaces(2)}}},
        {"Label1", "QLabel", {8, 136, 173, 13}, {{"text", "Множитель шины гипертранспорт"}}},
        // The multiplier's lower end is 1, not 3, so the field can show every multiplier the
        // link clock beside it may be computed for.
        {"CSpinEdit1",
         "TCSpinEdit",
         {184, 136, 41, 22},
         {{"MinValue", 1}, {"MaxValue", 5}, {"Increment", 1}, {"Value", 3}, {"EditorEnabled", false}}},
        {"Label5", "QLabel", {248, 136, 168, 13}, {{"text", "Рекомендуемое охлаждение ЦП:"}}},
        {"Label8", "QLabel", {424, 136, 12, 13}, {{"text", Spaces(4)}}},
        {"Label4", "QLabel", {536, 152, 81, 13}, {}},
    };
    return rows;
}

// What a screen reader says for each control: inputs by name, outputs by description.
struct TSpoken {
    const char* Name;
    // Which of the accessible texts to ask for; a control may have a row for each, as the radio
    // buttons do.
    QAccessible::Text Kind;
    QString Text;
};
// These are not always copies of the visible captions: the trailing dash or colon is dropped, and
// the name of CSpinEdit4 joins the caption on its left with the unit on its right. A radio button
// gives its own text as its name and the group's title as its description.
const QList<TSpoken> Spoken = {
    {"CSpinEdit1", QAccessible::Name, "Множитель шины гипертранспорт"},
    {"CSpinEdit2", QAccessible::Name, "Желаемый процент разгона, %"},
    {"CSpinEdit3", QAccessible::Name, "Штатная частота процессора, МГц"},
    {"CSpinEdit4", QAccessible::Name, "Кэш L1, Кб"},
    {"RadioButton1", QAccessible::Name, "nForce3/4 [Ultra]"},
    {"RadioButton2", QAccessible::Name, "nForce3/4-4x"},
    {"RadioButton1", QAccessible::Description, "Материнская"},
    {"RadioButton2", QAccessible::Description, "Материнская"},
    {"Label17", QAccessible::Description, "ЦП"},
    {"Label18", QAccessible::Description, "Память"},
    {"Label19", QAccessible::Description, "HTT"},
    {"Label11", QAccessible::Description, "Установить частоту памяти"},
    {"Label12", QAccessible::Description, "с таймингами"},
    {"Label23", QAccessible::Description, "Ожидаемый рейтинг"},
    {"Label21", QAccessible::Description, "Установить FSB"},
    {"Label7", QAccessible::Description, "Напряжение на ЦП"},
    {"Label8", QAccessible::Description, "Рекомендуемое охлаждение ЦП"},
};

// Where a control really paints: a label the ink of its text, a radio button its
// indicator and text.
}  // namespace

// Qt Test runs each private slot as a test of its own, and nearly all of them build a fresh
// TForm1, so inputs changed in one do not reach the next. The form's constructor already starts
// Timer1, but it can fire only while an event loop runs: a test that never waits still sees the
// stored placeholders.
class TForm1Test : public QObject {
    Q_OBJECT
private slots:
    void everyComponentIsAsStored() {
        // The form is not shown and no event is processed here, so no tick has yet replaced the
        // placeholder spaces or moved a value away from its default.
        TForm1 form;
        int components = 0;
        for (const TStored& row : StoredDescription()) {
            const QString name = QString::fromLatin1(row.Name);
            // Direct children only: the radio buttons must belong to the form itself, not to
            // RadioGroup1, or their coordinates would be counted from the group's corner.
            QWidget* widget = form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            QVERIFY2(widget, row.Name);
            QCOMPARE(widget->metaObject()->className(), row.Class);
            QCOMPARE(widget->pos(), row.Geometry.topLeft());
            if (qobject_cast<QLabel*>(widget)) {
                // A label's width follows its text; the font must render it as it was drawn.
                QCOMPARE(widget->height(), row.Geometry.height());
                // Holds because the constructor calls FitWidth after setting the font. With the
                // two steps swapped, the labels would keep widths measured in another font.
                QCOMPARE(widget->width(),
                         widget->fontMetrics().horizontalAdvance(widget->property("text").toString()));
                // The tolerance catches a font of other proportions: Label2, stored as 159 pixels
                // wide, passes from 156 to 162. Label4 has no stored text to go with its width, so
                // it is left out.
                if (name != u"Label4")
                    QVERIFY2(qAbs(widget->width() - row.Geometry.width()) <= 3,
                             qPrintable(QStringLiteral("%1 is %2 px wide, stored %3")
                                            .arg(name)
                                            .arg(widget->width())
                                            .arg(row.Geometry.width())));
            } else {
                QCOMPARE(widget->size(), row.Geometry.size());
            }
            // A property the widget does not have reads as an invalid QVariant, which equals no
            // stored value, so a misspelt or missing property fails here too.
            for (const auto& [property, value] : row.Properties)
                QVERIFY2(widget->property(property) == value,
                         qPrintable(name + u'.' + QLatin1String(property)));
            ++components;
        }
        // The loop above finds missing controls; this finds extra ones that have no row in the
        // table.
        QCOMPARE(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), components);

        QVERIFY(form.Timer1);
        QCOMPARE(form.Timer1->objectName(), QStringLiteral("Timer1"));
        QCOMPARE(form.Timer1->interval(), 100);
        QVERIFY(form.Timer1->isActive());  // counting before the window is shown
        // The timer is a component as well but no QWidget, so it is missing from the count above:
        // 32 widgets and one timer make 33.
        QCOMPARE(components + 1, 33);

        QCOMPARE(form.windowTitle(), QStringLiteral("Разгон Kolbrin"));
        QCOMPARE(form.size(), QSize(619, 167));
    }

    // In every language each component stands where the form puts it, at the form's size; a
    // caption's width follows its text, and noTextOverlapsAnotherControl holds it off the next.
    void everyComponentStandsInItsPlace() {
        // Texts and label widths are not compared, so this test, unlike the one above, also holds
        // when RAZG_TEST_LANGUAGE names another language.
        TForm1 form;
        for (const TStored& row : StoredDescription()) {
            const QWidget* widget =
                form.findChild<QWidget*>(QString::fromLatin1(row.Name), Qt::FindDirectChildrenOnly);
            QVERIFY2(widget, row.Name);
            QCOMPARE(widget->pos(), row.Geometry.topLeft());
            if (qobject_cast<const QLabel*>(widget))
                QCOMPARE(widget->height(), row.Geometry.height());
            else
                QCOMPARE(widget->size(), row.Geometry.size());
        }
        QCOMPARE(form.size(), QSize(619, 167));
    }

    // The form's model, which the page's presenter and the Windows window take, reads the
    // ranges and defaults as uic does.
    void thePresenterKnowsTheFormsRangesAndDefaults() {
        // Compares two readings of one form: the live widgets and the table behind FormControl. If
        // they drift apart, the presenter would work with limits or defaults the window does not
        // have.
        TForm1 form;
        for (const char* name : {"CSpinEdit1", "CSpinEdit2", "CSpinEdit3", "CSpinEdit4"}) {
            const QWidget* spin = form.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(spin, name);
            const TFormControl control = FormControl(name);
            QCOMPARE(spin->property("MinValue").toInt(), control.MinValue);
            QCOMPARE(spin->property("MaxValue").toInt(), control.MaxValue);
            QCOMPARE(spin->property("Increment").toInt(), control.Increment);
            QCOMPARE(spin->property("Value").toInt(), control.Value);
        }
        // The default board is held in both places too, and has to be the same one.
        for (const TBoardRadio& radio : kBoardRadios) {
            const auto* button = form.findChild<QRadioButton*>(QString::fromUtf8(radio.Control));
            QVERIFY(button);
            QCOMPARE(button->isChecked(), radio.Checked);
        }
    }

    void contactLineFitsInTheCorner() {
        TForm1 form;
        QVERIFY(!form.Label4->text().trimmed().isEmpty());
        // Label4 starts at x = 536 in a form 619 pixels wide, which leaves its text 83 pixels
        // before it is cut off at the right edge.
        QVERIFY(form.Label4->x() + form.Label4->width() <= form.width());
    }

    void windowIsFixedWithoutMaximiseAndCentred() {
        TForm1 form;
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what setFixedSize leaves behind, and they keep the
        // user from resizing the window.
        QCOMPARE(form.minimumSize(), QSize(619, 167));
        QCOMPARE(form.maximumSize(), QSize(619, 167));
        form.show();
        // The frame's real size is known only once the window system has shown the window; before
        // that frameGeometry() has no title bar or borders to report.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Centred where it fits; otherwise its frame's top-left corner stays on the screen.
        const QRect frame = form.frameGeometry();
        const QRect available = form.screen()->availableGeometry();
        QVERIFY2(available.contains(frame.topLeft()),
                 qPrintable(QStringLiteral("frame at %1, %2").arg(frame.x()).arg(frame.y())));
        // A window wider than the screen cannot be centred, so then only the corner check above
        // applies. Only the horizontal offset is judged, with 4 pixels to spare; the vertical one
        // is just printed.
        if (available.width() >= frame.width()) {
            const QPoint offCentre = frame.center() - form.screen()->geometry().center();
            QVERIFY2(qAbs(offCentre.x()) <= 4,
                     qPrintable(QStringLiteral("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
        }
        // Even a resize from code is held to the fixed size.
        form.resize(800, 400);
        QCOMPARE(form.size(), QSize(619, 167));
    }

    // Qt Test pairs this with theWindowOpensOnTheScreen by its name and runs that test once for
    // each row. The column names and types must match the QFETCH lines there.
    void theWindowOpensOnTheScreen_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        // Half of the space left over, rounded down: (1024 - 619) / 2 gives 202 and (768 - 167) /
        // 2 gives 300.
        QTest::newRow("fits: centred")
            << QSize(619, 167) << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << QPoint(202, 300);
        // Scale 2 on 1024 x 768 halves the screen for the window's own pixels.
        QTest::newRow("scale 2 on 1024 x 768")
            << QSize(619, 167) << QRect(0, 0, 512, 384) << QRect(0, 0, 512, 384) << QPoint(0, 108);
        // Centring gives x = (512 - 619) / 2, which is negative, so the panel's edge at 40 wins.
        // The centred y, (384 - 167) / 2 = 108, is already below the panel's 30 and stays.
        QTest::newRow("a panel on top and on the left")
            << QSize(619, 167) << QRect(0, 0, 512, 384) << QRect(40, 30, 472, 354) << QPoint(40, 108);
        // The centre is taken from the whole screen, not from the part left free: y would be (400
        // - 167) / 2 = 116, under the panel, and is moved down to 300.
        QTest::newRow("a tall panel on top")
            << QSize(619, 167) << QRect(0, 0, 1024, 400) << QRect(0, 300, 1024, 100) << QPoint(202, 300);
        // The screen's own origin has to be added: 1920 + (1280 - 619) / 2 = 2250.
        QTest::newRow("the second screen, right of the first")
            << QSize(619, 167) << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024)
            << QPoint(2250, 428);
        // Centred, x would be 1920 - 107 = 1813, on the first screen; it is held at the second
        // screen's left edge, 1920.
        QTest::newRow("wider than the second screen") << QSize(1238, 334) << QRect(1920, 0, 1024, 768)
                                                      << QRect(1920, 0, 1024, 768) << QPoint(1920, 217);
    }
    void theWindowOpensOnTheScreen() {
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        // Calls the QPoint overload from razg.cpp, which works from its arguments alone, so
        // layouts with a second screen are tested on a machine that has just one.
        QCOMPARE(WindowPlace(frame, screen, available), place);
    }

    void fontIsAnElevenPixelSansSerifOfTheDrawnWidth() {
        TForm1 form;
        // QFontInfo tells which font was really matched, while QFont would only repeat the
        // request.
        const QFontInfo info(form.Label2->font());
        // Qt adds the foundry where two have the family: "Nimbus Sans [urw]".
        QVERIFY2(LayoutFontFamilies().contains(info.family().section(QLatin1String(" ["), 0, 0)),
                 qPrintable(info.family()));
        // Run with a font hidden from fontconfig, a fallback must take its place.
        const QString hidden = qEnvironmentVariable("RAZG_TEST_HIDDEN_FONT");
        // With the variable unset the string is empty and this check is skipped.
        if (!hidden.isEmpty()) QVERIFY2(info.family() != hidden, qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 11);
        qInfo("resolved font: %s %d px", qPrintable(info.family()), info.pixelSize());
    }

    void noTextOverlapsAnotherControl() {
        TForm1 form;
        // From here on the labels change only when the test calls Timer1Timer itself.
        form.Timer1->stop();
        QCOMPARE(Overlaps(form), QString());  // the stored placeholders
        for (const TBoardKind board : {bkUltra, bkFourX})
            for (const int percent : {0, 30, 35, 43, 56, 66, 82, 100})
                for (const int stock : {1800, 2800})
                    for (const int cache : {512, 1024}) {
                        (board == bkUltra ? form.RadioButton1 : form.RadioButton2)->setChecked(true);
                        // The loops take both boards, both ends of the stock frequency and both
                        // cache sizes with eight percentages, 64 combinations in all, since each
                        // may bring up result texts of other lengths.
                        form.CSpinEdit2->setValue(percent);
                        form.CSpinEdit3->setValue(stock);
                        form.CSpinEdit4->setValue(cache);
                        // Called directly, the tick does not pass through the try block in the
                        // timer's handler, so an exception leaves this test instead of going to
                        // the error box. A message box is not opened by the call either:
                        // ShowUnrealBox only queues it for the event loop.
                        form.Timer1Timer();
                        QVERIFY2(Overlaps(form).isEmpty(),
                                 qPrintable(QStringLiteral("at %1 %, %2 MHz, %3 KB: ")
                                                .arg(percent)
                                                .arg(stock)
                                                .arg(cache) +
                                            Overlaps(form)));
                    }
    }

    void focusStartsInTheMultiplierAndTabGoesRound() {
        TForm1 form;
        // QApplication::focusWidget() is null unless a window of the application is active, so
        // showing the form is not enough.
        QVERIFY(ShowActive(form));
        QCOMPARE(QApplication::focusWidget(), form.CSpinEdit1);
        // Round and back from the multiplier: only the checked board is a Tab stop, before
        // any click, after switching to the other board and after switching back.
        const auto goesRound = [&](QRadioButton* board) -> QString {
            // The board that is not checked is missing on purpose: KeepCheckedRadioTheTabStop
            // leaves it click focus only, so Tab passes it by.
            const QList<QWidget*> forward = {form.CSpinEdit2, form.CSpinEdit3, board, form.CSpinEdit4,
                                             form.CSpinEdit1};
            const QList<QWidget*> backward = {form.CSpinEdit4, board, form.CSpinEdit3, form.CSpinEdit2,
                                              form.CSpinEdit1};
            // The lambda returns a description instead of using QCOMPARE, because Qt Test's macros
            // leave the function with a plain return, which a lambda returning QString cannot
            // have. An empty result means the whole round was right.
            for (const bool back : {false, true}) {
                // Both directions start from the same field, wherever the click before the call
                // has left the focus.
                form.CSpinEdit1->setFocus(Qt::TabFocusReason);
                for (QWidget* next : back ? backward : forward) {
                    // The key goes to whatever has the focus now, as a real one would, so each
                    // step depends on the one before it.
                    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                                    back ? Qt::ShiftModifier : Qt::NoModifier);
                    if (QApplication::focusWidget() != next)
                        return QStringLiteral("%1 reached %2 instead of %3")
                            .arg(back ? u"Shift+Tab" : u"Tab", QApplication::focusWidget()->objectName(),
                                 next->objectName());
                }
            }
            return {};
        };
        QCOMPARE(goesRound(form.RadioButton1), QString());
        // The switch emits toggled from RadioButton1, which is what makes the form swap the two
        // focus policies. Without that connection Tab would still stop at the old board.
        ClickIndicator(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        QCOMPARE(goesRound(form.RadioButton2), QString());
        ClickIndicator(form.RadioButton1);
        QCOMPARE(goesRound(form.RadioButton1), QString());
        QCOMPARE(form.RadioGroup1->focusPolicy(), Qt::NoFocus);
    }

    void arrowKeysMoveBetweenTheBoards() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        form.RadioButton1->setFocus();
        // RadioButton2 is no Tab stop at this moment, since the other board is checked, yet the
        // arrow key must still reach it and check it in the same step.
        QTest::keyClick(form.RadioButton1, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        QVERIFY(!form.RadioButton1->isChecked());
    }

    void exactlyOneBoardIsChecked() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        ClickIndicator(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        QVERIFY(!form.RadioButton1->isChecked());
        // A second click on the checked board must not clear it, which would leave no board
        // chosen.
        ClickIndicator(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        ClickIndicator(form.RadioButton1);
        QVERIFY(form.RadioButton1->isChecked());
        QVERIFY(!form.RadioButton2->isChecked());
        QCOMPARE(QApplication::focusWidget(), form.RadioButton1);
    }

    void screenReadersHearWhatEachControlIs() {
        TForm1 form;
        for (const TSpoken& spoken : Spoken) {
            QWidget* widget = form.findChild<QWidget*>(QLatin1String(spoken.Name));
            // Asks for the interface a screen reader would be given, so the test covers what is
            // spoken and not just the form's properties. The interface belongs to Qt and is not
            // deleted here.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(face, spoken.Name);
            QCOMPARE(face->text(spoken.Kind), spoken.Text);
        }
    }

    void resultsCanBeSelectedAndCopied() {
        TForm1 form;
        QVERIFY(ShowActive(form));
        // The wait runs the event loop, so this also shows that the timer itself drives the
        // refresh. The defaults give 1800 MHz raised by 30 %: 1800 * 1.3 = 2340.
        QTRY_COMPARE_WITH_TIMEOUT(form.Label17->text(), QStringLiteral("2340 МГц"), 1000);
        // Stopped so that no later tick can alter a label while its text is being selected and
        // copied.
        form.Timer1->stop();
        QLabel* cpu = form.Label17;
        // A drag from the left edge to the label's last pixel, which has to take in the whole
        // text.
        QTest::mousePress(cpu, Qt::LeftButton, {}, QPoint(0, cpu->height() / 2));
        QTest::mouseMove(cpu, QPoint(cpu->width() - 1, cpu->height() / 2));
        QTest::mouseRelease(cpu, Qt::LeftButton, {}, QPoint(cpu->width() - 1, cpu->height() / 2));
        QCOMPARE(cpu->selectedText(), QStringLiteral("2340 МГц"));

        // The menu's Copy entry, in Russian like the rest of the window: it copies the
        // selection, or the whole result when nothing is selected.
        const auto copyThroughTheMenu = [](QLabel* label) -> QString {
            // Emptied first, so that text left by an earlier copy cannot pass for the result of
            // this one.
            QApplication::clipboard()->clear();
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                        label->mapToGlobal(QPoint(2, 2)));
            // OfferCopy's handler runs inside this call, and its popup() returns at once where
            // exec() would wait for a choice, so the menu is already open on the next line.
            QApplication::sendEvent(label, &menuEvent);
            QMenu* menu = nullptr;
            // A closed menu is deleted a little later, not on the spot, so one from an earlier
            // call may still be a child of the label; only the visible one counts.
            for (QMenu* shown : label->findChildren<QMenu*>())
                if (shown->isVisible()) menu = shown;
            if (!menu) return QStringLiteral("<no menu>");
            QAction* copy = nullptr;
            // Found by its shortcut, because the entry's text depends on the translation, which is
            // checked separately.
            for (QAction* action : menu->actions())
                if (action->shortcut() == QKeySequence(QKeySequence::Copy)) copy = action;
            const QString copyText = copy ? copy->text() : QString();
            // One Cyrillic letter is enough. With no Copy entry the text is empty, so that case is
            // reported by the same message below.
            const bool russian = std::any_of(copyText.begin(), copyText.end(),
                                             [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
            if (copy && copy->isEnabled()) copy->trigger();
            // Closed before any result is returned, so a failure does not leave a popup open that
            // would take the input of later steps.
            menu->close();
            if (!russian) return QStringLiteral("<no Copy entry in Russian: %1>").arg(copyText);
            return QApplication::clipboard()->text();
        };
        QCOMPARE(copyThroughTheMenu(cpu), QStringLiteral("2340 МГц"));
        // An empty selection makes the menu's handler fall back to the label's whole text,
        // trimmed.
        form.Label8->setSelection(0, 0);
        QCOMPARE(copyThroughTheMenu(form.Label8), QStringLiteral("алюминиевый/боксовый кулер"));

        // Selectable, yet no Tab stop, the focus left where it was, and the same look.
        for (const QLabel* label : {form.Label17, form.Label18, form.Label11, form.Label19, form.Label21,
                                    form.Label12, form.Label7, form.Label8, form.Label23}) {
            QVERIFY2(label->textInteractionFlags() & Qt::TextSelectableByMouse,
                     qPrintable(label->objectName()));
            // NoFocus comes from OfferCopy in the form's constructor; a label that took the focus
            // on a click would pull the keys away from the input field.
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
        }
    }

    void closingEndsTheLoop() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Scheduled before exec(), which does not return until the loop ends. With the form as
        // context, the shot is dropped if the form is gone by then.
        QTimer::singleShot(150, &form, &QWidget::close);
        // Closing the last window makes Qt quit the loop with code 0. If something kept the
        // application running, this call would not return.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }
};

// Written out instead of using Qt Test's own main macro, because the forms need a TApplication
// with its language set before the first of them is built.
int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    // As the program runs: Russian, Qt's own texts too, unless a test names a language.
    const char* language = std::getenv("RAZG_TEST_LANGUAGE");
    // Tests that compare Russian texts, such as everyComponentIsAsStored and
    // screenReadersHearWhatEachControlIs, rely on the default; another language suits those that
    // check only places, sizes and overlaps.
    app.UseLanguage(language ? ChosenLanguage(language).value() : TLanguage::Ru);
    TForm1Test test;
    return QTest::qExec(&test, argc, argv);
}
#include "razg_test.moc"
