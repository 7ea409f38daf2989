// The built razg as a user starts it.
#include "language.h"

#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// A platform on which the program can be asked to close, by a signal, with no display.
constexpr const char* kClosablePlatform = "offscreen";

// Starts from the tester's own environment and takes out what would let the desktop session decide
// the outcome. A null platform leaves the child with neither a display nor a plugin choice;
// Environment("xcb") sets QT_QPA_PLATFORM to xcb, still with no DISPLAY to connect to.
QProcessEnvironment Environment(const char* platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(name));
    env.remove(QStringLiteral("DISPLAY"));
    // Has to follow the loop, which removes this same variable.
    if (platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(platform));
    return env;
}

// Turns a captured stream into the lines the tests count.
QStringList Lines(const QByteArray& output) {
    // Skipping empty parts drops the piece after the last newline, so "a\n" counts as one line,
    // not two; the size checks below depend on that.
    QStringList lines = QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
    // Noise of the test machine, not of the program.
    lines.removeIf([](const QString& line) { return line.startsWith(u"QStandardPaths:"); });
    return lines;
}

}  // namespace

// Each test runs the executable as a child process and judges it from outside, by exit status,
// exit code and output streams. Qt Test calls a slot ending in _data first, then runs its namesake
// once for each row added there.
class TProgramTest : public QObject {
    Q_OBJECT

private slots:
    void aTerminationSignalClosesTheWindowWithZero_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
        QTest::newRow("SIGHUP, the terminal went away") << SIGHUP;
    }
    void aTerminationSignalClosesTheWindowWithZero() {
        QFETCH(int, signal);
        QProcess razg;
        razg.setProcessEnvironment(Environment("offscreen"));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForStarted());
        // False here means the wait timed out with the child still running. The second also gives
        // the program time to prepare for signals: one that came too early would end it by the
        // default action and show up as CrashExit.
        QVERIFY(!razg.waitForFinished(1000));  // still up, its window open
        ::kill(pid_t(razg.processId()), signal);
        QVERIFY(razg.waitForFinished(5000));
        // Checked before the exit code, which means something only after a normal exit; a child
        // killed by the signal itself reports CrashExit.
        QCOMPARE(razg.exitStatus(), QProcess::NormalExit);
        QCOMPARE(razg.exitCode(), 0);
    }

    void aHangUpIgnoredByTheParentStaysIgnored() {
        // As under nohup: the window outlives the terminal it was started from.
        QProcess razg;
        razg.setProcessEnvironment(Environment("offscreen"));
        // The modifier runs in the child between fork and exec, so it must be set before start().
        // An ignored signal stays ignored across exec, which is how razg inherits it.
        razg.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForStarted());
        QVERIFY(!razg.waitForFinished(1000));
        ::kill(pid_t(razg.processId()), SIGHUP);
        QVERIFY(!razg.waitForFinished(1000));
        // On Unix this sends SIGTERM, so the test also shows that ignoring SIGHUP leaves the other
        // way of closing intact.
        razg.terminate();
        QVERIFY(razg.waitForFinished(5000));
        QCOMPARE(razg.exitCode(), 0);
    }

    void aPlatformThatCannotStartIsNamedWithQtsReason_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QString>("named");
        QTest::newRow("no display") << QByteArray() << QString();
        QTest::newRow("no such plugin") << QByteArray("bogus") << QStringLiteral("\"bogus\"");
        QTest::newRow("X11 without a display") << QByteArray("xcb") << QStringLiteral("\"xcb\"");
    }
    void aPlatformThatCannotStartIsNamedWithQtsReason() {
        QFETCH(QByteArray, platform);
        QFETCH(QString, named);
        QProcess razg;
        // The row without a platform becomes a null pointer, which leaves QT_QPA_PLATFORM unset
        // instead of set to nothing.
        razg.setProcessEnvironment(Environment(platform.isEmpty() ? nullptr : platform.constData()));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForFinished(10000));
        QCOMPARE(razg.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(razg.exitCode(), 1);
        const QStringList err = Lines(razg.readAllStandardError());
        // Guards the indexing below: QCOMPARE returns from the test on a mismatch, so err[0] is
        // never read from an empty list.
        QCOMPARE(err.size(), 1);
        // The line should have three parts divided by colons: razg, the complaint with the quoted
        // plugin name, and the reason. The last check takes everything after the second colon, so
        // further colons inside the reason do no harm.
        QVERIFY2(err[0].startsWith(u"razg: cannot open a window with the platform plugin \""),
                 qPrintable(err[0]));
        QVERIFY2(err[0].contains(named), qPrintable(err[0]));
        // Qt's reason follows the plugin's name: more than the name alone.
        QVERIFY2(err[0].section(u':', 2).trimmed().size() > 10, qPrintable(err[0]));
        QVERIFY(razg.readAllStandardOutput().isEmpty());
    }

    void helpAndVersionNeedNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("mustSay");
        // Adjacent literals are joined at compile time, so RAZG_VERSION must be a string literal.
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{"razg " RAZG_VERSION};
        QTest::newRow("-v") << QStringList{"-v"} << QStringList{"razg " RAZG_VERSION};
        // --lang offers every language the build has.
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"--help", "--version", "-platform",
                                               QString::fromStdString(LanguageCodes())};
        QTest::newRow("-h after a Qt option")
            << QStringList{"-platform", "offscreen", "-h"} << QStringList{"--help", "--version"};
    }
    void helpAndVersionNeedNoDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, mustSay);
        QProcess razg;
        // With no display and no plugin named, a run that went on to open a window would fail with
        // exit code 1, as the platform test above expects.
        razg.setProcessEnvironment(Environment(nullptr));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), arguments);
        QVERIFY(razg.waitForFinished(10000));
        QCOMPARE(razg.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(razg.readAllStandardOutput());
        for (const QString& word : mustSay) QVERIFY2(out.contains(word), qPrintable(out));
        QVERIFY(Lines(razg.readAllStandardError()).isEmpty());
    }

    void aFailedWriteOfTheAnswerIsAnError_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("version") << "--version";
        QTest::newRow("help") << "--help";
    }
    void aFailedWriteOfTheAnswerIsAnError() {
        QFETCH(QString, option);
        QProcess razg;
        razg.setProcessEnvironment(Environment(nullptr));
        // On Linux every write to /dev/full fails with ENOSPC. Buffered output may meet that error
        // only when flushed, so the program has to notice a failure that late too.
        razg.setStandardOutputFile(QStringLiteral("/dev/full"));
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {option});
        QVERIFY(razg.waitForFinished(10000));
        QCOMPARE(razg.exitCode(), 1);
        const QStringList err = Lines(razg.readAllStandardError());
        QCOMPARE(err.size(), 1);
        QVERIFY2(err[0].startsWith(u"razg: cannot write"), qPrintable(err[0]));
    }

    void aWrongArgumentIsRefusedWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option") << QStringList{"--percent"} << "percent";
        QTest::newRow("an argument where none is taken") << QStringList{"30"} << "30";
        // qaa is a private-use code, which no catalogue will ever be named.
        QTest::newRow("a language razg lacks")
            << QStringList{"--lang", "qaa"}
            << QString::fromStdString("--lang takes " + LanguageCodes() + ", not 'qaa'");
        QTest::newRow("--lang without a language") << QStringList{"--lang"} << "lang";
        // The first value is valid, so the refusal must come from the second. The row also mixes
        // both spellings, the value as a separate argument and after an equals sign.
        QTest::newRow("a wrong language after a right one")
            << QStringList{"--lang", "en", "--lang=ru_RU"} << "not 'ru_RU'";
    }
    void aWrongArgumentIsRefusedWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // The arguments are read before any display is asked for: the same with one and without.
        for (const char* platform : {kClosablePlatform, static_cast<const char*>(nullptr)}) {
            QProcess razg;
            razg.setProcessEnvironment(Environment(platform));
            razg.start(QStringLiteral(RAZG_EXECUTABLE), arguments);
            QVERIFY(razg.waitForFinished(10000));
            // Bad arguments give 2, which sets them apart from the 1 expected when the platform or
            // the output fails.
            QCOMPARE(razg.exitCode(), 2);
            const QStringList err = Lines(razg.readAllStandardError());
            QCOMPARE(err.size(), 2);  // the reason, and where to read more
            QVERIFY2(err[0].startsWith(u"razg: ") && err[0].contains(named), qPrintable(err.join(u'\n')));
            QVERIFY2(err[1].contains(u"--help"), qPrintable(err[1]));
        }
    }

    void aLanguageRazgHasOpensTheWindow() {
        // An upper-case code goes in beside those of the table, so the option must accept it as
        // well.
        QStringList languages{QStringLiteral("EN")};
        // The codes are string views, which need not end in a null character, hence the explicit
        // size in the conversion.
        for (const std::string_view code : kLanguageCodes)
            languages << QString::fromUtf8(code.data(), code.size());
        for (const QString& language : languages) {
            QProcess razg;
            razg.setProcessEnvironment(Environment(nullptr));
            razg.start(QStringLiteral(RAZG_EXECUTABLE), {"-platform", kClosablePlatform, "--lang", language});
            QVERIFY(razg.waitForStarted());
            // These are not data rows: the first failure ends the test and later languages go
            // untried, so the message names the language. A child still running then is killed by
            // QProcess's destructor.
            QVERIFY2(!razg.waitForFinished(1000), qPrintable(language));
            razg.terminate();
            QVERIFY(razg.waitForFinished(5000));
            QCOMPARE(razg.exitCode(), 0);
        }
    }

    void qtsOptionsAreTaken_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-style NAME") << QStringList{"-style", "fusion"};
        QTest::newRow("-style=NAME") << QStringList{"-style=fusion"};
        // Here --help is the value of Qt's window title option. Reading it as razg's own would
        // print the help and exit, and the wait for a running window would fail.
        QTest::newRow("two dashes, and one that looks like razg's")
            << QStringList{"--qwindowtitle", "--help"};
        QTest::newRow("with razg's own") << QStringList{"--lang", "en", "-qwindowgeometry", "300x200+0+0"};
    }
    void qtsOptionsAreTaken() {
        QFETCH(QStringList, arguments);
        QProcess razg;
        razg.setProcessEnvironment(Environment(nullptr));
        // The platform comes by argument, since the environment names none; the row's arguments
        // follow it.
        razg.start(QStringLiteral(RAZG_EXECUTABLE), QStringList{"--platform", kClosablePlatform} + arguments);
        QVERIFY(razg.waitForStarted());
        QVERIFY(!razg.waitForFinished(1000));
        razg.terminate();
        QVERIFY(razg.waitForFinished(5000));
        QCOMPARE(razg.exitCode(), 0);
    }

    void qtsMessagesFromBeforeAndAfterTheStartReachStderr() {
        // Messages Qt gives while the platform starts are held back, then passed on.
        QProcess razg;
        QProcessEnvironment env = Environment(kClosablePlatform);
        // Set after Environment(), which strips any rules the tester has. The two categories are
        // checked separately below, so losing either group of messages fails the test.
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("qt.qpa.plugin.debug=true;qt.text.font.*=true"));
        razg.setProcessEnvironment(env);
        razg.start(QStringLiteral(RAZG_EXECUTABLE), {});
        QVERIFY(razg.waitForStarted());
        QVERIFY(!razg.waitForFinished(1500));
        razg.terminate();
        QVERIFY(razg.waitForFinished(5000));
        const QStringList err = Lines(razg.readAllStandardError());
        // Matches the start of a line, where Qt's default message pattern puts the category name.
        const auto said = [&](const char* category) {
            return std::any_of(err.begin(), err.end(),
                               [&](const QString& line) { return line.startsWith(QLatin1String(category)); });
        };
        QVERIFY2(said("qt.qpa.plugin"), qPrintable(err.mid(0, 5).join(u'\n')));
        QVERIFY2(said("qt.text.font"), qPrintable(err.mid(0, 5).join(u'\n')));
    }
};

// Runs the tests under QCoreApplication, so the test program needs no display itself; windows
// belong to the child. The moc file is included below because the Q_OBJECT class is defined in
// this source file, not in a header.
QTEST_GUILESS_MAIN(TProgramTest)
#include "program_test.moc"
