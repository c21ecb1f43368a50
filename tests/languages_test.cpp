// The program in every language: the README's sessions against the worked
// transcripts of tests/expected/sessions (one file per language), the
// numbers of random dialogues the same in every language, and the
// language option: taken out of the command line before GLUT sees it,
// refused with status 2 and a message that names the codes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "program_main.h"
#include "texts/texts.h"
#include "window/command_line.h"
#include "window/dialogue.h"
#include "window/view.h"

#ifndef CONICS_SESSIONS_DIR
#error "CONICS_SESSIONS_DIR is set by the build (tests/expected/sessions)"
#endif

namespace {

using fakegl::gl;

// The language a test sets, back to the first when it ends.
class LanguageFor {
public:
    explicit LanguageFor(Language language) { setLanguage(language); }
    ~LanguageFor() { setLanguage(LANGUAGES[0]); }
    LanguageFor(const LanguageFor &) = delete;
    LanguageFor &operator=(const LanguageFor &) = delete;
};

// What the dialogue and one frame write for the answers, in the current
// language, as a pipe gets it.
std::string dialogueAndFrame(const std::string &answers)
{
    scene = SceneParameters{};
    fakegl::reset();
    gl().countOnly = true; // the calls are not what is checked here
    Console console(answers);
    runDialogue();
    onReshape(500, 500);
    onDisplay();
    return console.output();
}

// --- the worked transcripts -------------------------------------------

struct Session {
    std::string name;
    std::vector<std::string> typed; // the lines typed, in order
    std::string transcript;         // as a terminal shows it
};

std::vector<std::string> split(const std::string &text, const std::string &by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos;
         from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::vector<Session> sessionsOf(const std::string &code)
{
    std::ifstream in(std::string(CONICS_SESSIONS_DIR) + "/" + code + ".txt");
    std::vector<Session> sessions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0)
            continue;
        if (line.rfind("== ", 0) == 0) {
            const std::size_t colon = line.find(": ");
            sessions.push_back({line.substr(3, colon - 3),
                                split(line.substr(colon + 2), " / "), ""});
        } else if (!line.empty() && !sessions.empty()) {
            sessions.back().transcript += line + "\n";
        }
    }
    return sessions;
}

// The program's own output: the transcript without the typed lines, each
// taken out where it follows what the program wrote before it.
std::string withoutTyped(const Session &s)
{
    std::string out = s.transcript;
    std::size_t at = 0;
    for (const std::string &typed : s.typed) {
        at = out.find(typed + "\n", at);
        if (at == std::string::npos)
            return "the transcript lacks the typed line " + typed;
        out.erase(at, typed.size() + 1);
    }
    return out;
}

std::string joinedLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

TEST(Sessions, EveryLanguageWritesItsWorkedTranscripts)
{
    for (Language language : LANGUAGES) {
        const std::string code = languageCode(language);
        const std::vector<Session> sessions = sessionsOf(code);
        ASSERT_EQ(sessions.size(), 3u)
            << "tests/expected/sessions/" << code << ".txt";
        const LanguageFor speaking(language);
        for (const Session &s : sessions) {
            SCOPED_TRACE(code + ": " + s.name);
            EXPECT_EQ(dialogueAndFrame(joinedLines(s.typed)), withoutTyped(s));
        }
    }
}

TEST(Sessions, TheFirstLanguageIsTheProgramsOwnText)
{
    // With no language chosen the program writes what it always wrote:
    // the Serbian transcripts, and the README shows them.
    for (const Session &s : sessionsOf(languageCode(LANGUAGES[0])))
        EXPECT_EQ(dialogueAndFrame(joinedLines(s.typed)), withoutTyped(s))
            << s.name;
}

// --- the numbers in every language ------------------------------------

// The numbers in a line, in order: every word, cut at anything but digits,
// letters, '.', '+' and '-', that reads whole as a number (nan and inf
// included).
std::vector<std::string> numbersIn(const std::string &line)
{
    std::vector<std::string> numbers;
    std::string word;
    auto take = [&] {
        char *end = nullptr;
        if (!word.empty()) {
            std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0')
                numbers.push_back(word);
        }
        word.clear();
    };
    for (const char ch : line) {
        const unsigned char unit = static_cast<unsigned char>(ch);
        if (unit < 0x80 && (std::isalnum(unit) || ch == '.' || ch == '+' ||
                            ch == '-'))
            word += ch;
        else
            take();
    }
    take();
    return numbers;
}

// Answers for a random dialogue: a menu answer, mostly a curve, then
// numbers of many kinds, now and then a word, split into lines at random.
std::string randomAnswers(std::mt19937 &random)
{
    const char *const menu[] = {"1", "2", "3", "1", "2", "3", "4", "0", "x"};
    const char *const values[] = {
        "10", "6", "3", "4", "0.5", "-30", "725", "1e6", "2e-3", "0",
        "-0.25", "3.40282347e38", "1e39", "nan", "inf", "-1", "7", "1.5",
        "x", "10,5", "45.7", "-1e-45", "262144", "0.001"};
    std::string text = menu[random() % 9];
    const int count = int(random() % 6);
    for (int i = 0; i < count; ++i) {
        text += random() % 3 == 0 ? " " : "\n";
        text += values[random() % (sizeof values / sizeof values[0])];
    }
    return text + "\n";
}

