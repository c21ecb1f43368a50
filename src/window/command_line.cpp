// --help and --version, answered before GLUT starts, so they need no
// display. Every other argument is left for GLUT.
#include "window/command_line.h"

#include <cerrno>
#include <cstring>

#include "geometry/program_console.h"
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

} // namespace

CommandLineRequest commandLineRequest(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (is(argument, "--help") || is(argument, "-h"))
            return CommandLineRequest::help;
        if (is(argument, "--version") || is(argument, "-V"))
            return CommandLineRequest::version;
        if (takesValue(argument))
            ++i;
    }
    return CommandLineRequest::run;
}

void writeUsage(std::ostream &out) { out << text(TextKey::ConsoleUsage); }

void writeVersion(std::ostream &out)
{
    writeText(out, TextKey::ConsoleVersion, PROGRAM, CONICS_VERSION);
    out << "\n";
}

bool answerCommandLine(int argc, const char *const *argv, std::ostream &out)
{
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
    out.flush();
    return true;
}

int answerStatus(const std::ostream &out, std::ostream &errors)
{
    if (out)
        return 0;
    errors << standardOutputFailure(PROGRAM, errno) << std::endl;
    return 1;
}
