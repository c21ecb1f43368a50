// The page's own words, from the program's text table: every language's
// texts whose keys start with "Page", and its console texts (the lines the
// page reads back from the program), as one JSON object on standard
// output, which page/inline.cmake puts inside the page:
//   {"languages": [{"code": "sr", "name": "Latinica", "tag": "sr-Latn"}, ...],
//    "texts": {"sr": {"PageTitle": "...", ...}, ...},
//    "console": {"sr": {"ConsoleMenuTitle": "...", ...}, ...}}
// The first language is the page's own until another is chosen.
#include <iostream>
#include <string>

#include "texts/texts.h"
#include "texts/texts_json.h"

int main()
{
    std::string languages, texts, console;
    for (Language language : LANGUAGES) {
        const std::string separator = languages.empty() ? "" : ", ";
        const std::string code = jsonString(languageCode(language));
        languages += separator + "{\"code\": " + code +
                     ", \"name\": " + jsonString(languageName(language)) +
                     ", \"tag\": " + jsonString(languageTag(language)) + "}";
        texts += separator + code + ": " + textsJson(language, "Page");
        console += separator + code + ": " + textsJson(language, "Console");
    }
    std::cout << "{\"languages\": [" << languages << "], \"texts\": {"
              << texts << "}, \"console\": {" << console << "}}\n";
    return std::cout.flush() ? 0 : 1;
}
