// conics-figure's command line: what each argument vector draws, or the
// one line it is refused with. The numbers get the dialogue's treatment
// (the angle cut to whole degrees 0..359, a negative PARAMETAR made
// positive, STRANA an integer), the print options set the width and the
// fan of rays; unlike the dialogue, values that describe
// no real picture are refused, and the program then ends with status 2,
// that line on standard error and nothing on standard output.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "figure/arguments.h"
#include "figure/own_console.h"
#include "figure/scene_model.h"
#include "texts/texts.h"

// conics-figure's main under another name (tests/CMakeLists.txt).
int figureMain(int argc, char **argv);

namespace {

constexpr int BAD_ARGUMENTS = 2;
const std::string PROGRAM = "conics-figure: ";

using Args = std::vector<std::string>;

struct FigureRun {
    int status;
    std::string out, err;
};

// The whole program on `args`, its standard streams captured.
FigureRun runFigure(const Args &args)
{
    std::vector<std::string> words = {"conics-figure"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::ostringstream out, err;
    std::streambuf *const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf *const oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = figureMain(int(words.size()), argv.data());
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

std::string joined(const Args &args)
{
    std::string text;
    for (const std::string &arg : args)
        text += " '" + arg + "'";
    return text;
}

// --- Argument vectors that draw ---

constexpr double A4_WIDTH = 180; // mm: 210 less 15 each side, the default

struct DrawCase {
    const char *name;
    Args args;
    FigureAnswers answers;
    std::string outputPath;
    double widthMm = A4_WIDTH;
    int fanRays = 0; // the chosen ray alone
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const DrawCase &c, std::ostream *out) { *out << c.name; }

FigureAnswers ellipse(float a, float b, float angle)
{
    FigureAnswers answers;
    answers.kind = Curve::Ellipse;
    answers.a = a;
    answers.b = b;
    answers.angle = angle;
    return answers;
}

FigureAnswers hyperbola(float a, float b, float fraction, std::int32_t side)
{
    FigureAnswers answers;
    answers.kind = Curve::Hyperbola;
    answers.a = a;
    answers.b = b;
    answers.fraction = fraction;
    answers.side = side;
    return answers;
}

FigureAnswers parabola(float p, float fraction)
{
    FigureAnswers answers;
    answers.kind = Curve::Parabola;
    answers.p = p;
    answers.fraction = fraction;
    return answers;
}

std::string drawCaseName(const ::testing::TestParamInfo<DrawCase> &info)
{
    return info.param.name;
}

class ArgumentsThatDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ArgumentsThatDraw, GiveTheAnswersAsTheDialogueStoresThem)
{
    const DrawCase &c = GetParam();
    const FigureRequest request = parseArguments(c.args);
    ASSERT_EQ(request.action, Action::Draw)
        << joined(c.args) << ": " << request.message;
    const FigureAnswers &got = request.answers;
    const FigureAnswers &want = c.answers;
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.p, want.p);
    EXPECT_EQ(got.angle, want.angle);
    EXPECT_EQ(got.fraction, want.fraction);
    if (want.kind == Curve::Hyperbola) {
        EXPECT_EQ(got.side, want.side);
    }
    EXPECT_EQ(request.outputPath, c.outputPath);
    EXPECT_DOUBLE_EQ(request.print.widthMm, c.widthMm);
    EXPECT_EQ(request.fanRays, c.fanRays);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentsThatDraw,
    ::testing::Values(
        // the README's three figures, and the other names of each curve
        DrawCase{"readme_ellipse", {"elipsa", "10", "6", "30"},
                 ellipse(10, 6, 30), ""},
        DrawCase{"ellipse_in_english", {"ellipse", "10", "6", "30"},
                 ellipse(10, 6, 30), ""},
        DrawCase{"ellipse_by_number", {"1", "10", "6", "30"},
                 ellipse(10, 6, 30), ""},
        DrawCase{"readme_hyperbola", {"hiperbola", "3", "4", "0.5", "1"},
                 hyperbola(3, 4, 0.5f, 1), ""},
        DrawCase{"hyperbola_in_english", {"hyperbola", "3", "4", "0.5", "1"},
                 hyperbola(3, 4, 0.5f, 1), ""},
        DrawCase{"hyperbola_by_number", {"2", "3", "4", "0.5", "1"},
                 hyperbola(3, 4, 0.5f, 1), ""},
        DrawCase{"readme_parabola", {"parabola", "4", "0.5"},
                 parabola(4, 0.5f), ""},
        DrawCase{"parabola_by_number", {"3", "4", "0.5"}, parabola(4, 0.5f),
                 ""},
        // curve names and papers in any case
        DrawCase{"curve_capitalised", {"Elipsa", "10", "6", "30"},
                 ellipse(10, 6, 30), ""},
        DrawCase{"curve_in_capitals", {"HYPERBOLA", "3", "4", "0.5", "1"},
                 hyperbola(3, 4, 0.5f, 1), ""},
        DrawCase{"curve_mixed_case", {"paRAbola", "4", "0.5"},
                 parabola(4, 0.5f), ""},
        DrawCase{"paper_in_capitals", {"--papir", "A5", "parabola", "4", "0.5"},
                 parabola(4, 0.5f), "", 118},
        DrawCase{"paper_letter_capitalised",
                 {"--paper=Letter", "parabola", "4", "0.5"}, parabola(4, 0.5f),
                 "", 185.9},
        // UGAO: truncated toward zero, then taken modulo 360 upwards
        DrawCase{"angle_minus30_draws_330", {"elipsa", "10", "6", "-30"},
                 ellipse(10, 6, 330), ""},
        DrawCase{"angle_725_draws_5", {"elipsa", "10", "6", "725"},
                 ellipse(10, 6, 5), ""},
        DrawCase{"angle_30p9_draws_30", {"elipsa", "10", "6", "30.9"},
                 ellipse(10, 6, 30), ""},
        DrawCase{"angle_360_draws_0", {"elipsa", "10", "6", "360"},
                 ellipse(10, 6, 0), ""},
        DrawCase{"angle_minus0p5_draws_0", {"elipsa", "10", "6", "-0.5"},
                 ellipse(10, 6, 0), ""},
        // 10^10 = 27777777 * 360 + 280
        DrawCase{"angle_1e10_draws_280", {"elipsa", "10", "6", "1e10"},
                 ellipse(10, 6, 280), ""},
        // B = A is a circle; the largest float is still a float
        DrawCase{"circle", {"elipsa", "5", "5", "0"}, ellipse(5, 5, 0), ""},
        DrawCase{"largest_float_semi_axis", {"elipsa", "3.4e38", "1", "30"},
                 ellipse(3.4e38f, 1, 30), ""},
        DrawCase{"plus_sign_and_spaces", {"elipsa", "+10", " 6 ", "30\t"},
                 ellipse(10, 6, 30), ""},
        // PARAMETAR: a negative one times -1, none above 1 refused
        DrawCase{"hyperbola_fraction_minus0p5_draws_0p5",
                 {"hiperbola", "3", "4", "-0.5", "1"},
                 hyperbola(3, 4, 0.5f, 1), ""},
        DrawCase{"hyperbola_fraction_1p5_kept",
                 {"hiperbola", "3", "4", "1.5", "1"},
                 hyperbola(3, 4, 1.5f, 1), ""},
        DrawCase{"parabola_fraction_minus_point5_draws_0p5",
                 {"parabola", "4", "-.5"}, parabola(4, 0.5f), ""},
        DrawCase{"parabola_fraction_0", {"parabola", "4", "0"},
                 parabola(4, 0), ""},
        // STRANA: any 32-bit integer, -1 below the axis
        DrawCase{"side_minus1", {"hiperbola", "3", "4", "0.5", "-1"},
                 hyperbola(3, 4, 0.5f, -1), ""},
        DrawCase{"side_7", {"hiperbola", "3", "4", "0.5", "7"},
                 hyperbola(3, 4, 0.5f, 7), ""},
        DrawCase{"side_0", {"hiperbola", "3", "4", "0.5", "0"},
                 hyperbola(3, 4, 0.5f, 0), ""},
        DrawCase{"side_most_negative_32_bit",
                 {"hiperbola", "3", "4", "0.5", "-2147483648"},
                 hyperbola(3, 4, 0.5f, INT32_MIN), ""},
        DrawCase{"side_with_spaces", {"hiperbola", "3", "4", "0.5", " -1 "},
                 hyperbola(3, 4, 0.5f, -1), ""},
        // a negative P is a number, not an option
        DrawCase{"negative_p", {"parabola", "-4", "0.5"}, parabola(-4, 0.5f),
                 ""},
        // -o FILE anywhere; "-o -" is standard output; after "--" every
        // word is a value
        DrawCase{"output_first", {"-o", "out.svg", "parabola", "4", "0.5"},
                 parabola(4, 0.5f), "out.svg"},
        DrawCase{"output_last", {"parabola", "4", "0.5", "-o", "out.svg"},
                 parabola(4, 0.5f), "out.svg"},
        DrawCase{"output_dash_is_standard_output",
                 {"parabola", "4", "0.5", "-o", "-"}, parabola(4, 0.5f), ""},
        DrawCase{"words_after_double_dash",
                 {"parabola", "--", "-4", "-0.5"}, parabola(-4, 0.5f), ""},
        // the printed width: a paper less 15 mm each side, or in mm
        DrawCase{"paper_a4", {"--papir", "a4", "parabola", "4", "0.5"},
                 parabola(4, 0.5f), "", 180},
        DrawCase{"paper_a5_in_english_with_equals",
                 {"parabola", "4", "0.5", "--paper=a5"}, parabola(4, 0.5f), "",
                 118},
        DrawCase{"paper_letter", {"--papir", "letter", "parabola", "4", "0.5"},
                 parabola(4, 0.5f), "", 185.9},
        DrawCase{"width_least", {"--sirina", "20", "parabola", "4", "0.5"},
                 parabola(4, 0.5f), "", 20},
        DrawCase{"width_most_in_english",
                 {"--width=2000", "parabola", "4", "0.5"}, parabola(4, 0.5f),
                 "", 2000},
        DrawCase{"width_with_decimals", {"--sirina", "99.5", "3", "4", "0.5"},
                 parabola(4, 0.5f), "", 99.5},
        // the fan: 2 to 24 rays
        DrawCase{"rays_fewest", {"--zraci", "2", "elipsa", "10", "6", "30"},
                 ellipse(10, 6, 30), "", A4_WIDTH, 2},
        DrawCase{"rays_most_in_english",
                 {"elipsa", "10", "6", "30", "--rays=24"}, ellipse(10, 6, 30),
                 "", A4_WIDTH, 24}),
    drawCaseName);

// --- The print options: the text size, the digits, the blank copy ---

struct PrintCase {
    const char *name;
    Args args;
    double fontPt;
    int digits;
    bool blank;
};

void PrintTo(const PrintCase &c, std::ostream *out) { *out << c.name; }

std::string printCaseName(const ::testing::TestParamInfo<PrintCase> &info)
{
    return info.param.name;
}

class PrintOptionsGiven : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintOptionsGiven, SetTheSizeTheDigitsAndTheCopy)
{
    const PrintCase &c = GetParam();
    const FigureRequest request = parseArguments(c.args);
    ASSERT_EQ(request.action, Action::Draw)
        << joined(c.args) << ": " << request.message;
    EXPECT_DOUBLE_EQ(request.print.fontPt, c.fontPt);
    EXPECT_EQ(request.print.digits, c.digits);
    EXPECT_EQ(request.print.blank, c.blank);
}

