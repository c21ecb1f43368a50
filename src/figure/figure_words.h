// The figure's own words that are new with the worksheet (the separators
// of its numbers, the point with its coordinates, the angle's caption, the
// print options' messages), kept in one place, each named by the key it
// takes in the text table, with a fill-in of numbered placeholders {1},
// {2} as the table's texts have them.
#ifndef CONICS_FIGURE_FIGURE_WORDS_H
#define CONICS_FIGURE_FIGURE_WORDS_H

#include <initializer_list>
#include <string>

namespace words {

// The decimal separator of the figure's numbers.
constexpr const char *DrawingDecimalSeparator = ",";
// Between groups of three digits, from 10 000 up.
constexpr const char *DrawingThousandsSeparator = ".";
// A point with its coordinates: {1} its name, {2} x, {3} y.
constexpr const char *DrawingPointCoordinates = "{1}({2}; {3})";
// The caption's line of the law of reflection: {1} the angle, "33,7°".
constexpr const char *DrawingAngleCaption =
    "upadni ugao = odbojni ugao = α = {1}";
// The subtitles: the curve's numbers, what the point of reflection is and
// where it lies. Ellipse: {1} a, {2} b, {3} c, {4} the parametric angle t
// of P, {5} P with its coordinates.
constexpr const char *DrawingEllipseSubtitle =
    "a = {1}; b = {2}; c = {3}; t = {4}: P(a cos t; b sin t) = {5}";
// Circle: {1} the radius, {2} the angle t, {3} P with its coordinates.
constexpr const char *DrawingCircleSubtitle =
    "r = {1}; žiže se poklapaju sa središtem; t = {2}: "
    "P(r cos t; r sin t) = {3}";
// Hyperbola: {1} a, {2} b, {3} c, {4} Q's height as a signed fraction of
// c, {5} Q with its coordinates.
constexpr const char *DrawingHyperbolaSubtitle =
    "a = {1}; b = {2}; c = {3}; Q na levoj grani, y = {4}·c: {5}";
// Parabola: {1} p, {2} the focus abscissa, {3} the directrix's abscissa,
// {4} the fraction of the focus abscissa that is R's, {5} the focus
// abscissa as a factor (in parentheses when negative), {6} R with its
// coordinates.
constexpr const char *DrawingParabolaSubtitle =
    "p = {1}; F({2}; 0); direktrisa x = {3}; R na donjoj polovini, "
    "x = {4}·{5}: {6}";
// A ray whose two points coincide.
constexpr const char *DrawingNoDirection = "pravac zraka nije određen";
// The messages of --cifre and --pismo (after "conics-figure: --cifre: "):
// {1} and {2} the least and the most, {3} the value given, quoted.
constexpr const char *FigureBadDigits =
    "broj cifara mora biti ceo broj od {1} do {2}: {3}";
constexpr const char *FigureBadFontSize =
    "velicina slova mora biti broj tacaka od {1} do {2}: {3}";

} // namespace words

// The pattern with {1}, {2}, ... replaced by the arguments in order of
// their numbers.
std::string fillWords(const char *pattern,
                      std::initializer_list<std::string> args);

#endif
