// The language option, taken out of the command line, then --help and
// --version, answered before GLUT starts, so they need no display. Every
// other argument is left for GLUT.
#include "window/command_line.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "geometry/program_console.h"
#include "texts/language_option.h"
#include "texts/quoted.h"
#include "texts/texts.h"

#ifndef CONICS_VERSION
#error "CONICS_VERSION is set by the build (the project's version)"
#endif

namespace {

// GLUT options that take the next argument as their value.
const char *const GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};

const char *const PROGRAM = "conics";

bool is(const char *argument, const char *option)
{
    return std::strcmp(argument, option) == 0;
}

bool takesValue(const char *argument)
{
    for (const char *option : GLUT_OPTIONS_WITH_VALUE)
        if (is(argument, option))
            return true;
    return false;
}

// argv without its entries at `at` and the `count` after it.
void removeArguments(int &argc, char **argv, int at, int count)
{
    // With argc 5, at 1 and count 2, entries 3 to 5 move to 1 to 3 and argc becomes 3.
    for (int i = at; i + count <= argc; ++i)
        argv[i] = argv[i + count]; // argv[argc] (null) moves too
    argc -= count;
}

} // namespace

bool takeLanguageOption(int &argc, char **argv, Language &language,
                        std::string &message)
{
    language = LANGUAGES[0];
    bool given = false;
    // No step in the loop header: after a removal the next argument already stands at i.
    for (int i = 1; i < argc;) {
        LanguageOptionWord word;
        if (!languageOptionWord(argv[i], word)) {
            // A GLUT value is skipped unread, even if it looks like the language option. When the
            // value is missing, i passes argc and the loop ends.
            i += takesValue(argv[i]) ? 2 : 1;
            continue;
        }
        // Checked before the code, so a second option is refused even when it repeats the same
        // language or has no code. The first has by then left argv and set `language`.
        if (given) {
            // Messages are in the language tied to the option's spelling, not the current one,
            // which this function neither reads nor sets.
            message = std::string(PROGRAM) + ": " +
                      formatText(word.spelling, TextKey::ConsoleOptionTwice,
                                 {word.name});
            return false;
        }
        given = true;
        int taken = 1;
        if (!word.valueInWord) {
            if (i + 1 >= argc) {
                message = std::string(PROGRAM) + ": " +
                          formatText(word.spelling,
                                     TextKey::ConsoleLanguageNoValue,
                                     {word.name, languageCodes()});
                return false;
            }
            // The next argument is taken as the code whatever it looks like; one starting with a
            // dash is simply looked up like any other.
            word.value = argv[i + 1];
            taken = 2;
        }
        const std::optional<Language> chosen = languageOf(word.value);
        if (!chosen) {
            message = std::string(PROGRAM) + ": " +
                      formatText(word.spelling,
                                 TextKey::ConsoleUnknownLanguage,
                                 {quoted(word.value), languageCodes()});
            return false;
        }
        language = *chosen;
        // Reached only with a known code, so a refused option stays in argv.
        removeArguments(argc, argv, i, taken);
    }
    return true;
}

CommandLineRequest commandLineRequest(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (is(argument, "--help") || is(argument, "-h"))
            return CommandLineRequest::help;
        if (is(argument, "--version") || is(argument, "-V"))
            return CommandLineRequest::version;
        // Steps over the value, so "-display -h" does not ask for help.
        if (takesValue(argument))
            ++i;
    }
    return CommandLineRequest::run;
}

void writeUsage(std::ostream &out) { out << text(TextKey::ConsoleUsage); }

void writeVersion(std::ostream &out)
{
    // Uses the current language, so setLanguage must come before this for the chosen language to
    // show.
    writeText(out, TextKey::ConsoleVersion, PROGRAM, CONICS_VERSION);
    out << "\n";
}

bool answerCommandLine(int argc, const char *const *argv, std::ostream &out)
{
    // Cleared so that an error left by earlier calls is not reported by answerStatus as the reason
    // this output failed.
    errno = 0;
    switch (commandLineRequest(argc, argv)) {
    case CommandLineRequest::help:
        writeUsage(out);
        break;
    case CommandLineRequest::version:
        writeVersion(out);
        break;
    case CommandLineRequest::run:
        return false;
    }
    // Forces buffered text out now, so that a failed write shows in the stream's state before
    // answerStatus tests it.
    out.flush();
    return true;
}

int answerStatus(const std::ostream &out, std::ostream &errors)
{
    if (out)
        return 0;
    // errno still has to be the one from the answer, so nothing that may change it should run
    // between answerCommandLine and this call.
    errors << standardOutputFailure(PROGRAM, errno) << std::endl;
    return 1;
}
