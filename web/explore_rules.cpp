// The explorer's answers, taken by the dialogue itself with its streams
// borrowed for the time of one run.
#include "explore_rules.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <vector>

#include "desktop_numbers.h"
#include "geometry/scene_parameters.h"
#include "questions.h"
#include "window/dialogue.h"

namespace {

constexpr int MOST_DIGITS = 9; // enough for any float to come back exact
// Powers of ten written as plain decimals (0.00001 to 999999999999999).
constexpr int PLAIN_FROM = -5;
constexpr int PLAIN_TO = 14;
// The echo comes after the second line read: the curve's numbers.
constexpr std::size_t ECHO_AFTER_READ = 2;

// Reads `text` as the dialogue reads a float; true when all of it is one.
bool readsBackAs(const char *text, float value)
{
    std::istringstream input(text);
    readNumbersAsDesktop(input);
    float read = 0.0f;
    input >> read;
    return !input.fail() && input.peek() == std::char_traits<char>::eof() &&
           std::memcmp(&read, &value, sizeof read) == 0;
}

// The answers as the dialogue's standard input, a line at a time: before
// each line is given, the length of what the dialogue has written so far
// is noted, so that its output can be cut where each answer was read.
class LineByLine : public std::streambuf {
public:
    LineByLine(const std::string &answers, std::ostringstream &output)
        : text(answers), written(output)
    {
    }
    const std::vector<std::size_t> &readsAt() const { return marks; }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (next >= text.size())
            return traits_type::eof();
        std::size_t end = text.find('\n', next);
        end = end == std::string::npos ? text.size() : end + 1;
        marks.push_back(std::size_t(written.tellp()));
        char *const start = &text[next];
        setg(start, start, start + (end - next));
        next = end;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text;
    std::ostringstream &written;
    std::size_t next = 0;
    std::vector<std::size_t> marks;
};

// One run of the dialogue on `answers`: what it wrote, and where its
// output stood each time it began to read a line.
struct Run {
    std::string output;
    std::vector<std::size_t> reads;
};

Run runOn(const std::string &answers)
{
    const PanStep step = scene.panStep;
    scene = SceneParameters{};
    scene.panStep = step;

    std::ostringstream output;
    LineByLine input(answers, output);
    std::cout.flush();
    const std::ios_base::iostate inputState = std::cin.rdstate();
    std::streambuf *const savedInput = std::cin.rdbuf(&input);
    std::streambuf *const savedOutput = std::cout.rdbuf(output.rdbuf());
    runDialogue();
    std::cout.rdbuf(savedOutput);
    std::cin.rdbuf(savedInput);
    std::cin.clear(inputState);
    return {output.str(), input.readsAt()};
}

// The whole lines of `output` from `from` on, up to `to`, at most `most`.
std::vector<std::string> wholeLines(const std::string &output,
                                    std::size_t from, std::size_t to,
                                    std::size_t most)
{
    std::vector<std::string> lines;
    std::size_t at = from;
    for (std::size_t end = output.find('\n', at);
         end != std::string::npos && end < to && lines.size() < most;
         end = output.find('\n', at)) {
        lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

DialogueRun takeAnswers(const std::string &answers)
{
    const Run run = runOn(answers);
    DialogueRun taken;
    taken.output = run.output;
    // The echo follows the answer to the curve's numbers (the second line
    // read) and ends with the last whole line before the next read.
    if (run.reads.size() < ECHO_AFTER_READ)
        return taken;
    const std::size_t from = run.reads[ECHO_AFTER_READ - 1];
    if (run.reads.size() > ECHO_AFTER_READ) {
        taken.echo = wholeLines(run.output, from, run.reads[ECHO_AFTER_READ],
                                std::string::npos);
        return taken;
    }
    // The dialogue read no more (its stream failed on the numbers), and
    // wrote its remaining prompts straight after the echo: the echo has as
    // many lines as in a run that reads everything, on the answers that
    // give this record back.
    const SceneParameters stored = scene;
    const Run whole = runOn(recordAnswers(stored));
    scene = stored;
    const std::size_t echoLines =
        whole.reads.size() > ECHO_AFTER_READ
            ? wholeLines(whole.output, whole.reads[ECHO_AFTER_READ - 1],
                         whole.reads[ECHO_AFTER_READ], std::string::npos)
                  .size()
            : 0;
    taken.echo = wholeLines(run.output, from, run.output.size(), echoLines);
    return taken;
}

DialogueRun dialogueFor(const std::string &answers)
{
    const SceneParameters kept = scene;
    DialogueRun run = takeAnswers(answers);
    scene = kept;
    return run;
}

bool readsAsOneNumber(const std::string &text)
{
    std::istringstream input(text);
    readNumbersAsDesktop(input);
    float read = 0.0f;
    input >> read;
    const bool tooLarge = std::fabs(read) == std::numeric_limits<float>::max();
    return (!input.fail() || tooLarge) && !text.empty() &&
           input.rdstate() & std::ios_base::eofbit;
}

std::string answerText(float value)
{
    char text[64];
    for (int digits = 1; digits <= MOST_DIGITS; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (!readsBackAs(text, value))
            continue;
        // 1e+01 is 10 to a student: a plain decimal where one is short.
        // The power of ten is the one the text shows (1e+15 is written so
        // though the float is 999999986991104).
        const char *const e = std::strchr(text, 'e');
        if (!e)
            return text;
        const int exponent = std::atoi(e + 1);
        if (exponent >= PLAIN_FROM && exponent <= PLAIN_TO) {
            char plain[64];
            const int decimals = digits - 1 - exponent;
            std::snprintf(plain, sizeof plain, "%.*f", decimals > 0 ? decimals : 0,
                          double(value));
            if (readsBackAs(plain, value))
                return plain;
        }
        return text;
    }
    return text;
}
