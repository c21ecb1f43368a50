// The program's main, compiled a second time under this name (the
// conics_support library does it), so that a test or the trace recorder
// can run the program's start-up against the recording layer.
#ifndef CONICS_SUPPORT_PROGRAM_MAIN_H
#define CONICS_SUPPORT_PROGRAM_MAIN_H

int programMain(int argc, char **argv);

#endif