// Names 9 pt and three significant digits unless asked; 9 to 24 pt, 2 to
// 6 digits; the blank copy is a switch.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintOptionsGiven,
    ::testing::Values(
        PrintCase{"defaults", {"parabola", "4", "0.5"}, 9, 3, false},
        PrintCase{"font_least", {"--pismo", "9", "parabola", "4", "0.5"}, 9,
                  3, false},
        PrintCase{"font_for_a_projector_in_english",
                  {"parabola", "4", "0.5", "--font-size=14.5"}, 14.5, 3,
                  false},
        PrintCase{"font_most", {"--pismo=24", "parabola", "4", "0.5"}, 24, 3,
                  false},
        PrintCase{"digits_fewest", {"--cifre", "2", "parabola", "4", "0.5"},
                  9, 2, false},
        PrintCase{"digits_most_in_english",
                  {"--digits=6", "parabola", "4", "0.5"}, 9, 6, false},
        PrintCase{"blank", {"--prazno", "parabola", "4", "0.5"}, 9, 3, true},
        PrintCase{"blank_in_english_last", {"parabola", "4", "0.5", "--blank"},
                  9, 3, true},
        PrintCase{"all_together",
                  {"--prazno", "--pismo", "12", "--cifre", "4", "parabola",
                   "4", "0.5"},
                  12, 4, true}),
    printCaseName);

