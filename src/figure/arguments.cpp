// Reads the figure program's arguments. Numbers are read the way the
// dialogue reads its answers (a stream into a float, or an integer for the
// side), then checked: unlike the dialogue, this program refuses values
// that describe no real picture. Then the texts of --help and --version,
// from the text table.
#include "figure/arguments.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "figure/message_line.h"
#include "texts/quoted.h"
#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"
#include "texts/language_option.h"
#include "texts/texts.h"

#ifndef CONICS_VERSION
#define CONICS_VERSION "unknown"
#endif

namespace {


// The word in lower case: ASCII, the Latin letters with diacritics of
// Serbian (Č, Ć, Š, Ž, Đ and their kin, each an even code point before its
// small letter) and Cyrillic, so that "Elipsa", "ELIPSA" and "A4" are
// read as the lower-case names are.
std::string lowerCase(const std::string &word)
{
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 'A' && c <= 'Z') {
            out += char(c - 'A' + 'a');
            continue;
        }
        if (c >= 0xc4 && c <= 0xc5 && i + 1 < word.size()) {
            // U+0100..U+017F, Latin Extended-A: capitals at even code points
            // (U+0139..U+0148 and U+0179..U+017E at odd ones).
            unsigned code = ((c & 0x1fu) << 6) |
                            (static_cast<unsigned char>(word[i + 1]) & 0x3fu);
            const bool oddCapitals = (code >= 0x139 && code <= 0x148) ||
                                     (code >= 0x179 && code <= 0x17e);
            if ((code % 2 == 1) == oddCapitals && code != 0x138 &&
                code != 0x149 && code != 0x17f)
                ++code;
            out += char(0xc0 | (code >> 6));
            out += char(0x80 | (code & 0x3f));
            ++i;
            continue;
        }
        if (c == 0xd0 && i + 1 < word.size()) {
            // Cyrillic capitals U+0400..U+042F.
            unsigned code = 0x400 + (static_cast<unsigned char>(word[i + 1]) &
                                     0x3fu);
            if (code <= 0x40f)
                code += 0x50;
            else if (code <= 0x42f)
                code += 0x20;
            out += char(0xc0 | (code >> 6));
            out += char(0x80 | (code & 0x3f));
            ++i;
            continue;
        }
        out += char(c);
    }
    return out;
}

// A curve as the command line names it, in any case: by its name in any
// language's table (elipsa, елипса, ellipse), the name the messages use,
// or by its menu number.
std::optional<Curve> findCurve(const std::string &given)
{
    const std::string word = lowerCase(given);
    for (Curve curve : ALL_CURVES) {
        if (word == std::to_string(curveInfo(curve).menuNumber))
            return curve;
        for (Language language : LANGUAGES)
            if (word == text(language, curveInfo(curve).figureName))
                return curve;
    }
    return std::nullopt;
}

std::string usage(Curve curve)
{
    std::string line = text(curveInfo(curve).figureName);
    for (TextKey value : curveInfo(curve).valueNames)
        line += std::string(" ") + text(value);
    return line;
}

bool onlySpaceLeft(std::istream &in)
{
    in >> std::ws;
    return in.eof();
}

// What strtod makes of a text the float stream refused: "nan", "inf" and
// their kin (not finite), a finite number a float cannot hold (out of
// range), or no number at all.
TextKey refusedNumber(const std::string &written)
{
    const char *start = written.c_str();
    char *end = nullptr;
    const double value = std::strtod(start, &end);
    const bool whole = end != start && std::string(end).find_first_not_of(
                                           " \t\n") == std::string::npos;
    if (whole && std::isnan(value))
        return TextKey::FigureNotFinite;
    if (whole && std::isinf(value)) {
        // "inf" is not finite; "1e999" is a finite number out of range.
        const std::string lower =
            written.substr(written.find_first_not_of(" \t"));
        const bool spelledInfinite =
            lower.find_first_of("iI") != std::string::npos;
        return spelledInfinite ? TextKey::FigureNotFinite
                               : TextKey::FigureOutOfRange;
    }
    // strtod also reads hexadecimal numbers, which the stream does not.
    if (whole && written.find_first_of("xX") == std::string::npos)
        return TextKey::FigureOutOfRange;
    return TextKey::FigureNotANumber;
}

