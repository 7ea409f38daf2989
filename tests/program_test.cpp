// The built razg as a user starts it.
#include <QProcess>
#include <QTest>

class TProgramTest : public QObject {
    Q_OBJECT

    static QProcessEnvironment Environment(bool withPlatform) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
            env.remove(QLatin1String(name));
        if (withPlatform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private slots:
    void startsAndEndsWithZeroWhenClosed() {
        QProcess razg;
        razg.setProcessEnvironment(Environment(true));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForStarted());
        QVERIFY(!razg.waitForFinished(1000));  // still up, its window open
        razg.terminate();                      // closes the window as the close button does
        QVERIFY(razg.waitForFinished(5000));
        QCOMPARE(razg.exitStatus(), QProcess::NormalExit);
        QCOMPARE(razg.exitCode(), 0);
    }

    void withoutADisplayItSaysSoInOneLine() {
        QProcess razg;
        razg.setProcessEnvironment(Environment(false));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForFinished(10000));
        QCOMPARE(razg.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(razg.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(razg.readAllStandardError());
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.startsWith(u"razg: cannot open a window"), qPrintable(err));
        QVERIFY(razg.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TProgramTest)
#include "program_test.moc"