// --- Argument vectors that are refused ---

struct ErrorCase {
    const char *name;
    Args args;
    std::string message;
};

void PrintTo(const ErrorCase &c, std::ostream *out) { *out << c.name; }

std::string errorCaseName(const ::testing::TestParamInfo<ErrorCase> &info)
{
    return info.param.name;
}

class ArgumentsRefused : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ArgumentsRefused, GiveOneLineAndStatus2)
{
    const ErrorCase &c = GetParam();
    const FigureRequest request = parseArguments(c.args);
    EXPECT_EQ(request.action, Action::Error) << joined(c.args);
    EXPECT_EQ(request.message, c.message) << joined(c.args);

    const FigureRun run = runFigure(c.args);
    EXPECT_EQ(run.status, BAD_ARGUMENTS) << joined(c.args);
    EXPECT_EQ(run.err, c.message + "\n") << joined(c.args);
    EXPECT_EQ(run.out, "") << joined(c.args);
}

const std::string ELLIPSE_USAGE = " (upotreba: elipsa A B UGAO)";
const std::string HYPERBOLA_USAGE =
    " (upotreba: hiperbola A B PARAMETAR STRANA)";
const std::string PARABOLA_USAGE = " (upotreba: parabola P PARAMETAR)";
const std::string CURVES = ": elipsa, hiperbola ili parabola";
const std::string WIDTH_RANGE =
    "sirina mora biti broj milimetara od 20 do 2000: ";
