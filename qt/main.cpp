#include "application.h"
#include "command_line.h"
#include "language.h"
#include "razg.h"
#include "system.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    TApplication::GuardPlatformStart(argv[0]);
    if (const std::optional<int> answered = AnswerInformationOptions(argc, argv)) return *answered;
    TApplication app(argc, argv);
    const TArguments arguments = ReadArguments(app);
    if (arguments.ExitCode) return *arguments.ExitCode;
    app.UseLanguage(arguments.Language.value_or(PreferredLanguage(PreferredLanguages())));
    app.CloseWindowsOnTerminationSignals();
    QApplication::setApplicationVersion(QStringLiteral(RAZG_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RAZG_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/razg/razg.png")));
    return app.Run<TForm1>();
}