TEST(Sessions, RandomDialoguesHaveTheSameNumbersInEveryLanguage)
{
    constexpr int DIALOGUES = 400;
    std::mt19937 random(26);
    for (int n = 0; n < DIALOGUES; ++n) {
        const std::string answers = randomAnswers(random);
        SCOPED_TRACE(answers);
        std::vector<std::vector<std::string>> lines[LANGUAGE_COUNT];
        for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
            const LanguageFor speaking(LANGUAGES[l]);
            for (const std::string &line : split(dialogueAndFrame(answers), "\n"))
                lines[l].push_back(numbersIn(line));
        }
        for (std::size_t l = 1; l < LANGUAGE_COUNT; ++l)
            EXPECT_EQ(lines[l], lines[0]) << languageCode(LANGUAGES[l]);
    }
}

// The check above finds a number a text would change.
TEST(Sessions, TheNumbersOfALineAreFound)
{
    EXPECT_EQ(numbersIn("Жиже: 8 и -8"),
              (std::vector<std::string>{"8", "-8"}));
    EXPECT_EQ(numbersIn("Ray equation --- x = -3.4151 * y + -nan"),
              (std::vector<std::string>{"-3.4151", "-nan"}));
    EXPECT_EQ(numbersIn("Enter the fraction (less than 1) that places:inf"),
              (std::vector<std::string>{"1", "inf"}));
    EXPECT_EQ(numbersIn("y = 2.82843 * x - 5.65685"),
              (std::vector<std::string>{"2.82843", "5.65685"}));
    EXPECT_EQ(numbersIn("Vrednosti poluprecnika: 1e+06 i 6"),
              (std::vector<std::string>{"1e+06", "6"}));
}

// --- the language option ------------------------------------------------

struct OptionRow {
    std::vector<std::string> given; // after the program's name
    std::vector<std::string> left;  // what GLUT is then given
    const char *language;           // the code chosen, or nullptr: refused
    const char *message;            // the refusal
};

// The rows' messages name the codes as they are today; a language added
// to the tables is named there too.
const std::string CODES = "sr, sr-Cyrl, en";
std::string withTheCodes(const std::string &message)
{
    std::string out = message;
    const std::size_t at = out.find(CODES);
    if (at != std::string::npos)
        out.replace(at, CODES.size(), languageCodes());
    return out;
}

const OptionRow OPTION_ROWS[] = {
    {{}, {}, "sr", ""},
    {{"--jezik", "sr-Cyrl"}, {}, "sr-Cyrl", ""},
    {{"--language", "en"}, {}, "en", ""},
    {{"--jezik=en"}, {}, "en", ""},
    {{"--language=sr"}, {}, "sr", ""},
    // Before, among and after GLUT's own options.
    {{"-display", ":1", "--jezik", "en", "-geometry", "80x80"},
     {"-display", ":1", "-geometry", "80x80"}, "en", ""},
    {{"--jezik", "sr-Cyrl", "-iconic"}, {"-iconic"}, "sr-Cyrl", ""},
    {{"-sync", "--language", "en"}, {"-sync"}, "en", ""},
    // The value of -display or -geometry is no option.
    {{"-display", "--jezik"}, {"-display", "--jezik"}, "sr", ""},
    {{"-geometry", "--language", "en"}, {"-geometry", "--language", "en"},
     "sr", ""},
    // Refused: no code, an unknown one, a code spelled otherwise, twice.
    {{"--jezik"}, {}, nullptr,
     "conics: opciji --jezik nedostaje jezik (jezici: sr, sr-Cyrl, en)"},
    {{"--language"}, {}, nullptr,
     "conics: the option --language needs a language (languages: sr, "
     "sr-Cyrl, en)"},
    {{"--jezik", "xx"}, {}, nullptr,
     "conics: nepoznat jezik 'xx' (jezici: sr, sr-Cyrl, en)"},
    {{"--language", "zz", "-display", ":1"}, {}, nullptr,
     "conics: unknown language 'zz' (languages: sr, sr-Cyrl, en)"},
    {{"--jezik", "SR"}, {}, nullptr,
     "conics: nepoznat jezik 'SR' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik", "sr-cyrl"}, {}, nullptr,
     "conics: nepoznat jezik 'sr-cyrl' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik="}, {}, nullptr,
     "conics: nepoznat jezik '' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik", "--help"}, {}, nullptr,
     "conics: nepoznat jezik '--help' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik", "\x1b[2J"}, {}, nullptr,
     "conics: nepoznat jezik '\\e[2J' (jezici: sr, sr-Cyrl, en)"},
    {{"--jezik", "en", "--language", "sr"}, {}, nullptr,
     "conics: the option --language is given twice"},
    {{"--language=en", "--jezik=en"}, {}, nullptr,
     "conics: opcija --jezik je zadata dva puta"},
};

