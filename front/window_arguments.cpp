/*
 * Reads the words in one pass, offering each to the toolkit first and then matching it against
 * razg's own options. An option that takes a value moves the index past it, so that the value is
 * not read as an option.
 */
#include "window_arguments.h"

#include "language.h"
#include "refusal_text.h"

TWindowArguments ReadWindowArguments(std::span<const std::string> Arguments, TToolkitOption ToolkitOption) {
    TWindowArguments read;
    // What earlier words set stays: "--help file.txt" returns Help true beside the Refusal.
    const auto refuse = [&read](std::string Reason) {
        read.Refusal = std::move(Reason);
        return read;
    };
    for (std::size_t at = 0; at < Arguments.size(); ++at) {
        const std::string_view word = Arguments[at];
        if (const std::optional<int> takes = ToolkitOption ? ToolkitOption(word) : std::nullopt) {
            if (Arguments.size() - at - 1 < std::size_t(*takes)) return refuse(MissingValueReason(word));
            at += std::size_t(*takes);
            continue;
        }
        if (word == "/?") {  // Windows' own way to ask
            read.Help = true;
            continue;
        }
        if (word == "--") {  // the end of the options: anything after it is an argument
            if (at + 1 < Arguments.size()) return refuse(UnexpectedArgumentReason(Arguments[at + 1]));
            break;
        }
        // The size test also keeps word[1] below within the word.
        if (word.size() < 2 || word[0] != '-') return refuse(UnexpectedArgumentReason(word));
        std::string_view name = word.substr(word[1] == '-' ? 2 : 1);
        std::optional<std::string_view> value;
        // An empty value still counts as given: "--lang=" does not take the next word, and
        // "--help=" is an unknown option.
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if ((name == "h" || name == "help") && !value) {
            read.Help = true;
        } else if ((name == "v" || name == "version") && !value) {
            read.Version = true;
        } else if (name == "lang") {
            // Without a word after it, --lang names no code, as an empty one does not.
            if (!value)
                value = at + 1 < Arguments.size() ? std::string_view(Arguments[++at]) : std::string_view();
            // Each --lang replaces the one before, so a wrong code is refused even after a good
            // one.
            read.Language = ChosenLanguage(*value);
            if (!read.Language) return refuse(LanguageReason(*value));
        } else {
            return refuse(UnknownOptionReason(word));
        }
    }
    return read;
}
