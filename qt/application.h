// The application object: runs the main window's message loop and shows any exception
// that escapes an event handler in the standard error box instead of ending the program.
#pragma once

#include "texts.h"

#include <QApplication>

#include <exception>
#include <memory>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Call before constructing: without a usable display, the program then prints one
    // line to stderr and exits with code 1, instead of aborting inside Qt.
    static void GuardPlatformStart(const char* ProgramName);
    // The name the program was started by, for its messages: "razg" before the guard.
    static const char* ProgramName();

    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    // Creates the main form, shows it and runs the loop until it is closed. An exception
    // while the form is built is shown in the error box and gives exit code 1.
    template <class TMainForm>
    int Run() {
        std::unique_ptr<TMainForm> form;
        try {
            form = std::make_unique<TMainForm>();
            form->show();
        } catch (...) {
            ShowStartupError(std::current_exception());
            return 1;
        }
        return exec();
    }

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Speak Language from here on: razg's texts, the form's and Qt's own (its buttons and
    // menus). Call once, before the form is made.
    void UseLanguage(TLanguage Language);

    // SIGTERM, SIGINT and SIGHUP close the windows as the close button does, so the
    // program ends through its ordinary path with exit code 0.
    void CloseWindowsOnTerminationSignals();

    // Shows the error box for Error once the current event is done. Errors that arrive
    // while one box is pending or open are dropped, so a repeating fault cannot stack boxes.
    static void HandleException(std::exception_ptr Error);

private:
    void LoadQtTranslation(const QString& Code);
    static void ShowStartupError(std::exception_ptr Error);
};

// The text the error box shows for an exception.
QString DescribeException(std::exception_ptr Error);
