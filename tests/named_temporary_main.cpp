// conics-figure as it runs on a file system without unnamed files: its
// temporary file has a name from the start, so that the tests can see
// every signal remove it.
#include "figure/temporary_file.h"

// conics-figure's main under another name (tests/CMakeLists.txt).
int figureMain(int argc, char **argv);

int main(int argc, char **argv)
{
    useNamedTemporaryFiles();
    return figureMain(argc, argv);
}
