// Swaps std::cin and std::cout for string streams while a test runs, and
// counts the lines in what was written.
#ifndef CONICS_SUPPORT_CONSOLE_H
#define CONICS_SUPPORT_CONSOLE_H

#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>

class Console {
public:
    explicit Console(const std::string &input = "") : in_(input)
    {
        oldIn_ = std::cin.rdbuf(in_.rdbuf());
        oldOut_ = std::cout.rdbuf(out_.rdbuf());
        std::cin.clear();
    }
    ~Console()
    {
        std::cin.rdbuf(oldIn_);
        std::cout.rdbuf(oldOut_);
        std::cin.clear();
    }
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    std::string output() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    std::streambuf *oldIn_;
    std::streambuf *oldOut_;
};

// The lines written to the console output from position `from` on.
inline std::size_t linesIn(const std::string &text, std::size_t from)
{
    std::size_t lines = 0;
    for (std::size_t i = from; i < text.size(); ++i)
        lines += text[i] == '\n';
    return lines;
}

#endif
