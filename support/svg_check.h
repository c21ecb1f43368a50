// Small checkers for what conics-figure writes: its SVG documents (enough
// XML to tell a well-formed document from a broken one, and the rules the
// figure's numbers and references must keep) and its message lines. Used
// by the fuzz target and the unit tests; they know nothing of how the
// figure is drawn.
#ifndef CONICS_SUPPORT_SVG_CHECK_H
#define CONICS_SUPPORT_SVG_CHECK_H

#include <string>

// Empty if `document` is sound, else the first problem found and where:
//   - valid UTF-8 of XML characters only (no NUL, no other C0 control
//     but tab, newline and carriage return; no surrogates);
//   - an optional XML declaration, then exactly one root element `svg`,
//     with only white space and comments around it;
//   - names well formed, every tag closed in order, every attribute
//     quoted and given once per element;
//   - & only in a reference (&amp; &lt; &gt; &quot; &apos; &#N; &#xN;),
//     and neither < nor > raw in text or attribute values;
//   - every number in a numeric attribute (coordinates, sizes, viewBox,
//     path data, dashes) a plain finite decimal: no nan, no inf, no
//     exponent; a width or height may end in a unit (mm, cm, in, px, pt,
//     pc, %);
//   - no id given twice, and every url(#id) naming an id of the document.
std::string svgProblem(const std::string &document);

// Empty if `line` is UTF-8 with no control character (C0 with newline and
// tab, DEL, C1), so that it is one line that cannot steer a terminal; else
// where it is not.
std::string lineProblem(const std::string &line);

#endif
