/*
 * Tests TApplication's error handling against a running event loop, and the two real boxes of
 * TBoxes. The faulty classes throw from an event, a timer or a constructor, and TRecordingBoxes
 * collects the texts that would have been shown. The tests of the real boxes set a timer before
 * opening one, because ShowError and ShowMessage block until the timer's lambda, run by the box's
 * own loop, has closed it. main creates the one TApplication, which the tests reach through qApp.
 */
#include "application.h"
#include "recording_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

// Throws from its event handlers, as a faulty handler of the program would.
class TFaulty : public QObject {
public:
    int Handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("the handler failed");
        // Counts the event posted after the throwing one, as proof that the loop still delivers.
        if (e->type() == QEvent::User + 1) ++Handled;
        return QObject::event(e);
    }
    void timerEvent(QTimerEvent*) override { throw std::logic_error("tick failed"); }
};

class TFormThatFails : public QWidget {
public:
    TFormThatFails() { throw std::runtime_error("no form today"); }
};

class TFormThatCloses : public QWidget {
public:
    // The timer fires only in an event loop, so close() comes after Run has shown the form and
    // entered exec().
    TFormThatCloses() { QTimer::singleShot(50, this, &QWidget::close); }
};

QMessageBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

class TApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void anExceptionFromAHandlerShowsTheErrorBoxAndTheLoopGoesOn() {
        TRecordingBoxes boxes;
        TFaulty faulty;
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::Type(QEvent::User + 1)));
        // Polls while processing events, since the box is deferred by a timer. The expected text
        // ends in a full stop that the exception's lacks.
        QTRY_COMPARE(boxes.Errors, QStringList{QStringLiteral("the handler failed.")});
        QCOMPARE(faulty.Handled, 1);
    }

    void aRepeatingFaultOpensOneBoxAtATime() {
        TRecordingBoxes boxes;
        boxes.HoldOpenMs = 300;
        TFaulty faulty;
        const int timer = faulty.startTimer(20);
        // Ticks fail every 20 ms for 800 ms while a box stays open for 300, so about 800 / 300, at
        // most three boxes, can follow one another.
        QTest::qWait(800);
        faulty.killTimer(timer);
        // Longer than the 300 ms of one box, so that the last one can close before the counts are
        // read.
        QTest::qWait(350);
        QCOMPARE(boxes.MostOpenAtOnce, 1);
        QVERIFY(!boxes.Errors.isEmpty());
        QVERIFY2(boxes.Errors.size() <= 3, qPrintable(boxes.Errors.join(u'|')));
        QCOMPARE(boxes.Errors.first(), QStringLiteral("tick failed."));
    }

    void aFormThatFailsToBuildGivesTheErrorBoxAndExitCodeOne() {
        TRecordingBoxes boxes;
        auto* app = static_cast<TApplication*>(qApp);
        QCOMPARE(app->Run<TFormThatFails>(), 1);
        QCOMPARE(boxes.Errors, QStringList{QStringLiteral("no form today.")});
    }

    void closingTheFormEndsTheLoopWithZero() {
        auto* app = static_cast<TApplication*>(qApp);
        QCOMPARE(app->Run<TFormThatCloses>(), 0);
    }

    void theRealErrorBoxHasAStopIconOneOkAndTheApplicationTitle() {
        QString title;
        // Starts with a value other than the expected one, so the test fails if the lambda never
        // runs.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QString text;
        QTimer::singleShot(100, [&] {
            QMessageBox* box = OpenBox();
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons().size();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        TBoxes::Current().ShowError(QStringLiteral("Something broke."));
        QCOMPARE(title, QApplication::applicationName());
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QCOMPARE(text, QStringLiteral("Something broke."));
    }

    void theRealMessageBoxIsPlainAndCentredOnTheScreen() {
        QMessageBox::Icon icon = QMessageBox::Critical;
        QPoint offCentre(100, 100);
        QTimer::singleShot(100, [&] {
            QMessageBox* box = OpenBox();
            QVERIFY(box);
            icon = box->icon();
            offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
            box->accept();
        });
        TBoxes::Current().ShowMessage(QStringLiteral("Unreal Overclock!!!"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY2(offCentre.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void exceptionsAreDescribed() {
        QCOMPARE(DescribeException(std::make_exception_ptr(std::runtime_error("Done."))),
                 QStringLiteral("Done."));
        // An int is no std::exception, so it has no text of its own to show.
        QCOMPARE(DescribeException(std::make_exception_ptr(42)), QStringLiteral("Unknown error."));
    }
};

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    TApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