const std::string RAYS_RANGE = "broj zraka mora biti ceo broj od 2 do 24: ";
const std::string DIGITS_RANGE = "broj cifara mora biti ceo broj od 2 do 6: ";
const std::string FONT_RANGE =
    "velicina slova mora biti broj tacaka od 9 do 24: ";

INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentsRefused,
    ::testing::Values(
        // the curve
        ErrorCase{"no_curve", {},
                  PROGRAM + "nedostaje kriva" + CURVES +
                      " (pogledajte --help)"},
        ErrorCase{"unknown_curve", {"krug", "1", "2"},
                  PROGRAM + "nepoznata kriva 'krug'" + CURVES},
        ErrorCase{"unknown_curve_in_capitals", {"KRUG", "1", "2"},
                  PROGRAM + "nepoznata kriva 'KRUG'" + CURVES},
        ErrorCase{"menu_choice_4_is_no_curve", {"4", "1", "2"},
                  PROGRAM + "nepoznata kriva '4'" + CURVES},
        ErrorCase{"help_after_double_dash_is_a_word", {"--", "--help"},
                  PROGRAM + "nepoznata kriva '--help'" + CURVES},
        // how many values
        ErrorCase{"ellipse_without_angle", {"elipsa", "10", "6"},
                  PROGRAM + "elipsa: nedostaje UGAO" + ELLIPSE_USAGE},
        ErrorCase{"hyperbola_without_side", {"hiperbola", "3", "4", "0.5"},
                  PROGRAM + "hiperbola: nedostaje STRANA" + HYPERBOLA_USAGE},
        ErrorCase{"parabola_with_a_side", {"parabola", "4", "0.5", "1"},
                  PROGRAM + "parabola: suvisan argument '1'" +
                      PARABOLA_USAGE},
        // numbers the float stream does not read
        ErrorCase{"word_for_a_number", {"elipsa", "deset", "6", "30"},
                  PROGRAM + "elipsa: A nije broj: 'deset'"},
        ErrorCase{"decimal_comma", {"elipsa", "10,5", "6", "30"},
                  PROGRAM + "elipsa: A nije broj: '10,5'"},
        ErrorCase{"empty_value", {"parabola", "", "0.5"},
                  PROGRAM + "parabola: P nije broj: ''"},
        ErrorCase{"hexadecimal", {"elipsa", "0x10", "6", "30"},
                  PROGRAM + "elipsa: A nije broj: '0x10'"},
        ErrorCase{"nan", {"elipsa", "10", "nan", "30"},
                  PROGRAM + "elipsa: B nije konacan broj: 'nan'"},
        ErrorCase{"inf", {"parabola", "inf", "0.5"},
                  PROGRAM + "parabola: P nije konacan broj: 'inf'"},
        ErrorCase{"minus_inf_angle", {"elipsa", "10", "6", "-inf"},
                  PROGRAM + "elipsa: UGAO nije konacan broj: '-inf'"},
        // beyond the largest float (3.4e38), and beyond the largest double
        ErrorCase{"float_overflow", {"elipsa", "1e39", "6", "30"},
                  PROGRAM + "elipsa: A je van opsega: '1e39'"},
        ErrorCase{"negative_float_overflow", {"parabola", "-1e39", "0.5"},
                  PROGRAM + "parabola: P je van opsega: '-1e39'"},
        ErrorCase{"double_overflow", {"hiperbola", "3", "4", "1e999", "1"},
                  PROGRAM + "hiperbola: PARAMETAR je van opsega: '1e999'"},
        // values with no real picture
        ErrorCase{"semi_axis_zero", {"elipsa", "0", "0", "30"},
                  PROGRAM + "elipsa: poluosa A mora biti pozitivna"},
        ErrorCase{"negative_semi_axis_is_no_option", {"elipsa", "-10", "6", "30"},
                  PROGRAM + "elipsa: poluosa A mora biti pozitivna"},
        ErrorCase{"hyperbola_negative_a", {"hiperbola", "-3", "4", "0.5", "1"},
                  PROGRAM + "hiperbola: poluosa A mora biti pozitivna"},
        ErrorCase{"hyperbola_b_zero", {"hiperbola", "3", "0", "0.5", "1"},
                  PROGRAM + "hiperbola: poluosa B mora biti pozitivna"},
        ErrorCase{"ellipse_b_zero", {"elipsa", "10", "0", "30"},
                  PROGRAM + "elipsa: poluosa B mora biti pozitivna"},
        ErrorCase{"ellipse_b_above_a", {"elipsa", "6", "10", "30"},
                  PROGRAM +
                      "elipsa: B ne sme biti vece od A (zize ne bi bile "
                      "realne)"},
        ErrorCase{"p_zero", {"parabola", "0", "0.5"},
                  PROGRAM + "parabola: parametar P ne sme biti 0"},
        ErrorCase{"p_minus_zero", {"parabola", "-0", "0.5"},
                  PROGRAM + "parabola: parametar P ne sme biti 0"},
        // STRANA is an integer
        ErrorCase{"side_with_decimals", {"hiperbola", "3", "4", "0.5", "1.5"},
                  PROGRAM +
                      "hiperbola: STRANA mora biti ceo broj (1 ili -1): "
                      "'1.5'"},
        ErrorCase{"side_beyond_32_bits",
                  {"hiperbola", "3", "4", "0.5", "2147483648"},
                  PROGRAM +
                      "hiperbola: STRANA mora biti ceo broj (1 ili -1): "
                      "'2147483648'"},
        ErrorCase{"side_word", {"hiperbola", "3", "4", "0.5", "gore"},
                  PROGRAM + "hiperbola: STRANA nije broj: 'gore'"},
        ErrorCase{"side_nan", {"hiperbola", "3", "4", "0.5", "nan"},
                  PROGRAM + "hiperbola: STRANA nije konacan broj: 'nan'"},
        // options
        ErrorCase{"unknown_option", {"-x", "elipsa", "10", "6", "30"},
                  PROGRAM + "nepoznata opcija '-x' (pogledajte --help)"},
        ErrorCase{"output_twice",
                  {"-o", "a.svg", "-o", "b.svg", "parabola", "4", "0.5"},
                  PROGRAM + "opcija -o je zadata dva puta"},
        ErrorCase{"output_without_name", {"parabola", "4", "0.5", "-o"},
                  PROGRAM + "opciji -o nedostaje ime datoteke"},
        ErrorCase{"output_empty_name", {"-o", "", "parabola", "4", "0.5"},
                  PROGRAM + "opciji -o nedostaje ime datoteke"},
        // the print options
        ErrorCase{"width_below_20", {"--sirina", "19.9", "parabola", "4", "0.5"},
                  PROGRAM + "--sirina: " + WIDTH_RANGE + "'19.9'"},
        ErrorCase{"width_above_2000", {"--width=2001", "parabola", "4", "0.5"},
                  PROGRAM + "--width: " + WIDTH_RANGE + "'2001'"},
        ErrorCase{"width_nan", {"--sirina", "nan", "parabola", "4", "0.5"},
                  PROGRAM + "--sirina: " + WIDTH_RANGE + "'nan'"},
        ErrorCase{"one_ray", {"--zraci", "1", "parabola", "4", "0.5"},
                  PROGRAM + "--zraci: " + RAYS_RANGE + "'1'"},
        ErrorCase{"rays_25", {"--rays=25", "parabola", "4", "0.5"},
                  PROGRAM + "--rays: " + RAYS_RANGE + "'25'"},
        ErrorCase{"rays_with_decimals", {"--zraci", "2.5", "parabola", "4", "0.5"},
                  PROGRAM + "--zraci: " + RAYS_RANGE + "'2.5'"},
        ErrorCase{"unknown_paper", {"--papir", "a3", "parabola", "4", "0.5"},
                  PROGRAM + "--papir: nepoznat papir 'a3': a4, a5 ili letter"},
        ErrorCase{"paper_and_width",
                  {"--papir", "a4", "--sirina", "100", "parabola", "4", "0.5"},
                  PROGRAM + "--papir i --sirina se iskljucuju (zadajte jedno)"},
        ErrorCase{"rays_twice",
                  {"--zraci", "2", "--rays", "3", "parabola", "4", "0.5"},
                  PROGRAM + "opcija --rays je zadata dva puta"},
        ErrorCase{"rays_without_value", {"parabola", "4", "0.5", "--zraci"},
                  PROGRAM + "opciji --zraci nedostaje vrednost"},
        ErrorCase{"digits_1", {"--cifre", "1", "parabola", "4", "0.5"},
                  PROGRAM + "--cifre: " + DIGITS_RANGE + "'1'"},
        ErrorCase{"digits_7", {"--digits=7", "parabola", "4", "0.5"},
                  PROGRAM + "--digits: " + DIGITS_RANGE + "'7'"},
        ErrorCase{"digits_with_decimals", {"--cifre", "3.5", "3", "4", "0.5"},
                  PROGRAM + "--cifre: " + DIGITS_RANGE + "'3.5'"},
        ErrorCase{"digits_twice",
                  {"--cifre", "3", "--digits", "4", "parabola", "4", "0.5"},
                  PROGRAM + "opcija --digits je zadata dva puta"},
        ErrorCase{"font_below_9", {"--pismo", "8", "parabola", "4", "0.5"},
                  PROGRAM + "--pismo: " + FONT_RANGE + "'8'"},
        ErrorCase{"font_above_24", {"--font-size=24.5", "3", "4", "0.5"},
                  PROGRAM + "--font-size: " + FONT_RANGE + "'24.5'"},
        ErrorCase{"font_word", {"--pismo", "veliko", "3", "4", "0.5"},
                  PROGRAM + "--pismo: " + FONT_RANGE + "'veliko'"},
        ErrorCase{"font_without_value", {"parabola", "4", "0.5", "--pismo"},
                  PROGRAM + "opciji --pismo nedostaje vrednost"},
        ErrorCase{"blank_twice", {"--prazno", "--blank", "3", "4", "0.5"},
                  PROGRAM + "opcija --blank je zadata dva puta"},
        ErrorCase{"blank_takes_no_value", {"--prazno=da", "3", "4", "0.5"},
                  PROGRAM + "nepoznata opcija '--prazno=da' (pogledajte "
                            "--help)"},
        // a value is quoted with its controls and stray bytes escaped, so
        // that the message stays one line and cannot steer the terminal
        ErrorCase{"paper_with_an_escape_sequence",
                  {"--papir", "a4\x1b[2J", "parabola", "4", "0.5"},
                  PROGRAM +
                      "--papir: nepoznat papir 'a4\\e[2J': a4, a5 ili letter"},
        ErrorCase{"width_with_a_bell", {"--sirina=50\a", "3", "4", "0.5"},
                  PROGRAM + "--sirina: " + WIDTH_RANGE + "'50\\x07'"},
        ErrorCase{"rays_with_a_stray_byte", {"--rays", "10\xea", "3", "4", "0.5"},
                  PROGRAM + "--rays: " + RAYS_RANGE + "'10\\xea'"},
        ErrorCase{"value_with_a_stray_byte", {"elipsa", "10\xea", "6", "30"},
                  PROGRAM + "elipsa: A nije broj: '10\\xea'"}),
    errorCaseName);

