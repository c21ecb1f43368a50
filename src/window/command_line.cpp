// --help and --version, answered before GLUT starts, so they need no
// display. Every other argument is left for GLUT.
#include "window/command_line.h"

#include <cerrno>
#include <cstring>

#include "geometry/program_console.h"

#ifndef CONICS_VERSION
#error "CONICS_VERSION is set by the build (the project's version)"
#endif

namespace {

// GLUT options that take the next argument as their value.
const char *const GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};

const char *const USAGE =
    "Usage: conics [GLUT options]\n"
    "       conics --help | -h\n"
    "       conics --version | -V\n"
    "\n"
    "conics (konusni preseci) shows the reflective property of the ellipse,\n"
    "the hyperbola and the parabola: a ray leaves a focus, strikes the\n"
    "curve and is reflected.\n"
    "\n"
    "It opens its window, then asks on the console, in Serbian: the curve\n"
    "(1 Elipsa, 2 Hiperbola, 3 Parabola), its semi-axes or its parameter P,\n"
    "then where the ray strikes: the angle in degrees (ellipse), or a\n"
    "fraction and a side, 1 or -1 (hyperbola, parabola). Decimals take a\n"
    "dot: 10.5. The window then draws the curve and the rays, and every\n"
    "redraw writes the two ray equations to the console.\n"
    "\n"
    "Keys in the window: a, d, s, w pan one unit right, left, up, down;\n"
    "e one unit away; q quits.\n"
    "\n"
    "GLUT options pass through to GLUT, for example -display :1 or\n"
    "-geometry 800x800.\n"
    "\n"
    "The manual page: man conics\n";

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

void writeUsage(std::ostream &out) { out << USAGE; }

void writeVersion(std::ostream &out) { out << "conics " CONICS_VERSION "\n"; }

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
    errors << standardOutputFailure("conics", errno) << std::endl;
    return 1;
}
