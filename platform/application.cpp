/*
 * Wraps QApplication with handling for startup messages, escaped exceptions and termination
 * signals. GuardPlatformStart installs a handler that holds Qt's messages, and the constructor
 * removes it and replays them. Exceptions thrown during event delivery reach notify, which queues
 * an error box on the event loop. Signals travel as bytes through a socket pair to a notifier that
 * closes the windows.
 */
#include "application.h"

#include "dialogs.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Messages Qt sends while the platform starts; replayed once it has started.
struct THeldMessage {
    QtMsgType Type;
    // An owned copy, so the replay does not depend on the message context's pointer.
    QByteArray Category;
    QString Text;
};
struct TStartupLog {
    const char* ProgramName = "razg";
    QtMessageHandler Previous = nullptr;
    std::vector<THeldMessage> Held;
};
TStartupLog startupLog;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's only fatal message while it starts is that no platform plugin could start.
        std::fprintf(stderr,
                     "%s: cannot open a window: no display could be reached (check DISPLAY, WAYLAND_DISPLAY "
                     "or QT_QPA_PLATFORM)\n",
                     startupLog.ProgramName);
        // Ends at once, without running destructors or exit handlers while the QApplication is
        // only half built.
        std::_Exit(1);
    }
    startupLog.Held.push_back({type, QByteArray(context.category), text});
}

bool errorPending = false;

int signalSocket[2] = {-1, -1};

void ForwardSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

}  // namespace

QString DescribeException(std::exception_ptr Error) {
    try {
        std::rethrow_exception(std::move(Error));
    } catch (const std::exception& e) {
        QString text = QString::fromUtf8(e.what());
        // "Disk full" becomes "Disk full.", while an empty message stays empty.
        if (!text.isEmpty() && !text.endsWith(u'.')) text += u'.';
        return text;
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

void TApplication::GuardPlatformStart(const char* ProgramName) {
    if (ProgramName && *ProgramName) {
        const char* slash = std::strrchr(ProgramName, '/');
        startupLog.ProgramName = slash ? slash + 1 : ProgramName;
    }
    startupLog.Previous = qInstallMessageHandler(HoldStartupMessage);
}

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    // Installing a handler returns the one it replaces, which is how the current one is found out.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    if (current != HoldStartupMessage) {  // not guarded: leave the handler as it was
        qInstallMessageHandler(current);
        return;
    }
    // Must precede the replay: with HoldStartupMessage still installed, each replayed message
    // would just be held again.
    qInstallMessageHandler(startupLog.Previous);
    for (const THeldMessage& held : std::exchange(startupLog.Held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.Category.constData());
        qt_message_output(held.Type, context, held.Text);
    }
}

TApplication::~TApplication() = default;

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        // Caught here so that the exception does not unwind through Qt's event loop; the event
        // then counts as not handled.
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::CloseWindowsOnTerminationSignals() {
    // A second call keeps the existing pair and notifier.
    if (signalSocket[0] != -1) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0) return;
    // A signal handler may only write to a socket; the loop picks the byte up safely.
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        // Takes the byte out, since unread data would keep the notifier firing.
        [[maybe_unused]] const ssize_t got = ::read(signalSocket[1], &byte, 1);
        closeAllWindows();
    });
    // Handlers go in last, once the socket and its reader exist; until then, or if the pair cannot
    // be made, signals keep their earlier handling.
    struct sigaction action = {};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void TApplication::HandleException(std::exception_ptr Error) {
    // Further errors are dropped from the first one until its ShowError returns, so a handler that
    // fails repeatedly does not pile up boxes.
    if (errorPending) return;
    errorPending = true;
    // Deferred: the box must not run its own loop inside the handler that failed.
    QTimer::singleShot(0, qApp, [text = DescribeException(std::move(Error))] {
        TDialogs::Current().ShowError(text);
        errorPending = false;
    });
}

void TApplication::ShowStartupError(std::exception_ptr Error) {
    // Called directly, because a zero timer would fire only once an event loop runs.
    TDialogs::Current().ShowError(DescribeException(std::move(Error)));
}
