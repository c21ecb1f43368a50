// The option both programs take to choose their language: --jezik KOD, or
// --language CODE, with the code as the next argument or after '='
// (--jezik=sr-Cyrl). A message about the option itself is written in the
// language of its name: Serbian for --jezik, English for --language.
#ifndef CONICS_TEXTS_LANGUAGE_OPTION_H
#define CONICS_TEXTS_LANGUAGE_OPTION_H

#include <string>
#include <string_view>

#include "texts/texts.h"

struct LanguageOptionWord {
    std::string name;  // the option as given, without "=CODE"
    Language spelling; // the language its name is in
    bool valueInWord;  // the code came after '=', in `value`
    std::string value;
};

// Whether `argument` is the language option; if so, `word` says how it
// was given.
bool languageOptionWord(std::string_view argument, LanguageOptionWord &word);

#endif
