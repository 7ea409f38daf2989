/*
 * Starts the program; the guard must come before the TApplication constructor, which looks for the
 * guard's message handler and takes it out again.
 */
#include "application.h"
#include "razg.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    TApplication::GuardPlatformStart(argv[0]);
    TApplication app(argc, argv);
    app.CloseWindowsOnTerminationSignals();
    QApplication::setApplicationVersion(QStringLiteral(RAZG_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RAZG_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/razg/razg.png")));
    return app.Run<TForm1>();
}
