// The checkers of the figure's fuzz target must refuse each kind of
// broken document or message line, and pass what conics-figure writes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "figure/arguments.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"
#include "svg_check.h"

namespace {

// One row of the table. The document is a std::string and not a C string because the row "nul"
// holds a zero byte in its middle, where a C string would end.
struct BrokenCase {
    const char *name;
    std::string document;
    // It must not be empty: find("") succeeds at position 0 of any report, even the empty one, so
    // such a row would pass whatever the checker said.
    std::string problem; // a part of the checker's report
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const BrokenCase &c, std::ostream *out) { *out << c.name; }

// gtest puts this after the suite's and test's names, so a row's name must be unique in the table
// and made of ASCII letters, digits and underscores. That is why the rows say "two_roots" and not
// "two roots".
std::string brokenCaseName(const ::testing::TestParamInfo<BrokenCase> &info)
{
    return info.param.name;
}

// Holds no state of its own; it only gives the test its row through GetParam().
class SvgCheckRefuses : public ::testing::TestWithParam<BrokenCase> {};

// Looks for a part of the report, so the checker may add a position or other detail without
// breaking the table. A document the checker accepts gives an empty report, in which no row's text
// can be found, and the row fails.
TEST_P(SvgCheckRefuses, TheBrokenDocument)
{
    const std::string problem = svgProblem(GetParam().document);
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos)
        << "report: '" << problem << "'";
}

// The two reports that many rows share. A value with no digits at all is reported in other words,
// as the row "empty_number" shows.
const std::string NOT_PLAIN = "not plain finite numbers";
const std::string NOT_UTF8 = "not UTF-8";
// An array and not a pointer, so that sizeof counts past the zero byte: 11 characters before it,
// the byte itself, 13 after it and the literal's own end make 26. The row "nul" takes one off and
// passes 25 bytes. Built from the bare literal, the string would stop after "<svg><text>".
const char NUL_DOCUMENT[] = "<svg><text>\0</text></svg>";

// The rows under "characters" are not all bad encoding. C0 AF is '/' spelled in two bytes, ED A0
// 80 is the surrogate U+D800 and E2 88 lacks its third byte, but 01 and the zero byte are valid
// UTF-8 that XML does not allow; the checker reports them in the same words.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgCheckRefuses,
    ::testing::Values(
        // the tree
        BrokenCase{"empty", "", "no root element"},
        BrokenCase{"root_not_svg", "<html/>", "the root is 'html'"},
        BrokenCase{"never_closed", "<svg><g>", "'<g>' is never closed"},
        BrokenCase{"closed_out_of_order", "<svg><g></svg>",
                   "'</svg>' closes '<g>'"},
        BrokenCase{"two_roots", "<svg/><svg/>", "content after the root"},
        BrokenCase{"bad_name", "<svg><1/></svg>", "a name expected"},
        BrokenCase{"cdata", "<svg><![CDATA[x]]></svg>", "never writes"},
        BrokenCase{"dashes_in_comment", "<svg><!-- a -- b --></svg>",
                   "'--' inside a comment"},
        // attributes
        BrokenCase{"unquoted", "<svg width=10/>", "is not quoted"},
        BrokenCase{"unclosed_value", "<svg width=\"10", "is not closed"},
        BrokenCase{"no_space_between", "<svg a=\"1\"b=\"2\"/>",
                   "no space before an attribute"},
        BrokenCase{"attribute_twice", "<svg id=\"a\" id=\"b\"/>",
                   "'id' given twice"},
        BrokenCase{"raw_less_than_in_value", "<svg><g class=\"<\"/></svg>",
                   "a raw '<'"},
        // text
        BrokenCase{"bare_ampersand", "<svg><text>a & b</text></svg>",
                   "a bare '&'"},
        BrokenCase{"html_entity", "<svg><text>a&nbsp;b</text></svg>",
                   "unknown reference '&nbsp;'"},
        BrokenCase{"reference_to_nul", "<svg><text>&#0;</text></svg>",
                   "unknown reference"},
        BrokenCase{"raw_greater_than", "<svg><text>a > b</text></svg>",
                   "a raw '>' in text"},
        // numbers
        BrokenCase{"nan_width", "<svg width=\"nan\"/>", NOT_PLAIN},
        BrokenCase{"minus_nan_x", "<svg><text x=\"-nan\"/></svg>", NOT_PLAIN},
        BrokenCase{"inf_in_view_box", "<svg viewBox=\"0 0 800 inf\"/>",
                   NOT_PLAIN},
        BrokenCase{"inf_in_path", "<svg><path d=\"M1 2 L-inf 3\"/></svg>",
                   NOT_PLAIN},
        BrokenCase{"exponent", "<svg><line x1=\"1e+30\"/></svg>", NOT_PLAIN},
        BrokenCase{"empty_number", "<svg width=\"\"/>", "holds no number"},
        BrokenCase{"unit_on_a_coordinate", "<svg><text x=\"5mm\"/></svg>",
                   NOT_PLAIN},
        // characters
        BrokenCase{"stray_byte", "<svg><text>\xff</text></svg>", NOT_UTF8},
        BrokenCase{"overlong_slash", "<svg><text>\xc0\xaf</text></svg>",
                   NOT_UTF8},
        BrokenCase{"surrogate", "<svg><text>\xed\xa0\x80</text></svg>",
                   NOT_UTF8},
        BrokenCase{"cut_sequence", "<svg><text>\xe2\x88</text></svg>",
                   NOT_UTF8},
        BrokenCase{"control_character", "<svg><text>\x01</text></svg>",
                   NOT_UTF8},
        BrokenCase{"nul", std::string(NUL_DOCUMENT, sizeof NUL_DOCUMENT - 1),
                   NOT_UTF8},
        // references inside the document
        BrokenCase{"id_twice", "<svg><g id=\"a\"/><g id=\"a\"/></svg>",
                   "the id 'a' is given twice"},
        BrokenCase{"url_to_nothing",
                   "<svg><line marker-end=\"url(#arrow)\"/></svg>",
                   "url(#arrow) names no id"}),
    brokenCaseName);

