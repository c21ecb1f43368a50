// The explorer's answers, taken by the dialogue itself with its streams
// borrowed for the time of one run.
#include "explore_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "desktop_numbers.h"
#include "geometry/scene_parameters.h"
#include "window/dialogue.h"

namespace {

constexpr int MOST_DIGITS = 9; // enough for any float to come back exact
// Powers of ten written as plain decimals (0.00001 to 999999999999999).
constexpr int PLAIN_FROM = -5;
constexpr int PLAIN_TO = 14;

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

} // namespace

std::string takeAnswers(const std::string &answers)
{
    const PanStep step = scene.panStep;
    scene = SceneParameters{};
    scene.panStep = step;

    std::istringstream input(answers);
    std::ostringstream echo;
    std::cout.flush();
    const std::ios_base::iostate inputState = std::cin.rdstate();
    std::streambuf *const savedInput = std::cin.rdbuf(input.rdbuf());
    std::streambuf *const savedOutput = std::cout.rdbuf(echo.rdbuf());
    runDialogue();
    std::cout.rdbuf(savedOutput);
    std::cin.rdbuf(savedInput);
    std::cin.clear(inputState);
    return echo.str();
}

std::string answerText(float value)
{
    char text[64];
    for (int digits = 1; digits <= MOST_DIGITS; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (!readsBackAs(text, value))
            continue;
        // 1e+01 is 10 to a student: a plain decimal where one is short.
        const int exponent = int(std::floor(std::log10(std::fabs(double(value)))));
        if (std::strchr(text, 'e') && exponent >= PLAIN_FROM && exponent <= PLAIN_TO) {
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
