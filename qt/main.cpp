/*
 * Turns the arguments into either an immediate exit code or a running window. The language is set
 * before Run because TForm1's constructor takes its texts from the catalogue, and a form built
 * earlier would miss the choice.
 */
#include "application.h"
#include "command_line.h"
#include "language.h"
#include "razg.h"
#include "system.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    TApplication::GuardPlatformStart(argv[0]);
    // Before the application object: help, the version and a refusal need no display.
    const TArguments arguments = ReadArguments(argc, argv);
    if (arguments.ExitCode) return *arguments.ExitCode;
    TApplication app(argc, argv);
    app.UseLanguage(arguments.Language.value_or(PreferredLanguage(PreferredLanguages())));
    app.CloseWindowsOnTerminationSignals();
    QApplication::setApplicationVersion(QStringLiteral(RAZG_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RAZG_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/razg/razg.png")));
    return app.Run<TForm1>();
}