// argv of the program's name and the words, null-ended, as main gets it.
struct Argv {
    explicit Argv(const std::vector<std::string> &words) : text(words)
    {
        text.insert(text.begin(), "conics");
        for (std::string &word : text)
            pointers.push_back(&word[0]);
        pointers.push_back(nullptr);
    }
    std::vector<std::string> text;
    std::vector<char *> pointers;
};

TEST(LanguageOption, IsTakenOutOfTheCommandLineOrRefused)
{
    for (const OptionRow &row : OPTION_ROWS) {
        SCOPED_TRACE(testing::PrintToString(row.given));
        Argv argv(row.given);
        int argc = int(argv.text.size());
        Language language = Language::En;
        std::string message;
        const bool taken =
            takeLanguageOption(argc, argv.pointers.data(), language, message);
        ASSERT_EQ(taken, row.language != nullptr) << message;
        if (!taken) {
            EXPECT_EQ(message, withTheCodes(row.message));
            continue;
        }
        EXPECT_STREQ(languageCode(language), row.language);
        std::vector<std::string> left;
        for (int i = 1; i < argc; ++i)
            left.push_back(argv.pointers[std::size_t(i)]);
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(argv.pointers[std::size_t(argc)], nullptr);
    }
}

// Standard error kept in a string while it lives.
class ErrorsKept {
public:
    ErrorsKept() : before_(std::cerr.rdbuf(kept_.rdbuf())) {}
    ~ErrorsKept() { std::cerr.rdbuf(before_); }
    ErrorsKept(const ErrorsKept &) = delete;
    ErrorsKept &operator=(const ErrorsKept &) = delete;
    std::string text() const { return kept_.str(); }

private:
    std::ostringstream kept_;
    std::streambuf *before_;
};

TEST(LanguageOption, TheProgramSpeaksItAndGlutNeverSeesIt)
{
    fakegl::reset();
    scene = SceneParameters{};
    Argv argv({"-display", ":7", "--jezik", "en", "-geometry", "90x90"});
    Console console("3 4 0.5 1");
    const int status =
        programMain(int(argv.text.size()), argv.pointers.data());
    setLanguage(LANGUAGES[0]);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(gl().calls.empty());
    EXPECT_EQ(gl().calls[0], (fakegl::Call{"glutInit", {5}}));
    const std::vector<std::string> left(argv.pointers.begin() + 1,
                                        argv.pointers.begin() + 5);
    EXPECT_EQ(left, (std::vector<std::string>{"-display", ":7", "-geometry",
                                              "90x90"}));
    EXPECT_EQ(console.output().rfind("Choose the curve to draw:\n", 0), 0u)
        << console.output();
    EXPECT_NE(console.output().find("Parameter P: 4\nFocus: 2\n"),
              std::string::npos)
        << console.output();
}

TEST(LanguageOption, ARefusedCodeEndsWithStatus2BeforeAnyWindow)
{
    for (const OptionRow &row : OPTION_ROWS) {
        if (row.language)
            continue;
        SCOPED_TRACE(testing::PrintToString(row.given));
        fakegl::reset();
        Argv argv(row.given);
        Console console("1 10 6 30");
        const ErrorsKept errors;
        EXPECT_EQ(programMain(int(argv.text.size()), argv.pointers.data()),
                  BAD_OPTIONS);
        EXPECT_TRUE(gl().calls.empty()) << "GLUT was started";
        EXPECT_EQ(console.output(), "");
        EXPECT_EQ(errors.text(), withTheCodes(row.message) + "\n");
        EXPECT_EQ(currentLanguage(), LANGUAGES[0]);
    }
}

TEST(LanguageOption, HelpAndVersionComeInTheLanguageAskedFor)
{
    for (Language language : LANGUAGES) {
        const std::string code = languageCode(language);
        for (const char *order : {"before", "after"}) {
            SCOPED_TRACE(code + ", the option " + order + " --help");
            fakegl::reset();
            Argv argv(std::string(order) == "before"
                          ? std::vector<std::string>{"--jezik", code, "--help"}
                          : std::vector<std::string>{"--help", "--language",
                                                     code});
            Console console;
            EXPECT_EQ(programMain(int(argv.text.size()), argv.pointers.data()),
                      0);
            setLanguage(LANGUAGES[0]);
            EXPECT_EQ(console.output(), text(language, TextKey::ConsoleUsage));
            EXPECT_TRUE(gl().calls.empty());
        }
    }
    // Every help names the option, both its names, and the three codes.
    for (Language language : LANGUAGES) {
        std::string help = text(language, TextKey::ConsoleUsage);
        std::replace(help.begin(), help.end(), '\n', ' ');
        for (const char *part : {"--jezik", "--language", "sr (", "sr-Cyrl (",
                                 "en ("})
            EXPECT_NE(help.find(part), std::string::npos)
                << languageCode(language) << ": " << part;
    }
}

} // namespace
