// The texts as JSON, for a page: a text as a JSON string, and the texts
// of one language whose keys start with a given prefix as one object.
#ifndef CONICS_TEXTS_TEXTS_JSON_H
#define CONICS_TEXTS_TEXTS_JSON_H

#include <string>
#include <string_view>

#include "texts/texts.h"

// The text between double quotes, with '"', '\' and control characters
// escaped, and '<', '>' and '&' as \u003c, \u003e and \u0026, so that the
// JSON can stand inside an HTML <script> element. Other bytes (UTF-8) are
// kept as they are.
std::string jsonString(std::string_view text);

// {"Key": "text", ...} for every key whose name starts with `prefix`, in
// text_keys.def's order, each text as text(language, key) gives it.
std::string textsJson(Language language, std::string_view prefix);

#endif
