// The page's own words, from the program's text table: every language's
// texts whose keys start with "Page", as one JSON object on standard
// output, which page/inline.cmake puts inside the page:
//   {"languages": [{"code": "sr", "name": "Latinica"}, ...],
//    "texts": {"sr": {"PageTitle": "...", ...}, ...}}
// The first language is the page's own until another is chosen.
#include <iostream>
#include <string>

#include "texts/texts.h"
#include "texts/texts_json.h"

int main()
{
    std::string languages, texts;
    for (Language language : LANGUAGES) {
        const std::string separator = languages.empty() ? "" : ", ";
        languages += separator + "{\"code\": " +
                     jsonString(languageCode(language)) +
                     ", \"name\": " + jsonString(languageName(language)) + "}";
        texts += separator + jsonString(languageCode(language)) + ": " +
                 textsJson(language, "Page");
    }
    std::cout << "{\"languages\": [" << languages << "], \"texts\": {"
              << texts << "}}\n";
    return std::cout.flush() ? 0 : 1;
}
