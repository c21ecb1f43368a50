// Reads the figure program's arguments. Numbers are read the way the
// dialogue reads its answers (a stream into a float, or an integer for the
// side), then checked: unlike the dialogue, this program refuses values
// that describe no real picture. Then the texts of --help, in Serbian and
// English, and of --version.
#include "figure/arguments.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "dialogue.h"

#ifndef CONICS_VERSION
#define CONICS_VERSION "unknown"
#endif

namespace {

const char *const PROGRAM = "conics-figure";

struct Form {
    CurveKind kind;
    const char *name;                 // Serbian name, as in the messages
    std::vector<std::string> aliases; // the accepted spellings
    std::vector<std::string> values;  // names of the values, in order
};

const std::vector<Form> &forms()
{
    static const std::vector<Form> all = {
        {CurveKind::Ellipse, "elipsa", {"elipsa", "ellipse", "1"},
         {"A", "B", "UGAO"}},
        {CurveKind::Hyperbola, "hiperbola", {"hiperbola", "hyperbola", "2"},
         {"A", "B", "PARAMETAR", "STRANA"}},
        {CurveKind::Parabola, "parabola", {"parabola", "3"},
         {"P", "PARAMETAR"}},
    };
    return all;
}

const Form *findForm(const std::string &word)
{
    for (const Form &form : forms())
        for (const std::string &alias : form.aliases)
            if (alias == word)
                return &form;
    return nullptr;
}

std::string usage(const Form &form)
{
    std::string text = form.name;
    for (const std::string &value : form.values)
        text += " " + value;
    return text;
}

bool onlySpaceLeft(std::istream &in)
{
    in >> std::ws;
    return in.eof();
}

// What strtod makes of a text the float stream refused: "nan", "inf" and
// their kin, or a finite number a float cannot hold.
std::string refusedNumber(const std::string &text)
{
    const char *start = text.c_str();
    char *end = nullptr;
    const double value = std::strtod(start, &end);
    const bool whole = end != start && std::string(end).find_first_not_of(
                                           " \t\n") == std::string::npos;
    if (whole && std::isnan(value))
        return "nije konacan broj";
    if (whole && std::isinf(value)) {
        // "inf" is not finite; "1e999" is a finite number out of range.
        const std::string lower = text.substr(text.find_first_not_of(" \t"));
        const bool spelledInfinite =
            lower.find_first_of("iI") != std::string::npos;
        return spelledInfinite ? "nije konacan broj" : "je van opsega";
    }
    // strtod also reads hexadecimal numbers, which the stream does not.
    if (whole && text.find_first_of("xX") == std::string::npos)
        return "je van opsega";
    return "nije broj";
}

struct Reader {
    const Form &form;
    std::string message;

    bool fail(const std::string &text)
    {
        if (message.empty())
            message = std::string(PROGRAM) + ": " + form.name + ": " + text;
        return false;
    }

    bool readFloat(const std::string &name, const std::string &text,
                   float &out)
    {
        std::istringstream in(text);
        float value = 0;
        if (in >> value && onlySpaceLeft(in) && std::isfinite(value)) {
            out = value;
            return true;
        }
        return fail(name + " " + refusedNumber(text) + ": '" + text + "'");
    }