// --- Values the parser takes whose scene has no finite foci ---

struct SceneCase {
    const char *name;
    Args args;
    bool drawn;
};

void PrintTo(const SceneCase &c, std::ostream *out) { *out << c.name; }

std::string sceneCaseName(const ::testing::TestParamInfo<SceneCase> &info)
{
    return info.param.name;
}

class SceneLimits : public ::testing::TestWithParam<SceneCase> {};

const std::string TOO_LARGE =
    PROGRAM + "vrednosti su prevelike za sliku (zize ili tacka odbitka nisu "
              "konacne)";

TEST_P(SceneLimits, RefuseFociBeyondTheLargestFloat)
{
    const SceneCase &c = GetParam();
    const FigureRequest request = parseArguments(c.args);
    ASSERT_EQ(request.action, Action::Draw) << request.message;
    FigureScene scene;
    std::string message;
    EXPECT_EQ(buildFigureScene(request.answers, request.fanRays, scene,
                               message),
              c.drawn)
        << joined(c.args);
    if (c.drawn)
        return;
    EXPECT_EQ(message, TOO_LARGE);
    const FigureRun run = runFigure(c.args);
    EXPECT_EQ(run.status, BAD_ARGUMENTS);
    EXPECT_EQ(run.err, TOO_LARGE + "\n");
    EXPECT_EQ(run.out, "");
}

