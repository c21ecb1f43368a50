// The printed figure of the page's scene ("Slika za štampu"): the command
// line that gives conics-figure the scene's answers and the page's choices
// (the paper, the blank copy, the digits, the text size, the fan), and the
// figure that command line draws, made by conics-figure's own code (its
// arguments read, its scene model, its SVG writer), so that the page's SVG
// and the program's are the same bytes. Also the name the page saves it
// under. Pure: no GL, no page.
#ifndef CONICS_WEB_FIGURE_SHEET_H
#define CONICS_WEB_FIGURE_SHEET_H

#include <string>
#include <vector>

#include "figure/print_style.h"
#include "geometry/scene_parameters.h"

// What the page's panel lets a teacher choose; the defaults are
// conics-figure's.
struct SheetChoices {
    std::string paper = "a4";       // a4, a5 or letter
    bool blank = false;             // the students' copy
    int digits = DEFAULT_DIGITS;    // --cifre
    double fontPt = DEFAULT_FONT_PT; // --pismo
    int fanRays = 0;                // --zraci, 0 for the chosen ray alone
};

// Reads a request's words, "paper=a5 blank=1 digits=4 font=12 rays=9" (any
// of them, in any order); false with the reason for a word it does not
// know or a value that is not a number. The values themselves are checked
// as conics-figure checks them, when the figure is made.
bool readSheetChoices(const std::string &words, SheetChoices &choices,
                      std::string &why);

struct Sheet {
    // conics-figure's arguments (after its name) for this figure.
    std::vector<std::string> command;
    std::string svg;      // the figure; empty when it cannot be drawn
    std::string message;  // then conics-figure's one-line reason
    std::string fileName; // e.g. elipsa-10-6-30-a4.svg
};

// The arguments for the record's scene: the options, then the curve's
// name and its values as the dialogue would be given them again; none
// when the record holds no curve.
std::vector<std::string> sheetCommand(const SceneParameters &record,
                                      const SheetChoices &choices);

// The figure of the record's scene, as conics-figure draws it given
// sheetCommand's arguments. The texts' language is the same after it as
// before.
Sheet drawSheet(const SceneParameters &record, const SheetChoices &choices);

// The sheet as JSON: {"command": [...], "svg": "...", "message": "...",
// "fileName": "...", "limits": {"digits": {"least", "most", "default"},
// "fontPt": {...}, "rays": {"least", "most"}}}, the limits conics-figure's.
std::string sheetJson(const Sheet &sheet);

#endif