    bool readInteger(const std::string &name, const std::string &text,
                     std::int32_t &out)
    {
        std::istringstream in(text);
        std::int32_t value = 0;
        if (in >> value && onlySpaceLeft(in)) {
            out = value;
            return true;
        }
        const std::string why = refusedNumber(text);
        if (why == "nije broj" || why == "nije konacan broj")
            return fail(name + " " + why + ": '" + text + "'");
        return fail(name + " mora biti ceo broj (1 ili -1): '" + text + "'");
    }
};

bool readEllipse(Reader &r, const std::vector<std::string> &v,
                 FigureAnswers &out)
{
    float angle = 0;
    if (!(r.readFloat("A", v[0], out.a) && r.readFloat("B", v[1], out.b) &&
          r.readFloat("UGAO", v[2], angle)))
        return false;
    if (!(out.a > 0))
        return r.fail("poluosa A mora biti pozitivna");
    if (!(out.b > 0))
        return r.fail("poluosa B mora biti pozitivna");
    if (out.b > out.a)
        return r.fail("B ne sme biti vece od A (zize ne bi bile realne)");
    out.angle = normaliseAngle(angle);
    return true;
}

bool readHyperbola(Reader &r, const std::vector<std::string> &v,
                   FigureAnswers &out)
{
    float fraction = 0;
    if (!(r.readFloat("A", v[0], out.a) && r.readFloat("B", v[1], out.b) &&
          r.readFloat("PARAMETAR", v[2], fraction) &&
          r.readInteger("STRANA", v[3], out.side)))
        return false;
    if (!(out.a > 0))
        return r.fail("poluosa A mora biti pozitivna");
    if (!(out.b > 0))
        return r.fail("poluosa B mora biti pozitivna");
    out.fraction = storedFraction(fraction);
    return true;
}

bool readParabola(Reader &r, const std::vector<std::string> &v,
                  FigureAnswers &out)
{
    float fraction = 0;
    if (!(r.readFloat("P", v[0], out.p) &&
          r.readFloat("PARAMETAR", v[1], fraction)))
        return false;
    if (out.p == 0)
        return r.fail("parametar P ne sme biti 0");
    out.fraction = storedFraction(fraction);
    return true;
}

FigureRequest error(const std::string &message)
{
    FigureRequest request;
    request.action = Action::Error;
    request.message = message;
    return request;
}

// The curve and its values, once the options are set aside.
FigureRequest readCurve(const std::vector<std::string> &words)
{
    if (words.empty())
        return error(std::string(PROGRAM) +
                     ": nedostaje kriva: elipsa, hiperbola ili parabola "
                     "(pogledajte --help)");
    const Form *form = findForm(words[0]);
    if (!form)
        return error(std::string(PROGRAM) + ": nepoznata kriva '" +
                     words[0] + "': elipsa, hiperbola ili parabola");
    const std::vector<std::string> values(words.begin() + 1, words.end());
    Reader reader{*form, ""};
    if (values.size() < form->values.size()) {
        reader.fail("nedostaje " + form->values[values.size()] +
                    " (upotreba: " + usage(*form) + ")");
        return error(reader.message);
    }
    if (values.size() > form->values.size()) {
        reader.fail("suvisan argument '" + values[form->values.size()] +
                    "' (upotreba: " + usage(*form) + ")");
        return error(reader.message);
    }
    FigureRequest request;
    request.answers.kind = form->kind;
    bool ok = false;
    if (form->kind == CurveKind::Ellipse)
        ok = readEllipse(reader, values, request.answers);
    else if (form->kind == CurveKind::Hyperbola)
        ok = readHyperbola(reader, values, request.answers);
    else
        ok = readParabola(reader, values, request.answers);
    if (!ok)
        return error(reader.message);
    request.action = Action::Draw;
    return request;
}

// A word that starts with '-' but is meant as a number: -30, -.5, -inf.
bool looksNegativeNumber(const std::string &word)
{
    char *end = nullptr;
    std::strtod(word.c_str(), &end);
    return end - word.c_str() > 1;
}

} // namespace

FigureRequest parseArguments(const std::vector<std::string> &args)
{
    for (const std::string &arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            FigureRequest request;
            request.action = Action::Help;
            return request;
        }
        if (arg == "--version") {
            FigureRequest request;
            request.action = Action::Version;
            return request;
        }
    }

    std::vector<std::string> words;
    std::string output;
    bool outputGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--") {
            words.insert(words.end(), args.begin() + i + 1, args.end());
            break;
        }
        if (arg == "-o") {
            if (outputGiven)
                return error(std::string(PROGRAM) +
                             ": opcija -o je zadata dva puta");
            if (i + 1 >= args.size() || args[i + 1].empty())
                return error(std::string(PROGRAM) +
                             ": opciji -o nedostaje ime datoteke");
            output = args[++i];
            outputGiven = true;
        } else if (arg.size() > 1 && arg[0] == '-' &&
                   !looksNegativeNumber(arg)) {
            return error(std::string(PROGRAM) + ": nepoznata opcija '" + arg +
                         "' (pogledajte --help)");
        } else {
            words.push_back(arg);
        }
    }

    FigureRequest request = readCurve(words);
    if (request.action == Action::Draw && output != "-")
        request.outputPath = output;
    return request;
}

std::string versionText()
{
    return std::string(PROGRAM) + " " + CONICS_VERSION + "\n";
}

std::string helpText()
{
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