struct Reader {
    const char *curveName;
    std::string message;

    bool fail(const std::string &what)
    {
        if (message.empty())
            message = programMessage(curveName + (": " + what));
        return false;
    }

    // The value named `name` refused for the reason `why`.
    bool refuse(TextKey why, TextKey name, const std::string &written)
    {
        return fail(formatText(why, {text(name), quoted(written)}));
    }

    bool readFloat(TextKey name, const std::string &written, float &out)
    {
        std::istringstream in(written);
        float value = 0;
        if (in >> value && onlySpaceLeft(in) && std::isfinite(value)) {
            out = value;
            return true;
        }
        return refuse(refusedNumber(written), name, written);
    }

    bool readInteger(TextKey name, const std::string &written,
                     std::int32_t &out)
    {
        std::istringstream in(written);
        std::int32_t value = 0;
        if (in >> value && onlySpaceLeft(in)) {
            out = value;
            return true;
        }
        const TextKey why = refusedNumber(written);
        if (why == TextKey::FigureNotANumber ||
            why == TextKey::FigureNotFinite)
            return refuse(why, name, written);
        return refuse(TextKey::FigureNotInteger, name, written);
    }

    bool notPositive(TextKey name)
    {
        return fail(formatText(TextKey::FigureSemiAxisNotPositive,
                               {text(name)}));
    }
};

bool readEllipse(Reader &r, const std::vector<std::string> &v,
                 FigureAnswers &out)
{
    float angle = 0;
    if (!(r.readFloat(TextKey::FigureValueA, v[0], out.a) &&
          r.readFloat(TextKey::FigureValueB, v[1], out.b) &&
          r.readFloat(TextKey::FigureValueAngle, v[2], angle)))
        return false;
    if (!(out.a > 0))
        return r.notPositive(TextKey::FigureValueA);
    if (!(out.b > 0))
        return r.notPositive(TextKey::FigureValueB);
    if (out.b > out.a)
        return r.fail(text(TextKey::FigureBAboveA));
    out.angle = normaliseAngle(angle);
    return true;
}

bool readHyperbola(Reader &r, const std::vector<std::string> &v,
                   FigureAnswers &out)
{
    float fraction = 0;
    if (!(r.readFloat(TextKey::FigureValueA, v[0], out.a) &&
          r.readFloat(TextKey::FigureValueB, v[1], out.b) &&
          r.readFloat(TextKey::FigureValueFraction, v[2], fraction) &&
          r.readInteger(TextKey::FigureValueSide, v[3], out.side)))
        return false;
    if (!(out.a > 0))
        return r.notPositive(TextKey::FigureValueA);
    if (!(out.b > 0))
        return r.notPositive(TextKey::FigureValueB);
    out.fraction = storedFraction(fraction);
    return true;
}