// A² (and A² + B²) is rounded to a float before its root is taken: 1e19
// squared is 1e38, still a float; 2e19 squared is 4e38, beyond 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLimits,
    ::testing::Values(
        SceneCase{"ellipse_a_1e19_drawn", {"elipsa", "1e19", "1", "30"}, true},
        SceneCase{"ellipse_a_2e19_refused", {"elipsa", "2e19", "1", "30"},
                  false},
        SceneCase{"ellipse_a_3e38_refused", {"elipsa", "3e38", "1", "30"},
                  false},
        SceneCase{"hyperbola_1e19_drawn",
                  {"hiperbola", "1e19", "1e19", "0.5", "1"}, true},
        SceneCase{"hyperbola_a2_plus_b2_beyond_refused",
                  {"hiperbola", "1.5e19", "1.5e19", "0.5", "1"}, false}),
    sceneCaseName);

// --- Help and version ---

TEST(ArgumentsForHelp, WinOverEverythingBeforeADoubleDash)
{
    const std::pair<Args, Action> table[] = {
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"elipsa", "x", "--help"}, Action::Help},
        {{"-x", "-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"parabola", "--version"}, Action::Version},
        {{"--version", "--help"}, Action::Version},
        {{"--help", "--version"}, Action::Help},
    };
    for (const auto &[args, action] : table)
        EXPECT_EQ(parseArguments(args).action, action) << joined(args);
}

