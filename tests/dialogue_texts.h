// What the dialogue writes, byte for byte: the menu, the shared prompts, and
// everything written before the first frame for the typical answers of each
// curve (ellipse 10 6, hyperbola 3 4, parabola 4).
#ifndef CONICS_TESTS_DIALOGUE_TEXTS_H
#define CONICS_TESTS_DIALOGUE_TEXTS_H

#include <string>

namespace texts {

// Holds the expected console text as shared pieces and three full transcripts joined from them, so
// a changed prompt is edited once. The pieces must stay above the transcripts, which copy them
// during initialisation. Typed answers are not part of the strings.
inline const std::string MENU = "Izaberite krivu za iscrtavanje:\n"
                                "1 - Elipsa\n"
                                "2 - Hiperbola\n"
                                "3 - Parabola\n";
// No newline at the end: the side menu follows on the same line, because the typed answer is not
// in the captured text.
inline const std::string FRACTION_PROMPT =
    "Unesite parametar (manji od 1) po kojem se zrak odbija:";
inline const std::string SIDE_MENU = "Unesite:\n"
                                     "1 - Za odbitak duz pozitivne ose\n"
                                     "-1 - Za odbitak duz negativne ose\n";

// The foci come from sqrt(100 - 36) = 8.
inline const std::string ELLIPSE_10_6 = MENU +
                                        "Unesite poluprecnike elipse:"
                                        "Vrednosti poluprecnika: 10 i 6\n"
                                        "Zize: 8 i -8\n"
                                        "Unesite ugao za odbitak zraka:";
// Here the squares are added: sqrt(9 + 16) = 5.
inline const std::string HYPERBOLA_3_4 = MENU +
                                         "Unesite poluprecnike hiperbole:"
                                         "Vrednosti poluprecnika: 3 i 4\n"
                                         "'Zize: 5 i -5\n" +
                                         FRACTION_PROMPT + SIDE_MENU;
// A parabola has one focus, at P / 2 = 2.
inline const std::string PARABOLA_4 = MENU +
                                      "Unesite parametar P:"
                                      "Parametar P je: 4\n"
                                      "Ziza: 2\n" +
                                      FRACTION_PROMPT + SIDE_MENU;

} // namespace texts

#endif
