// The page's printed figure, by conics-figure's own code (see
// figure_sheet.h).
#include "figure_sheet.h"

#include <locale>
#include <optional>
#include <sstream>

#include "figure/arguments.h"
#include "figure/print_style.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"
#include "geometry/curve.h"
#include "geometry/curve_table.h"
#include "desktop_numbers.h"
#include "json_writer.h"
#include "questions.h"
#include "texts/texts.h"

namespace {

// conics-figure's options, as its manual spells them: in Serbian for a
// page in Serbian (either script), in English otherwise. The language
// option comes first, and only when the page is not in the first
// language, which conics-figure speaks by default.
struct OptionSpelling {
    const char *language, *paper, *blank, *digits, *font, *rays;
};
const OptionSpelling SERBIAN_OPTIONS = {"--jezik", "--papir", "--prazno",
                                        "--cifre", "--pismo", "--zraci"};
const OptionSpelling ENGLISH_OPTIONS = {"--language", "--paper", "--blank",
                                        "--digits", "--font-size", "--rays"};

const OptionSpelling &optionsFor(Language language)
{
    switch (language) {
    case Language::Sr:
    case Language::SrCyrl:
        return SERBIAN_OPTIONS;
    case Language::En:
        return ENGLISH_OPTIONS;
    }
    return ENGLISH_OPTIONS;
}

const char *const OPTION_MARK = "--";
const char *const FILE_SEPARATOR = "-";
const char *const FILE_ENDING = ".svg";

const SheetChoices DEFAULTS;

bool readWhole(const std::string &text, double &out)
{
    std::istringstream in(text);
    return in >> out && (in >> std::ws).eof();
}

bool readWhole(const std::string &text, int &out)
{
    std::istringstream in(text);
    return in >> out && (in >> std::ws).eof();
}

// One choice, name=value; false when the name is not a choice's or its
// value cannot be read.
bool readChoice(const std::string &name, const std::string &value,
                SheetChoices &choices)
{
    if (name == "paper") {
        choices.paper = value;
        return true;
    }
    if (name == "blank") {
        choices.blank = value == "1";
        return value == "0" || value == "1";
    }
    if (name == "digits")
        return readWhole(value, choices.digits);
    if (name == "font")
        return readWhole(value, choices.fontPt);
    if (name == "rays")
        return readWhole(value, choices.fanRays);
    return false;
}

} // namespace

bool readSheetChoices(const std::string &words, SheetChoices &choices,
                      std::string &why)
{
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos ||
            !readChoice(word.substr(0, equals), word.substr(equals + 1),
                        choices)) {
            why = "sheet: cannot read " + word;
            return false;
        }
    }
    return true;
}

std::vector<std::string> sheetCommand(const SceneParameters &record,
                                      const SheetChoices &choices)
{
    const std::optional<Curve> curve = curveOf(record.curveKind);
    if (!curve)
        return {};
    const Language language = currentLanguage();
    const OptionSpelling &spelling = optionsFor(language);
    std::vector<std::string> command;
    if (language != LANGUAGES[0])
        command.insert(command.end(),
                       {spelling.language, languageCode(language)});
    command.insert(command.end(), {spelling.paper, choices.paper});
    if (choices.blank)
        command.push_back(spelling.blank);
    if (choices.digits != DEFAULTS.digits)
        command.insert(command.end(),
                       {spelling.digits, std::to_string(choices.digits)});
    if (choices.fontPt != DEFAULTS.fontPt)
        command.insert(command.end(),
                       {spelling.font, exactNumberText(choices.fontPt)});
    if (choices.fanRays != DEFAULTS.fanRays)
        command.insert(command.end(),
                       {spelling.rays, std::to_string(choices.fanRays)});
    // The curve and its values: the dialogue's answers in its order, as
    // many as conics-figure takes (not the parabola's side, which its
    // picture ignores).
    const CurveInfo &info = curveInfo(*curve);
    command.push_back(text(info.figureName));
    const std::vector<Question> questions = questionsOf(record.curveKind);
    for (std::size_t i = 0; i < info.valueNames.size() && i < questions.size();
         ++i)
        command.push_back(answerTextOf(record, questions[i]));
    return command;
}

namespace {

// The name to save the figure under: the curve and its values, then the
// options' values (each named, but the paper's and the language's), joined
// by hyphens.
std::string fileNameOf(const std::vector<std::string> &command)
{
    const OptionSpelling &spelling = optionsFor(currentLanguage());
    std::vector<std::string> options, scene;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const std::string &word = command[i];
        if (word.rfind(OPTION_MARK, 0) != 0) {
            scene.push_back(word);
            continue;
        }
        const std::string name = word.substr(std::string(OPTION_MARK).size());
        const bool kept = word != spelling.language;
        if (kept && word != spelling.paper)
            options.push_back(name);
        const bool takesValue = word != spelling.blank;
        if (takesValue && i + 1 < command.size()) {
            ++i;
            if (kept)
                options.push_back(command[i]);
        }
    }
    std::string name;
    for (const std::vector<std::string> *part : {&scene, &options})
        for (const std::string &word : *part)
            name += (name.empty() ? "" : FILE_SEPARATOR) + word;
    return name + FILE_ENDING;
}

} // namespace

Sheet drawSheet(const SceneParameters &record, const SheetChoices &choices)
{
    Sheet sheet;
    sheet.command = sheetCommand(record, choices);
    sheet.fileName = fileNameOf(sheet.command);
    // conics-figure reads its language from its arguments; the page keeps
    // its own. It reads its numbers by the rules of the Linux build's
    // library (the page's own takes no subnormal float, so a fraction of
    // 1e-41 would be refused here and drawn there): the streams it makes
    // take the global locale, for this call alone one with those rules.
    const Language pageLanguage = currentLanguage();
    const std::locale pageLocale =
        std::locale::global(std::locale(std::locale(), new DesktopNumGet));
    const FigureRequest request = parseArguments(sheet.command);
    std::locale::global(pageLocale);
    if (request.action != Action::Draw) {
        sheet.message = request.message;
    } else {
        FigureScene figure;
        std::string message;
        if (buildFigureScene(request.answers, request.fanRays, figure,
                             message))
            sheet.svg = figureSvg(figure, request.print);
        else
            sheet.message = message;
    }
    setLanguage(pageLanguage);
    return sheet;
}

std::string sheetJson(const Sheet &sheet)
{
    JsonWriter json;
    json.beginObject().key("command").beginArray();
    for (const std::string &word : sheet.command)
        json.value(word);
    json.endArray()
        .member("svg", sheet.svg)
        .member("message", sheet.message)
        .member("fileName", sheet.fileName);
    // What the panel may offer: conics-figure's own limits and defaults.
    json.key("limits")
        .beginObject()
        .key("digits")
        .beginObject()
        .member("least", FEWEST_DIGITS)
        .member("most", MOST_DIGITS)
        .member("default", DEFAULT_DIGITS)
        .endObject()
        .key("fontPt")
        .beginObject()
        .member("least", LEAST_FONT_PT)
        .member("most", MOST_FONT_PT)
        .member("default", DEFAULT_FONT_PT)
        .endObject()
        .key("rays")
        .beginObject()
        .member("least", FAN_FEWEST)
        .member("most", FAN_MOST)
        .endObject()
        .endObject();
    json.endObject();
    return json.text();
}
