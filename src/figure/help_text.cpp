// The texts of --help, in Serbian and English, and of --version.
#include "figure/arguments.h"

#ifndef CONICS_VERSION
// Supplies the program's fixed texts as complete strings, each ending in a newline, so a caller
// can print them unchanged. The version comes from the build when it defines CONICS_VERSION, which
// has to be a string literal because it is joined to other text; otherwise this fallback is used.
#define CONICS_VERSION "unknown"
#endif

namespace {

// Used by versionText alone. The usage lines of helpText spell the name out, so a rename has to
// change both.
const char *const PROGRAM = "conics-figure";

} // namespace

std::string versionText()
{
    // The first operand has to be a std::string, since two character pointers cannot be added.
    return std::string(PROGRAM) + " " + CONICS_VERSION + "\n";
}

// Takes no input and does not consult the chosen language: Serbian and English stand side by side
// in one text. The exit statuses listed at its end repeat the values main returns in
// figure_main.cpp, so the two must change together.
std::string helpText()
{
    // Adjacent literals join into one string with nothing between them, so each line needs its own
    // \n. The letters are plain ASCII, which keeps the column padding the same in bytes and in
    // characters.
    return std::string(
        "Upotreba / Usage:\n"
        "  conics-figure [-o DATOTEKA] elipsa A B UGAO\n"
        "  conics-figure [-o DATOTEKA] hiperbola A B PARAMETAR STRANA\n"
        "  conics-figure [-o DATOTEKA] parabola P PARAMETAR\n"
        "\n"
        "Crta scenu programa conics kao SVG sliku za stampu: kriva, zize,\n"
        "upadni i odbijeni zrak, tangenta, asimptote ili direktrisa, ose i\n"
        "jednacine zraka.\n"
        "Draws a conics scene as an SVG figure for print: the curve, the foci,\n"
        "the incident and reflected ray, the tangent, asymptotes or directrix,\n"
        "the axes and the ray equations.\n"
        "\n"
        "Krive / Curves (ime, englesko ime ili broj iz menija):\n"
        "  elipsa, ellipse, 1      A, B: poluose / semi-axes, 0 < B <= A;\n"
        "                          UGAO: ugao tacke odbitka u stepenima /\n"
        "                          angle of the point of reflection, degrees\n"
        "  hiperbola, hyperbola, 2 A, B: poluose / semi-axes, > 0;\n"
        "                          PARAMETAR: visina tacke odbitka kao deo\n"
        "                          zizne daljine / height of the point of\n"
        "                          reflection as a fraction of the focal distance;\n"
        "                          STRANA: ceo broj / integer, -1 ispod ose /\n"
        "                          below the axis, ostalo iznad / else above\n"
        "  parabola, 3             P: parametar od y^2 = 2Px, P != 0;\n"
        "                          PARAMETAR: apscisa tacke odbitka kao deo puta\n"
        "                          od temena do zize / abscissa of the point of\n"
        "                          reflection as a fraction from vertex to focus\n"
        "Negativan PARAMETAR se uzima po apsolutnoj vrednosti, kao u dijalogu.\n"
        "A negative PARAMETAR is taken as its absolute value, as in the dialogue.\n"
        "\n"
        "Opcije / Options:\n"
        "  -o DATOTEKA  upisi sliku u DATOTEKU (\"-\": standardni izlaz) /\n"
        "               write the figure to FILE (\"-\": standard output)\n"
        "  --help       ova pomoc / this help\n"
        "  --version    verzija programa / the program's version\n"
        "\n"
        "Izlazni status / Exit status: 0 uspeh / success; 1 greska pri upisu /\n"
        "write error; 2 pogresni argumenti / bad arguments.\n");
}