// The other side of the table: a checker that refused everything would pass all the rows above,
// and fails here.
TEST(SvgCheck, PassesASoundDocument)
{
    // Holds the sound neighbours of the broken rows: a unit on the root's width though none is
    // allowed on x, a comment without inner dashes, a url() whose id exists, a path number right
    // after its letter, and text after the root that is only a line end. Both quote marks occur,
    // and U+2212 is written in decimal and in hexadecimal, 8722 being 0x2212.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180.00mm\" "
        "viewBox=\"0 0 800.00 600\">\n<defs><marker id=\"m\"/></defs>\n"
        "<path d=\"M1 2 L-3.25 4 Z\" marker-end=\"url(#m)\"/>\n"
        "<text x='1' dy=\"4\">a &amp; b &#8722; &#x2212; F\u2081 &lt;&gt;"
        "</text>\n</svg>\n";
    EXPECT_EQ(svgProblem(document), "");
}

// Unlike a document, a message goes to a terminal as one line, so even the tab and line end that
// XML allows are refused.
TEST(LineCheck, PassesUtf8TextAndRefusesControlsAndStrayBytes)
{
    // A letter outside ASCII and a plain backslash must both pass; only the bytes of real control
    // characters count, not their spelling as an escape.
    EXPECT_EQ(lineProblem("conics-figure: --papir: nepoznat papir "
                          "'\u017eut \\e': a4, a5 ili letter"),
              "");
    // Being UTF-8 is not enough to pass: C2 9B is a well-formed two-byte sequence, and ESC and DEL
    // are ASCII. Only the last row is bad encoding, its EA opening a three-byte sequence that the
    // string's end cuts off.
    const char *const refused[] = {
        "one\ntwo",  // a second line
        "\x1b[2J",   // ESC: a terminal's escape sequence
        "tab\there", // no control at all, tab included
        "\x7f",      // DEL
        "\xc2\x9b", // C1's CSI, U+009B
        "10\xea",    // not UTF-8
    };
    for (const char *line : refused)
        EXPECT_NE(lineProblem(line), "") << line;
}

// The parameter is the list of command line arguments, without the program's name.
class FigureSvg : public ::testing::TestWithParam<std::vector<std::string>> {};

// Takes real arguments through parsing, scene and writer to the checker. The early steps use
// ASSERT because the later ones need their results, and each prints the message the step gave as
// its reason.
TEST_P(FigureSvg, IsWellFormed)
{
    const FigureRequest request = parseArguments(GetParam());
    ASSERT_EQ(request.action, Action::Draw) << request.message;
    FigureScene scene;
    std::string message;
    // The answers and the number of rays shape the scene; the print settings go to the writer
    // alone.
    ASSERT_TRUE(buildFigureScene(request.answers, request.fanRays, scene,
                                 message))
        << message;
    EXPECT_EQ(svgProblem(figureSvg(scene, request.print)), "");
}

// The README's three figures, the edges the view must fit, and fans of
// rays on paper sizes.
INSTANTIATE_TEST_SUITE_P(
    Table, FigureSvg,
    ::testing::Values(std::vector<std::string>{"elipsa", "10", "6", "30"},
                      std::vector<std::string>{"hiperbola", "3", "4", "0.5",
                                               "1"},
                      std::vector<std::string>{"parabola", "4", "0.5"},
                      std::vector<std::string>{"elipsa", "5", "5", "90"},
                      std::vector<std::string>{"elipsa", "0.001", "0.0005",
                                               "180"},
                      std::vector<std::string>{"hiperbola", "1e6", "1e-3",
                                               "1.5", "-1"},
                      std::vector<std::string>{"parabola", "-4", "0"},
                      std::vector<std::string>{"--rays", "24", "--paper",
                                               "a5", "elipsa", "10", "6",
                                               "30"},
                      std::vector<std::string>{"--zraci=2", "--sirina=2000",
                                               "hiperbola", "3", "4", "0.5",
                                               "1"}));

} // namespace
