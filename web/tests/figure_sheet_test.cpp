// The page's printed figure, case by case: the conics-figure command line
// for a scene the dialogue stored and the panel's choices, the name it is
// saved under, the figure that command line draws (the same as one drawn
// from the record's own values, so that no number is lost on the way
// through its text, a subnormal fraction included), conics-figure's
// refusals passed on, and the page's language and number reading left as
// they were. Runs natively (under the sanitizers) and under node, where
// the C++ library reads floats by other rules; prints "N passed, N failed"
// and fails when any case does.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <locale>
#include <string>
#include <vector>

#include "check.h"
#include "desktop_numbers.h"
#include "explore_rules.h"
#include "figure/print_style.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"
#include "figure_sheet.h"
#include "geometry/scene_parameters.h"
#include "texts/texts.h"

namespace {

std::string joined(const std::vector<std::string> &words)
{
    std::string out;
    for (const std::string &w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

SheetChoices choicesOf(const std::string &words)
{
    SheetChoices choices;
    std::string why;
    check(readSheetChoices(words, choices, why), "the choices read: " + words);
    return choices;
}

void commandCases()
{
    const struct {
        const char *answers, *choices, *command, *fileName;
    } rows[] = {
        {"1\n10 6\n30\n", "", "--papir a4 elipsa 10 6 30",
         "elipsa-10-6-30-a4.svg"},
        {"2\n3 4\n0.5\n1\n", "blank=1",
         "--papir a4 --prazno hiperbola 3 4 0.5 1",
         "hiperbola-3-4-0.5-1-a4-prazno.svg"},
        // The parabola's side is asked by the dialogue, not taken by
        // conics-figure.
        {"3\n4\n0.5\n1\n", "paper=a5 rays=9 digits=4 font=12",
         "--papir a5 --cifre 4 --pismo 12 --zraci 9 parabola 4 0.5",
         "parabola-4-0.5-a5-cifre-4-pismo-12-zraci-9.svg"},
        // The values as the dialogue stored them: the angle cut to whole
        // degrees, the fraction made positive, P and the side as given.
        {"1\n10 6\n-30.7\n", "paper=letter", "--papir letter elipsa 10 6 330",
         "elipsa-10-6-330-letter.svg"},
        {"2\n3 4\n-0.5\n-1\n", "", "--papir a4 hiperbola 3 4 0.5 -1",
         "hiperbola-3-4-0.5--1-a4.svg"},
        {"3\n-4\n0.25\n", "font=10.5", "--papir a4 --pismo 10.5 parabola -4 0.25",
         "parabola--4-0.25-a4-pismo-10.5.svg"},
        // The defaults are left out; the paper is always named.
        {"1\n10 6\n30\n", "digits=3 font=9 rays=0 blank=0 paper=a4",
         "--papir a4 elipsa 10 6 30", "elipsa-10-6-30-a4.svg"},
    };
    for (const auto &row : rows) {
        takeAnswers(row.answers);
        const Sheet sheet = drawSheet(scene, choicesOf(row.choices));
        check(joined(sheet.command) == row.command,
              std::string("command for ") + row.choices + ": " +
                  joined(sheet.command) + ", not " + row.command);
        check(sheet.fileName == row.fileName,
              "file name " + sheet.fileName + ", not " + row.fileName);
        check(sheet.message.empty() &&
                  sheet.svg.rfind("<?xml", 0) == 0 &&
                  sheet.svg.find("</svg>") != std::string::npos,
              "a whole figure for " + std::string(row.command) + ": " +
                  sheet.message);
    }
}

// Through its command line's text the figure gets the record's floats bit
// for bit: its SVG is the one drawn from the record's values themselves.
void sameValuesCases()
{
    const struct {
        const char *answers, *choices;
    } rows[] = {
        {"1\n10 6\n30\n", ""},
        {"1\n0.1 0.07\n359\n", "digits=6"},
        {"1\n123456.789 98765.4321\n45\n", "blank=1"},
        {"2\n3e6 4e6\n0.5\n1\n", ""},
        {"2\n0.3 0.4\n1e-41\n-1\n", ""},   // a subnormal fraction
        {"2\n1e-7 2e-7\n0.333333\n1\n", "rays=24"},
        {"3\n-2.5\n1e-41\n", ""},
        {"3\n7.77777\n3.3\n", "paper=a5 font=24"},
    };
    for (const auto &row : rows) {
        takeAnswers(row.answers);
        const SheetChoices choices = choicesOf(row.choices);
        const Sheet sheet = drawSheet(scene, choices);
        FigureScene model;
        std::string message;
        const bool drawn = buildFigureScene(figureAnswersOf(*curveOf(scene.curveKind), scene), choices.fanRays,
                                            model, message);
        PrintOptions print;
        print.widthMm = choices.paper == "a5" ? 118 : 180;
        print.fontPt = choices.fontPt;
        print.digits = choices.digits;
        print.blank = choices.blank;
        const std::string want = drawn ? figureSvg(model, print) : "";
        check(drawn && sheet.svg == want,
              "the figure of the record's own values for " +
                  joined(sheet.command) + " " + sheet.message);
    }
}

// What conics-figure refuses, the page is told in its words, with no
// figure.
void refusedCases()
{
    const struct {
        const char *answers, *choices, *said;
    } rows[] = {
        {"1\n6 10\n30\n", "", "conics-figure: elipsa: "},
        {"3\n0\n0.5\n", "", "conics-figure: parabola: "},
        {"1\n10 6\n30\n", "paper=b5", "conics-figure: --papir: "},
        {"1\n10 6\n30\n", "digits=9", "conics-figure: --cifre: "},
        {"1\n10 6\n30\n", "rays=1", "conics-figure: --zraci: "},
        {"1\n10 6\n30\n", "font=8", "conics-figure: --pismo: "},
        {"7\n", "", "conics-figure: "},
    };
    for (const auto &row : rows) {
        takeAnswers(row.answers);
        const Sheet sheet = drawSheet(scene, choicesOf(row.choices));
        check(sheet.svg.empty() && sheet.message.rfind(row.said, 0) == 0 &&
                  sheet.message.find('\n') == std::string::npos,
              std::string("refused with one line: ") + row.answers + " " +
                  row.choices + ": " + sheet.message);
    }
    takeAnswers("7\n");
    check(sheetCommand(scene, SheetChoices()).empty(),
          "no command for a record with no curve");

    const char *unread[] = {"paper", "colour=red", "digits=x", "blank=2",
                            "font=", "rays=3.5"};
    for (const char *words : unread) {
        SheetChoices choices;
        std::string why;
        check(!readSheetChoices(words, choices, why) &&
                  why.find(words) != std::string::npos,
              std::string("a request's word refused: ") + words);
    }
    SheetChoices all;
    std::string why;
    check(readSheetChoices("paper=a5 blank=1 digits=4 font=12.5 rays=9", all,
                           why) &&
              all.paper == "a5" && all.blank && all.digits == 4 &&
              all.fontPt == 12.5 && all.fanRays == 9,
          "every choice read");
}

// In each language the command line is written as a user of it reads
// conics-figure's manual: the language option first (not in the first
// language, conics-figure's own), the options spelled in that language,
// the curve by its name in it; the file takes neither the language nor
// its option; the figure is in that language.
void languageCases()
{
    const struct {
        const char *code, *command, *fileName, *title;
    } rows[] = {
        {"sr", "--papir a4 --prazno --cifre 4 elipsa 10 6 30",
         "elipsa-10-6-30-a4-prazno-cifre-4.svg", "<title>Elipsa: "},
        {"sr-Cyrl", "--jezik sr-Cyrl --papir a4 --prazno --cifre 4 елипса 10 6 30",
         "елипса-10-6-30-a4-prazno-cifre-4.svg", "<title>Елипса: "},
        {"en", "--language en --paper a4 --blank --digits 4 ellipse 10 6 30",
         "ellipse-10-6-30-a4-blank-digits-4.svg", "<title>Ellipse: "},
    };
    takeAnswers("1\n10 6\n30\n");
    for (const auto &row : rows) {
        setLanguage(*languageOf(row.code));
        const Sheet sheet = drawSheet(scene, choicesOf("blank=1 digits=4"));
        check(joined(sheet.command) == row.command,
              std::string(row.code) + ": command " + joined(sheet.command) +
                  ", not " + row.command);
        check(sheet.fileName == row.fileName,
              std::string(row.code) + ": file name " + sheet.fileName +
                  ", not " + row.fileName);
        check(sheet.message.empty() &&
                  sheet.svg.find(row.title) != std::string::npos,
              std::string(row.code) + ": the figure in its words, " +
                  row.title + ": " + sheet.message);
    }
    setLanguage(LANGUAGES[0]);
}

// Making a figure leaves the page as it was: its language, and the global
// locale (the figure's number reading is its own).
void pageKeptCases()
{
    takeAnswers("1\n10 6\n30\n");
    for (Language language : LANGUAGES) {
        setLanguage(language);
        drawSheet(scene, SheetChoices());
        check(currentLanguage() == language,
              std::string("the page's language kept: ") +
                  languageCode(language));
    }
    setLanguage(LANGUAGES[0]);
    const std::num_get<char> &reader =
        std::use_facet<std::num_get<char>>(std::locale());
    check(dynamic_cast<const DesktopNumGet *>(&reader) == nullptr,
          "the global locale is the page's own again");
}

} // namespace

int main()
{
    readNumbersAsDesktop(std::cin); // as the page's std::cin does
    commandCases();
    sameValuesCases();
    refusedCases();
    languageCases();
    pageKeptCases();
    return checkSummary();
}
