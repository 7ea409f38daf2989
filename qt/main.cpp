#include "application.h"
#include "commandline.h"
#include "razg.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    TApplication::GuardPlatformStart(argv[0]);
    if (const std::optional<int> answered = AnswerInformationOptions(argc, argv)) return *answered;
    TApplication app(argc, argv);
    if (const std::optional<int> refused = RefuseUnknownArguments(app)) return *refused;
    app.CloseWindowsOnTerminationSignals();
    QApplication::setApplicationVersion(QStringLiteral(RAZG_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RAZG_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/razg/razg.png")));
    return app.Run<TForm1>();
}