bool readParabola(Reader &r, const std::vector<std::string> &v,
                  FigureAnswers &out)
{
    float fraction = 0;
    if (!(r.readFloat(TextKey::FigureValueP, v[0], out.p) &&
          r.readFloat(TextKey::FigureValueFraction, v[1], fraction)))
        return false;
    if (out.p == 0)
        return r.fail(text(TextKey::FigurePZero));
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
        return error(programMessage(text(TextKey::FigureNoCurve)));
    const std::optional<Curve> curve = findCurve(words[0]);
    if (!curve)
        return error(programMessage(
            formatText(TextKey::FigureUnknownCurve, {quoted(words[0])})));
    const std::vector<std::string> values(words.begin() + 1, words.end());
    const CurveInfo &info = curveInfo(*curve);
    const std::size_t wanted = info.valueNames.size();
    Reader reader{text(info.figureName), ""};
    if (values.size() < wanted) {
        reader.fail(formatText(TextKey::FigureMissingValue,
                               {text(info.valueNames[values.size()]),
                                usage(*curve)}));
        return error(reader.message);
    }
    if (values.size() > wanted) {
        reader.fail(formatText(TextKey::FigureExtraArgument,
                               {quoted(values[wanted]), usage(*curve)}));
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
enum class PrintOption { None, Paper, Width, Rays, Digits, FontSize };

struct OptionName {
    PrintOption option;
    const char *serbian, *english;
};
const OptionName OPTION_NAMES[] = {
    {PrintOption::Paper, "--papir", "--paper"},
    {PrintOption::Width, "--sirina", "--width"},
    {PrintOption::Rays, "--zraci", "--rays"},
    {PrintOption::Digits, "--cifre", "--digits"},
    {PrintOption::FontSize, "--pismo", "--font-size"},
};
// The blank copy for the students, a switch with no value.
const char *const BLANK_SERBIAN = "--prazno";
const char *const BLANK_ENGLISH = "--blank";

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
    bool paperGiven = false, widthGiven = false, raysGiven = false,
         digitsGiven = false, fontGiven = false, blankGiven = false;
    double width = 0;
    int rays = 0;
    int digits = DEFAULT_DIGITS;
    double fontPt = DEFAULT_FONT_PT;
};

bool &given(PrintOption option, PrintSettings &settings)
{
    switch (option) {
    case PrintOption::Paper:
        return settings.paperGiven;
    case PrintOption::Width:
        return settings.widthGiven;
    case PrintOption::Rays:
        return settings.raysGiven;
    case PrintOption::Digits:
        return settings.digitsGiven;
    case PrintOption::FontSize:
    case PrintOption::None:
        break;
    }
    return settings.fontGiven;
}

std::string numberWord(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Sets one print option; false with the message when its value is wrong.
bool setPrintOption(PrintOption option, const std::string &name,
                    const std::string &value, PrintSettings &settings,
                    std::string &message)
{
    const std::string said = programMessage(name);
    bool &once = given(option, settings);
    if (once) {
        message =
            programMessage(formatText(TextKey::FigureOptionTwice, {name}));
        return false;
    }
    once = true;
    if (option == PrintOption::Paper) {
        for (const Paper &paper : PAPERS)
            if (lowerCase(value) == paper.name) {
                settings.width = paper.width - 2 * PAPER_MARGIN;
                return true;
            }
        message = said + ": " +
                  formatText(TextKey::FigureUnknownPaper, {quoted(value)});
        return false;
    }
    std::istringstream in(value);
    if (option == PrintOption::Width) {
        double width = 0;
        if (!(in >> width && onlySpaceLeft(in) && width >= LEAST_WIDTH &&
              width <= MOST_WIDTH)) {
            message = said + ": " +
                      formatText(TextKey::FigureBadWidth,
                                 {numberWord(LEAST_WIDTH), numberWord(MOST_WIDTH),
                                  quoted(value)});
            return false;
        }
        settings.width = width;
        return true;
    }
    if (option == PrintOption::Digits) {
        int digits = 0;
        if (!(in >> digits && onlySpaceLeft(in) && digits >= FEWEST_DIGITS &&
              digits <= MOST_DIGITS)) {
            message = said + ": " +
                      formatText(TextKey::FigureBadDigits,
                                 {std::to_string(FEWEST_DIGITS),
                                  std::to_string(MOST_DIGITS), quoted(value)});
            return false;
        }
        settings.digits = digits;
        return true;
    }
    if (option == PrintOption::FontSize) {
        double points = 0;
        if (!(in >> points && onlySpaceLeft(in) && points >= LEAST_FONT_PT &&
              points <= MOST_FONT_PT)) {
            message = said + ": " +
                      formatText(TextKey::FigureBadFontSize,
                                 {numberWord(LEAST_FONT_PT),
                                  numberWord(MOST_FONT_PT), quoted(value)});
            return false;
        }
        settings.fontPt = points;
        return true;
    }
    int rays = 0;
    if (!(in >> rays && onlySpaceLeft(in) && rays >= FAN_FEWEST &&
          rays <= FAN_MOST)) {
        message = said + ": " +
                  formatText(TextKey::FigureBadRays,
                             {numberWord(FAN_FEWEST), numberWord(FAN_MOST),
                              quoted(value)});
        return false;
    }
    settings.rays = rays;
    return true;
}

// Whether the word is an option that takes the next word as its value.
bool takesNextWord(const std::string &word)
{
    std::string name, value;
    bool inWord = false;
    return word == "-o" ||
           (optionNamed(word, name, value, inWord) != PrintOption::None &&
            !inWord);
}

// The language asked for, read before anything else so that every message
// and the help come in it; false with the message (in the language of the
// option's own name) when the option is wrong. Without it, the first
// language of the tables.
bool readLanguage(const std::vector<std::string> &args, Language &language,
                  std::string &message)
{
    language = LANGUAGES[0];
    bool given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        LanguageOptionWord word;
        if (args[i] == "--")
            break;
        if (!languageOptionWord(args[i], word)) {
            if (takesNextWord(args[i]))
                ++i; // "-o --jezik" names a file
            continue;
        }
        if (given) {
            message = programMessage(formatText(
                word.spelling, TextKey::FigureOptionTwice, {word.name}));
            return false;
        }
        given = true;
        if (!word.valueInWord) {
            if (i + 1 >= args.size()) {
                message = programMessage(
                    formatText(word.spelling, TextKey::FigureLanguageNoValue,
                               {word.name, languageCodes()}));
                return false;
            }
            word.value = args[++i];
        }
        const std::optional<Language> chosen = languageOf(word.value);
        if (!chosen) {
            message = programMessage(
                word.name + ": " +
                formatText(word.spelling, TextKey::FigureUnknownLanguage,
                           {quoted(word.value), languageCodes()}));
            return false;
        }
        language = *chosen;
    }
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
    Language language = LANGUAGES[0];
    std::string languageMessage;
    const bool languageRead = readLanguage(args, language, languageMessage);
    setLanguage(language);
    if (!languageRead)
        return error(languageMessage);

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
        LanguageOptionWord languageWord;
        const PrintOption option = optionNamed(arg, name, value, inWord);
        if (languageOptionWord(arg, languageWord)) {
            if (!languageWord.valueInWord)
                ++i; // read above
        } else if (option != PrintOption::None) {
            if (!inWord && i + 1 >= args.size())
                return error(programMessage(
                    formatText(TextKey::FigureOptionNoValue, {name})));
            if (!inWord)
                value = args[++i];
            if (!setPrintOption(option, name, value, settings, message))
                return error(message);
        } else if (arg == BLANK_SERBIAN || arg == BLANK_ENGLISH) {
            if (settings.blankGiven)
                return error(programMessage(
                    formatText(TextKey::FigureOptionTwice, {arg})));
            settings.blankGiven = true;
        } else if (arg == "-o") {
            if (outputGiven)
                return error(programMessage(
                    formatText(TextKey::FigureOptionTwice, {arg})));
            if (i + 1 >= args.size() || args[i + 1].empty())
                return error(programMessage(text(TextKey::FigureNoFileName)));
            output = args[++i];
            outputGiven = true;
        } else if (arg.size() > 1 && arg[0] == '-' &&
                   !looksNegativeNumber(arg)) {
            return error(programMessage(
                formatText(TextKey::FigureUnknownOption, {quoted(arg)})));
        } else {
            words.push_back(arg);
        }
    }

    if (settings.paperGiven && settings.widthGiven)
        return error(programMessage(text(TextKey::FigurePaperAndWidth)));
    FigureRequest request = readCurve(words);
    if (request.action == Action::Draw && output != "-")
        request.outputPath = output;
    request.print.widthMm = settings.width;
    request.print.fontPt = settings.fontPt;
    request.print.digits = settings.digits;
    request.print.blank = settings.blankGiven;
    request.fanRays = settings.rays;
    return request;
}

std::string versionText()
{
    return formatText(TextKey::FigureVersion, {PROGRAM_NAME, CONICS_VERSION}) +
           "\n";
}

std::string helpText() { return text(TextKey::FigureHelp); }

const char *const FIRST_SCREEN_EXAMPLE =
    "conics-figure elipsa 10 6 30 -o elipsa.svg";

std::string firstScreenText()
{
    return formatText(TextKey::FigureFirstScreen, {FIRST_SCREEN_EXAMPLE});
}
