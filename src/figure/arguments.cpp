// Reads the figure program's arguments. Numbers are read the way the
// dialogue reads its answers (a stream into a float, or an integer for the
// side), then checked: unlike the dialogue, this program refuses values
// that describe no real picture. Then the texts of --help, in Serbian and
// English, and of --version.
#include "figure/arguments.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "figure/message_line.h"
#include "figure/quoted.h"
#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"

#ifndef CONICS_VERSION
#define CONICS_VERSION "unknown"
#endif

namespace {

// A curve as the command line names it: its Serbian name, as in the
// messages, and its English one; its menu number chooses it too.
struct CurveWords {
    const char *name;
    const char *english;
};

CurveWords curveWords(Curve curve)
{
    switch (curve) {
    case Curve::Ellipse: return {"elipsa", "ellipse"};
    case Curve::Hyperbola: return {"hiperbola", "hyperbola"};
    case Curve::Parabola: return {"parabola", "parabola"};
    }
    notACurve(curve);
}

std::optional<Curve> findCurve(const std::string &word)
{
    for (Curve curve : ALL_CURVES) {
        const CurveWords words = curveWords(curve);
        if (word == words.name || word == words.english ||
            word == std::to_string(curveInfo(curve).menuNumber))
            return curve;
    }
    return std::nullopt;
}

std::string usage(Curve curve)
{
    std::string text = curveWords(curve).name;
    for (const char *value : curveInfo(curve).valueNames)
        text += std::string(" ") + value;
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
    const char *curveName;
    std::string message;

    bool fail(const std::string &text)
    {
        if (message.empty())
            message = programMessage(curveName + (": " + text));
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
        return fail(name + " " + refusedNumber(text) + ": " + quoted(text));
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
            return fail(name + " " + why + ": " + quoted(text));
        return fail(name + " mora biti ceo broj (1 ili -1): " +
                    quoted(text));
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
        return error(programMessage("nedostaje kriva: elipsa, hiperbola ili "
                                    "parabola (pogledajte --help)"));
    const std::optional<Curve> curve = findCurve(words[0]);
    if (!curve)
        return error(programMessage("nepoznata kriva " + quoted(words[0]) +
                                    ": elipsa, hiperbola ili parabola"));
    const std::vector<std::string> values(words.begin() + 1, words.end());
    const std::size_t wanted = curveInfo(*curve).valueNames.size();
    Reader reader{curveWords(*curve).name, ""};
    if (values.size() < wanted) {
        reader.fail(std::string("nedostaje ") +
                    curveInfo(*curve).valueNames[values.size()] +
                    " (upotreba: " + usage(*curve) + ")");
        return error(reader.message);
    }
    if (values.size() > wanted) {
        reader.fail("suvisan argument " + quoted(values[wanted]) +
                    " (upotreba: " + usage(*curve) + ")");
        return error(reader.message);
    }
    FigureRequest request;
    request.answers.kind = *curve;
    bool ok = false;
    switch (*curve) {
    case Curve::Ellipse:
        ok = readEllipse(reader, values, request.answers);
        break;
    case Curve::Hyperbola:
        ok = readHyperbola(reader, values, request.answers);
        break;
    case Curve::Parabola:
        ok = readParabola(reader, values, request.answers);
        break;
    }
    if (!ok)
        return error(reader.message);
    request.action = Action::Draw;
    return request;
}

// The print options, each spelled in Serbian or in English, with a value
// after it ("--papir a4") or after '=' ("--papir=a4").
enum class PrintOption { None, Paper, Width, Rays };

struct OptionName {
    PrintOption option;
    const char *serbian, *english;
};
const OptionName OPTION_NAMES[] = {
    {PrintOption::Paper, "--papir", "--paper"},
    {PrintOption::Width, "--sirina", "--width"},
    {PrintOption::Rays, "--zraci", "--rays"},
};

// The papers, each with the width the figure gets on it: the paper's
// width less a margin of 15 mm on each side.
struct Paper {
    const char *name;
    double width; // mm
};
constexpr double PAPER_MARGIN = 15; // mm, each side
const Paper PAPERS[] = {{"a4", 210}, {"a5", 148}, {"letter", 215.9}};
constexpr double LEAST_WIDTH = 20;  // mm, for --sirina
constexpr double MOST_WIDTH = 2000; // mm

// A limit as the messages write it: 20, 2000.
std::string limit(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The option a word names and the value it carries after '=', if any.
PrintOption optionNamed(const std::string &word, std::string &name,
                        std::string &value, bool &inWord)
{
    const std::size_t equals = word.find('=');
    name = word.substr(0, equals);
    inWord = equals != std::string::npos;
    value = inWord ? word.substr(equals + 1) : "";
    for (const OptionName &o : OPTION_NAMES)
        if (name == o.serbian || name == o.english)
            return o.option;
    return PrintOption::None;
}

struct PrintSettings {
    bool paperGiven = false, widthGiven = false, raysGiven = false;
    double width = 0;
    int rays = 0;
};

// Sets one print option; false with the message when its value is wrong.
bool setPrintOption(PrintOption option, const std::string &name,
                    const std::string &value, PrintSettings &settings,
                    std::string &message)
{
    const std::string said = programMessage(name);
    bool &given = option == PrintOption::Paper   ? settings.paperGiven
                  : option == PrintOption::Width ? settings.widthGiven
                                                 : settings.raysGiven;
    if (given) {
        message = programMessage("opcija " + name + " je zadata dva puta");
        return false;
    }
    given = true;
    if (option == PrintOption::Paper) {
        for (const Paper &paper : PAPERS)
            if (value == paper.name) {
                settings.width = paper.width - 2 * PAPER_MARGIN;
                return true;
            }
        message = said + ": nepoznat papir " + quoted(value) +
                  ": a4, a5 ili letter";
        return false;
    }
    std::istringstream in(value);
    if (option == PrintOption::Width) {
        double width = 0;
        if (!(in >> width && onlySpaceLeft(in) && width >= LEAST_WIDTH &&
              width <= MOST_WIDTH)) {
            message = said + ": sirina mora biti broj milimetara od " +
                      limit(LEAST_WIDTH) + " do " + limit(MOST_WIDTH) +
                      ": " + quoted(value);
            return false;
        }
        settings.width = width;
        return true;
    }
    int rays = 0;
    if (!(in >> rays && onlySpaceLeft(in) && rays >= FAN_FEWEST &&
          rays <= FAN_MOST)) {
        message = said + ": broj zraka mora biti ceo broj od " +
                  limit(FAN_FEWEST) + " do " + limit(FAN_MOST) + ": " +
                  quoted(value);
        return false;
    }
    settings.rays = rays;
    return true;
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
    PrintSettings settings;
    settings.width = PAPERS[0].width - 2 * PAPER_MARGIN;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--") {
            words.insert(words.end(), args.begin() + i + 1, args.end());
            break;
        }
        std::string name, value, message;
        bool inWord = false;
        const PrintOption option = optionNamed(arg, name, value, inWord);
        if (option != PrintOption::None) {
            if (!inWord && i + 1 >= args.size())
                return error(programMessage("opciji " + name +
                                            " nedostaje vrednost"));
            if (!inWord)
                value = args[++i];
            if (!setPrintOption(option, name, value, settings, message))
                return error(message);
        } else if (arg == "-o") {
            if (outputGiven)
                return error(programMessage("opcija -o je zadata dva puta"));
            if (i + 1 >= args.size() || args[i + 1].empty())
                return error(
                    programMessage("opciji -o nedostaje ime datoteke"));
            output = args[++i];
            outputGiven = true;
        } else if (arg.size() > 1 && arg[0] == '-' &&
                   !looksNegativeNumber(arg)) {
            return error(programMessage("nepoznata opcija " + quoted(arg) +
                                        " (pogledajte --help)"));
        } else {
            words.push_back(arg);
        }
    }

    if (settings.paperGiven && settings.widthGiven)
        return error(programMessage(
            "--papir i --sirina se iskljucuju (zadajte jedno)"));
    FigureRequest request = readCurve(words);
    if (request.action == Action::Draw && output != "-")
        request.outputPath = output;
    request.widthMm = settings.width;
    request.fanRays = settings.rays;
    return request;
}

std::string versionText()
{
    return std::string(PROGRAM_NAME) + " " + CONICS_VERSION + "\n";
}

const char *const FIRST_SCREEN_EXAMPLE =
    "conics-figure elipsa 10 6 30 -o elipsa.svg";

std::string firstScreenText()
{
    return std::string(
               "conics-figure crta scenu programa conics kao SVG sliku za "
               "stampu.\n"
               "conics-figure draws a conics scene as an SVG figure for "
               "print.\n"
               "\n"
               "Pokrece se iz konzole, sa odgovorima iz dijaloga programa "
               "conics:\n"
               "It is run from a console, with the answers of the conics "
               "dialogue:\n"
               "\n"
               "  ") +
           FIRST_SCREEN_EXAMPLE +
           "\n"
           "\n"
           "(elipsa sa poluosama 10 i 6, tacka odbitka na 30 stepeni, "
           "slika u\n"
           "datoteci elipsa.svg / an ellipse with semi-axes 10 and 6, the "
           "point of\n"
           "reflection at 30 degrees, the figure in the file elipsa.svg)\n"
           "\n"
           "Konzola u ovom folderu: u Explorer-u kliknite na traku sa "
           "adresom\n"
           "foldera, upisite cmd umesto adrese i pritisnite Enter.\n"
           "A console in this folder: in Explorer, click the folder's "
           "address bar,\n"
           "type cmd in place of the address and press Enter.\n"
           "\n"
           "Sve opcije / All options: conics-figure --help\n"
           "Uputstvo / Manual: conics-figure.txt\n";
}

std::string helpText()
{
    return std::string(
        "Upotreba / Usage:\n"
        "  conics-figure [OPCIJE] elipsa A B UGAO\n"
        "  conics-figure [OPCIJE] hiperbola A B PARAMETAR STRANA\n"
        "  conics-figure [OPCIJE] parabola P PARAMETAR\n"
        "\n"
        "Crta scenu programa conics kao SVG sliku za stampu: kriva, zize,\n"
        "upadni i odbijeni zrak, normala i jednaki uglovi, tangenta,\n"
        "asimptote ili direktrisa, ose i jednacine zraka.\n"
        "Draws a conics scene as an SVG figure for print: the curve, the foci,\n"
        "the incident and reflected ray, the normal and the equal angles, the\n"
        "tangent, asymptotes or directrix, the axes and the ray equations.\n"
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
        "  --papir a4|a5|letter, --paper\n"
        "               sirina slike za taj papir (podrazumevano a4: 180 mm) /\n"
        "               the figure's width for that paper (default a4: 180 mm)\n"
        "  --sirina MM, --width MM\n"
        "               sirina slike u milimetrima, 20 do 2000 /\n"
        "               the figure's width in millimetres, 20 to 2000\n"
        "  --zraci N, --rays N\n"
        "               lepeza od N zraka iz zize (2 do 24) /\n"
        "               a fan of N rays from the focus (2 to 24)\n"
        "  --help       ova pomoc / this help\n"
        "  --version    verzija programa / the program's version\n"
        "\n"
        "Izlazni status / Exit status: 0 uspeh / success; 1 greska pri upisu /\n"
        "write error; 2 pogresni argumenti / bad arguments.\n");
}
