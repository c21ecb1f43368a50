// The explorer's rules, case by case: new answers land in the record as the
// dialogue stores them (the angle normalised, a negative fraction made
// positive, the web build reading numbers as the desktop does), the pan
// step and the page's input stay as they were, the fields of another curve
// are cleared, and a stored value's answer text gives it back. Runs under
// node; prints "N passed, N failed" and fails when any case does.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "check.h"
#include "desktop_numbers.h"
#include "explore_rules.h"
#include "geometry/scene_parameters.h"

namespace {

bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Stored {
    const char *answers;
    std::int32_t curveKind;
    float first, second; // the semi-axes, or P and 0
    float rayAngle, rayFraction;
    std::int32_t raySide;
    const char *echoed; // a line the dialogue's echo must hold
};

// Worked by hand from the dialogue's rules.
const Stored STORED[] = {
    {"1\n10 6\n30\n", 1, 10, 6, 30, 0, 0, "Zize: 8 i -8\n"},
    {"1\n10 6\n-30\n", 1, 10, 6, 330, 0, 0, "Vrednosti poluprecnika: 10 i 6\n"},
    {"1\n10 6\n725\n", 1, 10, 6, 5, 0, 0, "Zize: 8 i -8\n"},
    {"1\n10 6\n30.9\n", 1, 10, 6, 30, 0, 0, "Zize: 8 i -8\n"},
    {"1\n10 6\n-360\n", 1, 10, 6, 0, 0, 0, "Zize: 8 i -8\n"},
    {"1\n5 5\n90\n", 1, 5, 5, 90, 0, 0, "Zize: 0 i -0\n"},
    // Overflow: the largest float and the stream failed, the rest zero.
    {"1\n1e39 6\n30\n", 1, FLT_MAX, 0, 0, 0, 0, "Vrednosti poluprecnika: 3.40282e+38 i 0\n"},
    // A decimal comma: 10, then nothing more is read.
    {"1\n10,5 6\n30\n", 1, 10, 0, 0, 0, 0, "Zize: 10 i -10\n"},
    {"2\n3 4\n0.5\n1\n", 2, 3, 4, 0, 0.5f, 1, "'Zize: 5 i -5\n"},
    {"2\n3 4\n-0.5\n-1\n", 2, 3, 4, 0, 0.5f, -1, "'Zize: 5 i -5\n"},
    {"2\n3 4\n-1.5\n7\n", 2, 3, 4, 0, 1.5f, 7, "'Zize: 5 i -5\n"},
    {"3\n4\n0.5\n1\n", 3, 4, 0, 0, 0.5f, 1, "Ziza: 2\n"},
    {"3\n-4\n-0.25\n1\n", 3, -4, 0, 0, 0.25f, 1, "Parametar P je: -4\n"},
    // A hex answer is not a number to the desktop: 0, then nothing.
    {"3\n0x10\n0.5\n1\n", 3, 0, 0, 0, 0, 0, "Ziza: 0\n"},
};

void storedCases()
{
    for (const Stored &row : STORED) {
        const std::string name = std::string("answers \"") + row.answers + "\"";
        const std::string echo = takeAnswers(row.answers).output;
        const bool ellipse = row.curveKind == 1;
        const bool hyperbola = row.curveKind == 2;
        const bool parabola = row.curveKind == 3;
        check(scene.curveKind == row.curveKind, name + ": curve");
        check(sameFloat(scene.ellipseA, ellipse ? row.first : 0.0f) &&
                  sameFloat(scene.ellipseB, ellipse ? row.second : 0.0f),
              name + ": ellipse semi-axes");
        check(sameFloat(scene.hyperbolaA, hyperbola ? row.first : 0.0f) &&
                  sameFloat(scene.hyperbolaB, hyperbola ? row.second : 0.0f),
              name + ": hyperbola semi-axes");
        check(sameFloat(scene.parabolaP, parabola ? row.first : 0.0f),
              name + ": P");
        check(sameFloat(scene.rayAngle, row.rayAngle), name + ": angle");
        check(sameFloat(scene.rayFraction, row.rayFraction), name + ": fraction");
        check(scene.raySide == row.raySide, name + ": side");
        check(echo.find(row.echoed) != std::string::npos,
              name + ": echo holds " + row.echoed + " in " + echo);
    }
}

void streamsAndPanCases()
{
    std::istringstream pageInput("left for the page");
    std::streambuf *const before = std::cin.rdbuf(pageInput.rdbuf());
    std::cin.setstate(std::ios_base::eofbit);
    scene.panStep = {1.0f, 0.0f, -1.0f};
    takeAnswers("2\n3 4\n0.5\n1\n");
    takeAnswers("1\n10 6\n30\n");
    check(scene.panStep.x == 1.0f && scene.panStep.y == 0.0f &&
              scene.panStep.z == -1.0f,
          "the pan step stays as the keys set it");
    check(scene.hyperbolaA == 0.0f && scene.hyperbolaB == 0.0f &&
              scene.rayFraction == 0.0f && scene.raySide == 0,
          "the fields of the curve answered before are cleared");
    check(std::cin.rdbuf() == pageInput.rdbuf() && std::cin.eof(),
          "standard input is given back as it was");
    std::string rest;
    std::cin.clear();
    std::getline(std::cin, rest);
    check(rest == "left for the page", "none of the page's input is read");
    std::cin.rdbuf(before);

    std::ostringstream pageOutput;
    std::streambuf *const shown = std::cout.rdbuf(pageOutput.rdbuf());
    takeAnswers("1\n10 6\n30\n");
    std::cout << "after";
    std::cout.rdbuf(shown);
    check(pageOutput.str() == "after",
          "the dialogue's prompts do not reach standard output");
}

void answerTextCases()
{
    const struct {
        float value;
        const char *text;
    } rows[] = {
        {10.0f, "10"},    {6.0f, "6"},         {330.0f, "330"},
        {0.5f, "0.5"},    {0.1f, "0.1"},       {10.3f, "10.3"},
        {-4.0f, "-4"},    {-0.0f, "-0"},       {0.0f, "0"},
        {1234567.0f, "1234567"}, {0.00012f, "0.00012"},
        {1e20f, "1e+20"}, {FLT_MAX, "3.4028235e+38"},
    };
    for (const auto &row : rows)
        check(answerText(row.value) == row.text,
              "answer text of " + std::string(row.text) + ": got " +
                  answerText(row.value));
    // Whatever its text, each comes back as the same float.
    const float backs[] = {0.1f, 1.0f / 3.0f, 1e-41f, 16777217.0f, 3.14159f,
                           -2.5e-7f, 123456.789f};
    for (float value : backs) {
        const std::string text = answerText(value);
        std::istringstream input(text);
        readNumbersAsDesktop(input);
        float read = 0.0f;
        input >> read;
        check(sameFloat(read, value), "read back: " + text);
    }
}

} // namespace

int main()
{
    readNumbersAsDesktop(std::cin); // as the page's std::cin does
    storedCases();
    streamsAndPanCases();
    answerTextCases();
    return checkSummary();
}
