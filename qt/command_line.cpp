#include "command_line.h"

#include "application.h"
#include "fill_text.h"
#include "language.h"
#include "system.h"
#include "usage_text.h"
#include "utf8_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int UsageError = 2;

QCommandLineOption OptionOf(const TUsageOption& Option) {
    QStringList names;
    if (!Option.Short.empty()) names << FromUtf8(Option.Short);
    names << FromUtf8(Option.Long);
    return QCommandLineOption(names, FromUtf8(Text(Option.Text)), FromUtf8(Option.Value));
}

struct TOptions {
    QCommandLineParser Parser;
    QCommandLineOption Help = OptionOf(kUsageOptions[0]);
    QCommandLineOption Version = OptionOf(kUsageOptions[1]);
    QCommandLineOption Language = OptionOf(kUsageOptions[2]);

    TOptions() {
        Parser.setApplicationDescription(FromUtf8(Text(TText::HelpSummary)) + u'\n' +
                                         FromUtf8(Text(TText::HelpQtOptions)));
        // Qt's options are single-dash words (-reverse): never letters run together.
        Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        Parser.addOption(Help);
        Parser.addOption(Version);
        Parser.addOption(Language);
    }
};

// Writes Text to stdout; a write that fails (a full disk, a closed stdout) is an error.
// A program without a console that nothing redirected shows it in a box instead.
int Print(const QString& program, const QString& text) {
    if (!StandardOutputReachesTheUser()) {
        ShowTextInBox(program.toStdString(), text.toStdString());
        return 0;
    }
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (written && std::fflush(stdout) == 0) return 0;
    const int error = errno ? errno : EIO;
    std::fprintf(stderr, "%s: %s: %s\n", qPrintable(program),
                 std::string(Text(TText::CliCannotWrite)).c_str(), std::strerror(error));
    return 1;
}

}  // namespace

std::optional<int> AnswerInformationOptions(int Argc, char** Argv) {
    QStringList arguments;
    for (int i = 0; i < Argc; ++i) arguments << QString::fromLocal8Bit(Argv[i]);
    TOptions options;
    // Qt's own options are not known yet, so errors wait until the application has
    // taken those out; only a plain request for help or the version is answered here.
    options.Parser.parse(arguments);
    const bool help = options.Parser.isSet(options.Help);
    if (!help && !options.Parser.isSet(options.Version)) return std::nullopt;

    const QString program = QString::fromLocal8Bit(TApplication::ProgramName());
    if (!help) return Print(program, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(RAZG_VERSION)));
    int argc = Argc;
    QCoreApplication app(argc, Argv);  // the help text names the program from it
    return Print(program, options.Parser.helpText());
}

TArguments ReadArguments(const QCoreApplication& App) {
    TOptions options;
    const QStringList arguments = App.arguments();
    QString error;
    TArguments read;
    // The command line speaks English, as the help does, whatever Qt's translation says.
    if (!options.Parser.parse(arguments)) {
        error = options.Parser.unknownOptionNames().isEmpty()
                    ? options.Parser.errorText()
                    : FromUtf8(Fill(TText::CliUnknownOption,
                                    {{"word", options.Parser.unknownOptionNames().first().toStdString()}}));
    } else if (!options.Parser.positionalArguments().isEmpty()) {
        error = FromUtf8(Fill(TText::CliUnexpectedArgument,
                              {{"word", options.Parser.positionalArguments().first().toStdString()}}));
    } else if (options.Parser.isSet(options.Language)) {
        // The last one counts, as with razg-table.
        const std::string word = options.Parser.values(options.Language).constLast().toStdString();
        read.Language = ChosenLanguage(word);
        if (!read.Language)
            error = FromUtf8(
                Fill(TText::TableErrorChoice,
                     {{"option", "--lang"}, {"choices", LanguageCodes()}, {"word", "'" + word + "'"}}));
    }
    if (error.isEmpty()) return read;
    const char* program = TApplication::ProgramName();
    std::fprintf(stderr, "%s: %s\n%s\n", program, qPrintable(error),
                 Fill(TText::CliTryHelp, {{"program", program}}).c_str());
    return {UsageError, std::nullopt};
}