TEST(ArgumentsForHelp, WriteTheTextAndEndWithStatus0)
{
    const FigureRun help = runFigure({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText());
    EXPECT_NE(help.out.find("Upotreba"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const FigureRun version = runFigure({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "conics-figure " CONICS_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// --- The language ---

// The curve names of every language, the option in both spellings, before
// or after the curve, and an option's value that only looks like it.
struct LanguageCase {
    Args args;
    const char *language; // the code the texts speak afterwards
};

const LanguageCase LANGUAGE_CASES[] = {
    {{"elipsa", "10", "6", "30"}, "sr"},
    {{"--jezik", "sr-Cyrl", "elipsa", "10", "6", "30"}, "sr-Cyrl"},
    {{"ellipse", "10", "6", "30", "--language", "en"}, "en"},
    {{"--jezik=en", "елипса", "10", "6", "30"}, "en"},
    {{"хипербола", "3", "4", "0.5", "1", "--language=sr-Cyrl"}, "sr-Cyrl"},
    {{"--zraci", "3", "--jezik", "en", "парабола", "4", "0.5"}, "en"},
    {{"-o", "--jezik", "parabola", "4", "0.5"}, "sr"}, // a file's name
    {{"--papir", "a5", "--jezik", "sr", "3", "4", "0.5"}, "sr"},
    {{"parabola", "4", "0.5", "--", "--jezik"}, "sr"}, // after --: no option
};

TEST(ArgumentsForTheLanguage, ChooseTheTextsLanguageAndDrawTheSame)
{
    for (const LanguageCase &c : LANGUAGE_CASES) {
        SCOPED_TRACE(joined(c.args));
        setLanguage(Language::En); // the last call's language must not stay
        const FigureRequest request = parseArguments(c.args);
        EXPECT_STREQ(languageCode(currentLanguage()), c.language);
        const bool afterDash = c.args[c.args.size() - 2] == "--";
        EXPECT_EQ(request.action, afterDash ? Action::Error : Action::Draw)
            << request.message;
    }
    setLanguage(LANGUAGES[0]);
    EXPECT_EQ(parseArguments({"-o", "--jezik", "parabola", "4", "0.5"})
                  .outputPath,
              "--jezik");
}

struct RefusedLanguage {
    Args args;
    const char *message; // after "conics-figure: "
};

// The option's own faults, each said in the language of the option's name
// (the language it asks for is not known), naming the codes there are.
const RefusedLanguage REFUSED_LANGUAGES[] = {
    {{"--jezik", "xx", "elipsa", "10", "6", "30"},
     "--jezik: nepoznat jezik 'xx' (jezici: sr, sr-Cyrl, en)"},
    {{"elipsa", "10", "6", "30", "--language", "zz"},
     "--language: unknown language 'zz' (languages: sr, sr-Cyrl, en)"},
    {{"elipsa", "10", "6", "30", "--jezik"},
     "opciji --jezik nedostaje jezik (jezici: sr, sr-Cyrl, en)"},
    {{"--language"}, "the option --language needs a language (languages: "
                     "sr, sr-Cyrl, en)"},
    {{"--language=", "1", "10", "6", "30"},
     "--language: unknown language '' (languages: sr, sr-Cyrl, en)"},
    {{"--jezik", "en", "--jezik=sr", "1", "10", "6", "30"},
     "opcija --jezik je zadata dva puta"},
    {{"--jezik", "--help"},
     "--jezik: nepoznat jezik '--help' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik", "sr\x1b[31m"},
     "--jezik: nepoznat jezik 'sr\\e[31m' (jezici: sr, sr-Cyrl, en)"},
};

TEST(ArgumentsForTheLanguage, AFaultyOptionIsRefusedInItsOwnLanguage)
{
    // The messages name the codes as they are today; a language added to
    // the tables is named there too.
    const std::string codes = "sr, sr-Cyrl, en";
    for (const RefusedLanguage &c : REFUSED_LANGUAGES) {
        SCOPED_TRACE(joined(c.args));
        const FigureRun run = runFigure(c.args);
        std::string message = c.message;
        if (message.find(codes) != std::string::npos)
            message.replace(message.find(codes), codes.size(), languageCodes());
        EXPECT_EQ(run.status, BAD_ARGUMENTS);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, PROGRAM + message + "\n");
    }
    setLanguage(LANGUAGES[0]);
}

// Every message, the help and the version come in the language asked
// for; a message's words are that language's table's.
TEST(ArgumentsForTheLanguage, MessagesAndHelpComeInTheLanguageAskedFor)
{
    const struct {
        Args args;
        const char *sr, *srCyrl, *en;
    } rows[] = {
        {{"elipsa", "6", "10", "30"},
         "elipsa: B ne sme biti vece od A (zize ne bi bile realne)",
         "елипса: B не сме бити веће од A (жиже не би биле реалне)",
         "ellipse: B must not be greater than A (the foci would not be real)"},
        {{"parabola", "4"},
         "parabola: nedostaje PARAMETAR (upotreba: parabola P PARAMETAR)",
         "парабола: недостаје ПАРАМЕТАР (употреба: парабола P ПАРАМЕТАР)",
         "parabola: FRACTION is missing (usage: parabola P FRACTION)"},
        {{"krug", "1"}, "nepoznata kriva 'krug': elipsa, hiperbola ili parabola",
         "непозната крива 'krug': елипса, хипербола или парабола",
         "unknown curve 'krug': ellipse, hyperbola or parabola"},
        {{"--papir", "a3", "1", "10", "6", "30"},
         "--papir: nepoznat papir 'a3': a4, a5 ili letter",
         "--papir: непознат папир 'a3': a4, a5 или letter",
         "--papir: unknown paper 'a3': a4, a5 or letter"},
    };
    for (const auto &row : rows) {
        const std::pair<const char *, const char *> languages[] = {
            {"sr", row.sr}, {"sr-Cyrl", row.srCyrl}, {"en", row.en}};
        for (const auto &[code, message] : languages) {
            Args args = row.args;
            args.insert(args.begin(), {"--jezik", code});
            SCOPED_TRACE(joined(args));
            const FigureRun run = runFigure(args);
            EXPECT_EQ(run.status, BAD_ARGUMENTS);
            EXPECT_EQ(run.err, PROGRAM + message + "\n");
        }
    }
    for (Language language : LANGUAGES) {
        const std::string code = languageCode(language);
        SCOPED_TRACE(code);
        const FigureRun help = runFigure({"--help", "--language", code});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out, text(language, TextKey::FigureHelp));
        EXPECT_EQ(runFigure({"--jezik=" + code, "--version"}).out,
                  "conics-figure " CONICS_VERSION "\n");
    }
    setLanguage(LANGUAGES[0]);
}

// A double-click opens a console of 25 lines of 80 columns: the first
// screen and the prompt for Enter fit it with the cursor's line left over,
// and its example draws.
constexpr std::size_t CONSOLE_LINES = 25, CONSOLE_COLUMNS = 80;

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FirstScreen, FitsTheConsoleWithItsPrompt)
{
    const std::vector<std::string> lines =
        linesOf(firstScreenText() + pressEnterText());
    EXPECT_LT(lines.size(), CONSOLE_LINES);
    for (const std::string &line : lines)
        EXPECT_LT(line.size(), CONSOLE_COLUMNS) << line;
}

TEST(FirstScreen, SaysWhatItDoesGivesAnExampleThatDrawsAndTheConsole)
{
    const std::string text = firstScreenText();
    for (const char *said :
         {"SVG", FIRST_SCREEN_EXAMPLE, "cmd", "--help", "conics-figure.txt"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    std::istringstream example(FIRST_SCREEN_EXAMPLE);
    Args words;
    for (std::string word; example >> word;)
        words.push_back(word);
    const FigureRequest request =
        parseArguments(Args(words.begin() + 1, words.end()));
    EXPECT_EQ(request.action, Action::Draw) << request.message;
    EXPECT_EQ(request.outputPath, "elipsa.svg");
}

} // namespace
