// What the page's language switch calls (page/language.js): the language
// the program speaks from now on, for the lines of its next frames and for
// the dialogue the explorer runs. Only the web build has this; the desktop
// program takes its language once, from --jezik.
#include <emscripten.h>

#include <optional>

#include "texts/texts.h"

extern "C" {

// 1 when `code` is a language of the tables (now spoken), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int conicsSetLanguage(const char *code)
{
    const std::optional<Language> language = languageOf(code);
    if (!language)
        return 0;
    setLanguage(*language);
    return 1;
}

} // extern "C"
