// The forms in which a ray's line is written, on the console and in the
// figure's caption, and what its two stored numbers mean in each.
#ifndef CONICS_GEOMETRY_EQUATION_FORM_H
#define CONICS_GEOMETRY_EQUATION_FORM_H

enum class EquationForm {
    YOfX,     // y = slope * x + offset   ("y = K * x + N")
    XOfY,     // x = slope * y + offset   ("x = M * y + N")
    YOfXLess, // y = slope * x - offset   ("y = K * x - N")
    Level,    // y = offset, slope unused ("y = Y")
};

#endif
