// The two names of the language option.
#include "texts/language_option.h"

namespace {

struct OptionName {
    const char *name;
    Language spelling;
};
const OptionName LANGUAGE_OPTIONS[] = {
    {"--jezik", Language::Sr},
    {"--language", Language::En},
};

} // namespace

bool languageOptionWord(std::string_view argument, LanguageOptionWord &word)
{
    const std::size_t equals = argument.find('=');
    // Without an '=', equals is npos and substr takes the whole argument, so "--jezik" and
    // "--jezik=sr-Cyrl" both give the name "--jezik".
    const std::string_view name = argument.substr(0, equals);
    for (const OptionName &option : LANGUAGE_OPTIONS) {
        if (name != option.name)
            continue;
        word.name = std::string(name);
        word.spelling = option.spelling;
        // Tells "--jezik=", an empty code given in the word, from plain "--jezik"; value is empty
        // for both.
        word.valueInWord = equals != std::string_view::npos;
        word.value = word.valueInWord
                         ? std::string(argument.substr(equals + 1))
                         : std::string();
        return true;
    }
    return false;
}
