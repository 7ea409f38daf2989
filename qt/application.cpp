/*
 * Guards the start of Qt, then keeps the event loop going when a handler throws.
 * GuardPlatformStart installs HoldStartupMessage, which queues messages in startupLog; the
 * constructor puts the earlier handler back and replays the queue, so the guard must come before
 * construction. A fatal message in between ends the process with one line on stderr. Once the loop
 * runs, notify hands exceptions to HandleException, which shows them through TBoxes one at a time.
 */
#include "application.h"

#include "boxes.h"
#include "error_text.h"
#include "fill_text.h"
#include "system.h"
#include "utf8_text.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Messages Qt sends while the platform starts; replayed once it has started.
struct THeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};
struct TStartupLog {
    std::string ProgramName = "razg";
    QtMessageHandler Previous = nullptr;
    std::vector<THeldMessage> Held;
};
TStartupLog startupLog;

// Qt's own reason why no platform plugin started: what it said under qt.qpa while it
// tried (a missing plugin, an unreachable display), and the plugins it has.
QString PlatformFailure(const QString& fatalText) {
    QStringList reasons;
    for (const THeldMessage& held : startupLog.Held)
        if (held.Category.startsWith("qt.qpa") && !held.Text.trimmed().isEmpty())
            reasons << held.Text.trimmed();
    const qsizetype available = fatalText.indexOf(QLatin1String("Available platform plugins"));
    if (available >= 0) reasons << fatalText.mid(available).simplified();
    if (reasons.isEmpty()) reasons << fatalText.simplified();
    for (QString& reason : reasons)
        if (!reason.endsWith(u'.')) reason += u'.';
    return reasons.join(u' ');
}

// A reason that quotes a name, as in platform plugin "xcb", yields xcb. Without one the
// QT_QPA_PLATFORM variable answers, and when that is unset or empty, the word default.
QString RequestedPlatform(const QString& reason) {
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]+)\""));
    if (const QRegularExpressionMatch match = named.match(reason); match.hasMatch()) return match.captured(1);
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    return asked.isEmpty() ? QStringLiteral("default") : asked;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's only fatal message while it starts is that no platform plugin could start.
        const QString reason = PlatformFailure(text);
        const std::string line =
            Fill(TText::CliNoPlatform,
                 {{"platform", RequestedPlatform(reason).toStdString()}, {"reason", reason.toStdString()}});
        std::fprintf(stderr, "%s: %s\n", startupLog.ProgramName.c_str(), line.c_str());
        // Returning from the handler of a fatal message would let Qt abort, so the process ends
        // here, without running static destructors or atexit handlers.
        std::_Exit(1);
    }
    startupLog.Held.push_back({type, QByteArray(context.category), text});
}

bool errorPending = false;

}  // namespace

QString DescribeException(std::exception_ptr Error) {
    return QString::fromStdString(ErrorText(std::move(Error)));
}

void TApplication::GuardPlatformStart(const char* ProgramName) {
    if (ProgramName && *ProgramName) startupLog.ProgramName = ProgramNameOf(ProgramName);
    startupLog.Previous = qInstallMessageHandler(HoldStartupMessage);
}

const char* TApplication::ProgramName() { return startupLog.ProgramName.c_str(); }

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    // The platform has started by now, in the base constructor. Installing nullptr is a way to
    // learn which handler is active, because the call returns the one it replaces.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    if (current == HoldStartupMessage) {
        // Must precede the replay: with HoldStartupMessage still active, the messages would only
        // be queued again.
        qInstallMessageHandler(startupLog.Previous);
        for (const THeldMessage& held : std::exchange(startupLog.Held, {})) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.Category.constData());
            qt_message_output(held.Type, context, held.Text);
        }
    } else {
        qInstallMessageHandler(current);  // not guarded: leave the handler as it was
    }
}

TApplication::~TApplication() = default;

void TApplication::UseLanguage(TLanguage Language) {
    SetLanguage(Language);
    if (Language != TLanguage::En) LoadQtTranslation(FromUtf8(kLanguageCodes[std::size_t(Language)]));
}

void TApplication::LoadQtTranslation(const QString& Code) {
    // Qt's own texts (OK, Copy, Select All) in the window's language, whatever the locale says.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A Code of "de" asks for qtbase_de, to which load() can add the suffix .qm.
    const QString file = QStringLiteral("qtbase_") + Code;
    auto* translator = new QTranslator(this);
    if (translator->load(file, folder)) {
        installTranslator(translator);
        return;
    }
    delete translator;
    qWarning("%s: %s", startupLog.ProgramName.c_str(),
             Fill(TText::CliNoQtTranslation, {{"file", file.toStdString()}, {"folder", folder.toStdString()}})
                 .c_str());
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        // Qt's event loop is not built to have exceptions pass through it, so they end here and
        // the event counts as unhandled.
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::CloseWindowsOnTerminationSignals() {
    const int descriptor = TerminationSignalDescriptor();
    // The object name marks the notifier, so a second call finds it and adds no other on the same
    // descriptor.
    if (descriptor < 0 || findChild<QSocketNotifier*>(QStringLiteral("termination"))) return;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    notifier->setObjectName(QStringLiteral("termination"));
    connect(notifier, &QSocketNotifier::activated, this, [descriptor] {
        TakeTerminationSignal(descriptor);
        closeAllWindows();
    });
}

void TApplication::HandleException(std::exception_ptr Error) {
    if (errorPending) return;
    errorPending = true;
    // Deferred: the box must not run its own loop inside the handler that failed.
    QTimer::singleShot(0, qApp, [text = DescribeException(std::move(Error))] {
        // The real ShowError returns once its box is closed, so the flag covers the wait for the
        // timer as well as the time the box is open.
        TBoxes::Current().ShowError(text);
        errorPending = false;
    });
}

// Shown at once, not through a timer: Run returns 1 after this without entering exec(), so a
// deferred box would have no loop to open it.
void TApplication::ShowStartupError(std::exception_ptr Error) {
    TBoxes::Current().ShowError(DescribeException(std::move(Error)));
}
